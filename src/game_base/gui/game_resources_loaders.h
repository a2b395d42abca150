// Loaders over a game's resource set for the controls, spots and mark-up texts: each holds the
// set weakly and answers empty or null once it is gone.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/gui/string_push_button_prop.h"
#include "game_base/resources/base_loaders.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/buttons/animation3d_loader.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace quill::kestrel_game {

namespace gui {

class GameResourcesImageLoader : public BaseImageLoader {
public:
    explicit GameResourcesImageLoader(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

class GameResourcesFontLoader : public BaseFontLoader {
public:
    explicit GameResourcesFontLoader(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}
    boost::shared_ptr<Brio::Font> load_font(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

class GameResourcesKestrelA3DLoader : public kestrel::Animation3dLoader {
public:
    explicit GameResourcesKestrelA3DLoader(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}
    boost::shared_ptr<kestrel::a3d::Animation> load_animation(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

// The raw font stays alive because the set's loader keeps its record.
class GameResourcesTextFontLoader : public kestrel::TextSpotProp::FontLoader {
public:
    explicit GameResourcesTextFontLoader(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}
    Brio::Font* load_font(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

// The raw font stays alive because the set's loader keeps its record.
class GameResourcesButtonFontLoader : public StringPushButtonProp::FontLoader {
public:
    explicit GameResourcesButtonFontLoader(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}
    Brio::Font* load_font(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

boost::shared_ptr<BaseImageLoader> make_image_loader(const boost::shared_ptr<GameResources>& resources);
boost::shared_ptr<BaseFontLoader> make_font_loader(const boost::shared_ptr<GameResources>& resources);
boost::shared_ptr<kestrel::Animation3dLoader> make_animation_loader(const boost::shared_ptr<GameResources>& resources);

}  // namespace gui

// The raw font stays alive because the set's loader keeps its record.
class TextMarkupGameResourcesFontLoader : public kestrel::TextMarkup::FontLoader {
public:
    explicit TextMarkupGameResourcesFontLoader(const boost::shared_ptr<GameResources>& resources)
        : resources(resources) {}
    Brio::Font* load_font(const std::string& name) override;

    boost::weak_ptr<GameResources> resources;
};

}  // namespace quill::kestrel_game

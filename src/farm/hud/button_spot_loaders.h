// The loaders that the farm's buttons give their spots: images and 3D animations of the resource
// group "common_interface" and fonts by name, all through the farm's resource manager.
#pragma once

#include <string>

#include "game_base/resources/base_loaders.h"

namespace sun_vale {

// How button spots obtain 3D animations by name.
using BaseA3dLoader = quill::kestrel_game::BaseAnimationLoader;

// The skin's image of that name first, else the group's.
class CommonInterfaceImageLoader : public quill::kestrel_game::BaseImageLoader {
public:
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override;
};

class FarmFontByNameLoader : public quill::kestrel_game::BaseFontLoader {
public:
    boost::shared_ptr<Brio::Font> load_font(const std::string& name) override;
};

class CommonInterfaceA3dLoader : public BaseA3dLoader {
public:
    boost::shared_ptr<quill::kestrel::a3d::Animation> load_animation(const std::string& name) override;
};

}  // namespace sun_vale

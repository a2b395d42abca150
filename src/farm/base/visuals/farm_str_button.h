// The engine's string button with its state fonts from the farm's resource manager and, in
// designer mode, the farm's font chooser for them.
#pragma once

#include <string>

#include "farm/base/visuals/farm_font_loaders.h"
#include "kestrel/gui/buttons/string_button.h"

namespace sun_vale {

class FarmStrButtonFontLoader : public quill::kestrel::StringButtonFontLoader {
public:
    // The button is set by the button the loader is given to.
    FarmStrButtonFontLoader() : StringButtonFontLoader(nullptr) {}

    // Each loads the font by name, keeps it (releasing the one kept before) and hands it to the
    // button, which lays its label out again.
    Brio::Font* load_normal_font(const std::string& name) override;
    Brio::Font* load_active_font(const std::string& name) override;
    Brio::Font* load_disabled_font(const std::string& name) override;

    const FontHandle& font() const { return kept_.font(); }

private:
    KeptFarmFont kept_;
};

class FarmStrButton : public quill::kestrel::StringButton {
public:
    // The style node is the one the node's "button_style" names; an empty style path reads that
    // property with an empty default first. A missing style node leaves the button's defaults.
    FarmStrButton(quill::kestrel::Control* parent, const std::string& properties_path, const std::string& style_path);
};

}  // namespace sun_vale

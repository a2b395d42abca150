// The farm's string button and its font loader.
#include "farm/base/visuals/farm_str_button.h"

#include <memory>

#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

// Before a button is attached the font is only kept and returned. A font that was not found is
// passed on as null, replacing the button's normal font.
Brio::Font* FarmStrButtonFontLoader::load_normal_font(const std::string& name) {
    Brio::Font* font = kept_.load(name);
    if (button()) button()->set_normal_font(font);
    return font;
}

// The same kept_ serves all three states, so the order of the loads decides which font font()
// reports: the last one.
Brio::Font* FarmStrButtonFontLoader::load_active_font(const std::string& name) {
    Brio::Font* font = kept_.load(name);
    if (button()) button()->set_active_font(font);
    return font;
}

Brio::Font* FarmStrButtonFontLoader::load_disabled_font(const std::string& name) {
    Brio::Font* font = kept_.load(name);
    if (button()) button()->set_disabled_font(font);
    return font;
}

// The base constructor receives the loader and does the button's setup; the body only adds the
// font choosers and ends at once outside designer mode.
FarmStrButton::FarmStrButton(quill::kestrel::Control* parent, const std::string& properties_path,
                             const std::string& style_path)
    : StringButton(parent, properties_path, style_path, std::make_shared<FarmStrButtonFontLoader>()) {
    if (!quill::properties::property_selecters()) return;
    // The base read "button_style" already, so this is the style node it took.
    const std::string style_node = get_string("button_style", style_path);
    // A state font can be edited on the style node or on the button's own node, so each key gets a
    // chooser on both. The style node is skipped when its name is empty.
    for (const char* key : {"normal_font", "active_font", "disabled_font"}) {
        if (!style_node.empty())
            quill::properties::set_selecter(style_node, key, std::make_shared<TextSpotPropFarmValueSelecter>());
        quill::properties::set_selecter(properties_path, key, std::make_shared<TextSpotPropFarmValueSelecter>());
    }
}

}  // namespace sun_vale

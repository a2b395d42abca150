// Fonts of text spots and mark-up texts from the farm's resource manager, text spots built with
// them, and the designer's chooser of the farm's fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

// The font last loaded by name through the farm's resource manager; loading another releases it.
class KeptFarmFont {
public:
    // None when the manager has no such font (nor its "default").
    Brio::Font* load(const std::string& name);
    const FontHandle& font() const { return font_; }

private:
    FontHandle font_;
};

class FarmFontLoader : public quill::kestrel::TextSpotProp::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override { return kept_.load(name); }
    const FontHandle& font() const { return kept_.font(); }

private:
    KeptFarmFont kept_;
};

// The font tags of the farm's mark-up texts.
class SVTextMarkupFontLoader : public quill::kestrel::TextMarkup::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override { return kept_.load(name); }
    const FontHandle& font() const { return kept_.font(); }

private:
    KeptFarmFont kept_;
};

// The designer's choice of a "font": every font the farm's resource manager lists, in its order,
// listed at the first count and kept (fonts added later are not offered).
class TextSpotPropFarmValueSelecter : public quill::properties::StringListPropertyValueSelecter {
public:
    int count() const override;
    // Null past the list.
    const char* item(int index) const override;

private:
    mutable std::vector<std::string> names_;
};

// Builds the spot in place for the owner from the node at `path` (its place and its text's font,
// colour and alignments, in the manager `manager_id`) showing the skin text of the key, with a
// farm font loader of its own. In designer mode the node's "font" gets the farm's font chooser.
void init_farm_text_spot(std::optional<quill::kestrel::TextSpotProp>& spot, quill::kestrel::Control* owner,
                         const std::string& path, const std::string& text_key, const std::string& manager_id);
void destroy_farm_text_spot(std::optional<quill::kestrel::TextSpotProp>& spot);

}  // namespace sun_vale

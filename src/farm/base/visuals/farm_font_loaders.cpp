// The farm's font loaders, its text spots and the designer's font chooser.
#include "farm/base/visuals/farm_font_loaders.h"

#include <memory>

#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

// The caller gets a bare pointer; the reference behind it is held in font_ until the next load
// replaces it.
Brio::Font* KeptFarmFont::load(const std::string& name) {
    font_ = SVResourceManager::instance().get_font(name);
    return font_.get();
}

// An empty list is asked for again at the next count, so fonts can still appear until the first
// one is found.
int TextSpotPropFarmValueSelecter::count() const {
    if (names_.empty()) {
        for (const auto& [name, path] : SVResourceManager::instance().font_list()) names_.push_back(name);
    }
    return static_cast<int>(names_.size());
}

const char* TextSpotPropFarmValueSelecter::item(int index) const {
    // Calling count() here fills the list when item() is asked first. The names do not change once
    // filled, so the returned pointers last as long as the selecter.
    if (index < 0 || index >= count()) return nullptr;
    return names_[static_cast<std::size_t>(index)].c_str();
}

void init_farm_text_spot(std::optional<quill::kestrel::TextSpotProp>& spot, quill::kestrel::Control* owner,
                         const std::string& path, const std::string& text_key, const std::string& manager_id) {
    spot.emplace(owner, manager_id, std::make_shared<FarmFontLoader>(), text_key, path, path);
    // The spot must exist by now, since the chooser is registered under the name of its text
    // holder.
    if (quill::properties::property_selecters()) {
        quill::properties::set_selecter(spot->text_holder()->name(), "font",
                                        std::make_shared<TextSpotPropFarmValueSelecter>());
    }
}

void destroy_farm_text_spot(std::optional<quill::kestrel::TextSpotProp>& spot) { spot.reset(); }

}  // namespace sun_vale

// The designer's font chooser and its process-wide slot.
#include "game_base/resources/fonts_property_value_selecter.h"

namespace quill::kestrel_game {

namespace {

// Offers a game's font names to the designer through one shared chooser, which is replaced as a
// whole and lists its names lazily through a weak pointer to the resources.
std::shared_ptr<FontsPropertyValueSelecter>& fonts_selecter_slot() {
    static std::shared_ptr<FontsPropertyValueSelecter> slot;
    return slot;
}

}  // namespace

int FontsPropertyValueSelecter::count() const {
    if (names.empty()) {
        // If the resources are gone, names listed earlier still serve; with none listed the count
        // is 0, and an empty list is tried again at each call.
        if (const boost::shared_ptr<GameResources> set = resources.lock()) {
            std::vector<ResourcesWalker::Resource> entries;
            set->resource_entries(entries);
            for (const ResourcesWalker::Resource& entry : entries) {
                if (entry.type == ResourcesWalker::font) names.push_back(entry.name);
            }
        }
    }
    return static_cast<int>(names.size());
}

const char* FontsPropertyValueSelecter::item(int index) const {
    // Calling count here fills the list, so item works without a count before it.
    if (index < 0 || index >= count()) return nullptr;
    return names[static_cast<std::size_t>(index)].c_str();
}

void make_fonts_selecter(const boost::shared_ptr<GameResources>& resources) {
    fonts_selecter_slot() = std::make_shared<FontsPropertyValueSelecter>(resources);
}

std::shared_ptr<FontsPropertyValueSelecter> fonts_selecter() { return fonts_selecter_slot(); }

}  // namespace quill::kestrel_game

// The designer's chooser of a "font" property: the font names of a game's resource set.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>
#include <vector>

#include "game_base/resources/game_resources.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel_game {

class FontsPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    explicit FontsPropertyValueSelecter(const boost::shared_ptr<GameResources>& resources) : resources(resources) {}

    // The names are listed at the first count (in the set's entry order) and kept from then on.
    int count() const override;
    const char* item(int index) const override;

    boost::weak_ptr<GameResources> resources;
    mutable std::vector<std::string> names;
};

// Makes a chooser over the set and keeps it in the process-wide slot, replacing the last one.
void make_fonts_selecter(const boost::shared_ptr<GameResources>& resources);
// The kept chooser; empty until make_fonts_selecter ran.
std::shared_ptr<FontsPropertyValueSelecter> fonts_selecter();

}  // namespace quill::kestrel_game

// Layer-position documents.
#include "game_base/render/layer_positions.h"

#include <cctype>

#include "game_base/logic/point_attribute.h"
#include "kestrel/xml/document.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel_game {

// Reads a folder's layer positions into a table keyed by lower-case name, then answers lookups
// from that table. Loading takes two passes: the first copies each element's attributes, and the
// second, when asked for, turns shadow entries into an offset on their base entry. Lookups do not
// fold case, so callers must pass lower-case names.
bool load_layer_positions(LayerPositions& table, const std::string& folder, bool fold_shadows) {
    table.clear();
    kestrel::xml::Document document;
    if (!document.load(folder + "/layer_positions.xml")) return false;
    const kestrel::xml::NodePtr root = kestrel::xml::find_node(document.roots, "root");
    if (!root) return false;

    for (const kestrel::xml::NodePtr& element : root->children) {
        std::string name = element->name;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        logic::Action entry(name);
        for (const auto& attribute : element->attributes) {
            entry.params()[attribute.first] = wide_to_narrow(attribute.second);
        }
        const kestrel::xml::NodePtr container = kestrel::xml::find_node(element->children, "container");
        if (container) {
            if (const kestrel::xml::Attribute* items = container->attribute("items")) {
                // Written after the element's own attributes, so it replaces an attribute that is
                // itself called "container_items".
                entry.params()["container_items"] = wide_to_narrow(items->second);
            }
        }
        // Elements whose names differ only in letter case share a key, and the last one in the
        // document replaces the earlier ones whole.
        table[name] = entry;
    }

    if (fold_shadows) {
        static const std::string kSuffix = "_shadow";
        for (auto it = table.begin(); it != table.end();) {
            const std::string& name = it->first;
            if (name.size() < kSuffix.size() ||
                name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
                ++it;
                continue;
            }
            // Folding waits until the whole table is filled, so the base may stand before or after
            // its shadow in the document.
            const auto base = table.find(name.substr(0, name.size() - kSuffix.size()));
            math::Point2<int> shadow_position;
            math::Point2<int> base_position;
            if (base != table.end() && logic::read_point_attribute(it->second, "position", shadow_position) &&
                logic::read_point_attribute(base->second, "position", base_position)) {
                // Widened before subtracting, since the difference of two ints may not fit an int.
                // A shadow at (110, 95) over a base at (100, 100) gives "10; -5".
                const long long dx = static_cast<long long>(shadow_position.x) - base_position.x;
                const long long dy = static_cast<long long>(shadow_position.y) - base_position.y;
                base->second.params()["shadow_offset"] = std::to_string(dx) + "; " + std::to_string(dy);
            }
            // The shadow entry goes even when it has no base or a position could not be read, in
            // which case no offset is written. Erasing ends the life of the name reference above;
            // the returned iterator carries the loop on.
            it = table.erase(it);
        }
    }
    return true;
}

bool find_layer_position(const LayerPositions& table, const std::string& name, logic::Action& entry) {
    const auto found = table.find(name);
    if (found == table.end()) return false;
    entry = found->second;
    return true;
}

void list_layer_positions(const LayerPositions& table, std::vector<std::string>& names) {
    names.clear();
    for (const auto& entry : table) names.push_back(entry.first);
}

}  // namespace quill::kestrel_game

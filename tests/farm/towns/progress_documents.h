// The "global_shop" and "trophy" documents, empty, registered beside the engine's two for one
// test (the registry drops them with the others), and a setter of their properties.
#pragma once

#include <memory>
#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace progress_test {

inline void add_progress_documents() {
    quill::kestrel::property_managers()->create_manager("global_shop", "");
    quill::kestrel::property_managers()->create_manager("trophy", "");
}

// A property of the document of that id, set as the designer would (bindings hear of it).
inline void set_in(const std::string& id, const std::string& node, const std::string& key, const std::string& value) {
    const bool common = id == quill::kestrel::kCommonPropertyManagerId;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> made;
    if (common || id == quill::kestrel::kLangPropertyManagerId) {
        made = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, common);
    } else {
        made = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, id);
    }
    quill::kestrel::KestrelPropertyHolder& holder = *made;
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

}  // namespace progress_test

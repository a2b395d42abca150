// The farm benchmarks' documents: empty property documents in memory, never saved, with the
// settings each benchmark writes into them.
#pragma once

#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_farm {

inline void set_setting(const std::string& manager, const std::string& node, const std::string& key,
                        const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, manager);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

// Empty common, language, "bugs" and "location_1" documents, made the current ones.
inline void open_empty_documents(quill::kestrel::PropertyManagers& documents) {
    documents.disable_saving();
    quill::kestrel::set_property_managers(&documents);
    documents.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
    documents.create_manager(quill::kestrel::kLangPropertyManagerId, "");
    documents.create_manager("bugs", "");
    documents.create_manager("location_1", "");
}

// The first location's starting ridges, `count` of them in rows of ten, and ants that block no
// cell of the walk grid and are hit within 20 px.
inline void place_ridges_and_ants(int count) {
    const std::string common = quill::kestrel::kCommonPropertyManagerId;
    const std::string ridges = "root/locations/location_1/farm/ridges/at_start";
    set_setting(common, ridges, "ridges_count", std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const std::string ridge = ridges + "/ridge_" + std::to_string(i + 1);
        set_setting(common, ridge, "position",
                    std::to_string(100 + (i % 10) * 80) + "; " + std::to_string(150 + (i / 10) * 60));
        set_setting(common, ridge, "dimensions", "60; 30");
    }
    set_setting("bugs", "root/bugs/ant", "obst_radius", "0");
    set_setting("bugs", "root/bugs/ant", "click_radius", "20");
}

}  // namespace bench_farm

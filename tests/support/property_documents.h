// The engine's two property documents, empty and never saved, registered for one test and
// taken away afterwards.
#pragma once

#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace sunvale_test {

class PropertyDocuments : public quill::kestrel::PropertyManagers {
public:
    PropertyDocuments() {
        quill::kestrel::set_property_managers(this);
        disable_saving();
        create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        create_manager(quill::kestrel::kLangPropertyManagerId, "");
    }
    ~PropertyDocuments() {
        erase(quill::kestrel::kLangPropertyManagerId);
        erase(quill::kestrel::kCommonPropertyManagerId);
        quill::kestrel::set_property_managers(nullptr);
    }
    PropertyDocuments(const PropertyDocuments&) = delete;
    PropertyDocuments& operator=(const PropertyDocuments&) = delete;
};

}  // namespace sunvale_test

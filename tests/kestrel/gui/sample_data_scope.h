// The checked-in sample content as the working folder, with the property managers and the
// language's skin files it names; everything is put back when the scope ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/services/pak_interface.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/path.h"

namespace quill::kestrel {

class SampleDataScope {
public:
    SampleDataScope() : old_(std::filesystem::current_path()) {
        entered_ = chdir((std::string(SUNVALE_TEST_DATA) + "/../../data").c_str()) == 0;
        ResetPakInterface();
        platform::os::reset_path_cache();
        managers_.disable_saving();  // the sample documents are never written
        set_property_managers(&managers_);
        managers_.create_manager(kCommonPropertyManagerId, "");
        managers_.create_manager(kLangPropertyManagerId, "");
        set_skin_language("en");
        set_skin_file("xml/en/skin_en.xml");
        set_skin_strings_file("xml/en/en.xml");
        set_skin_resources_file("xml/resource.xml");
    }
    ~SampleDataScope() {
        set_skin_language("");
        set_skin_file("");
        set_skin_strings_file("");
        set_skin_resources_file("properties/resources.xml");
        managers_.erase(kLangPropertyManagerId);
        managers_.erase(kCommonPropertyManagerId);
        set_property_managers(nullptr);
        std::filesystem::current_path(old_);
        ResetPakInterface();
        platform::os::reset_path_cache();
    }
    SampleDataScope(const SampleDataScope&) = delete;
    SampleDataScope& operator=(const SampleDataScope&) = delete;

    // Whether the working folder is the sample content.
    bool entered() const { return entered_; }

private:
    std::filesystem::path old_;
    PropertyManagers managers_;
    bool entered_ = false;
};

}  // namespace quill::kestrel

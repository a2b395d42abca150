// What the front end's tests share: the farm application with its screen system and session, a
// skin of its own, the tests' property documents, a current folder of the test's own for the
// resource group lists, and steps that also update the widgets (so visibility effects run).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../../app/farm_app_fixture.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/rules/users.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/os/file_system.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/scratch_folder.h"

namespace farm_app_test {

class FrontEndTest : public FarmAppTest {
protected:
    FrontEndTest() : previous_folder_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder_.root());
        std::filesystem::create_directories("xml");
        quill::kestrel::set_property_managers(&documents);
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        // The profiles live in the test process's home: each test starts without any.
        sun_vale::Users& users = session().users();
        for (const std::u16string& name : std::set<std::u16string>(users.names())) users.remove_user(name);
        users.set_last_logged_user(u"");
    }
    ~FrontEndTest() override {
        // Loaded pictures tell the application when they go: all of them before it does.
        app->release_screen_system();
        sun_vale::SVResourceManager::release_instance();
        sun_vale::thread_resources::release_instance();
        resources.manager.reset();
        app.reset();
        quill::kestrel::destroy_skin();
        platform::os::set_current_folder(previous_folder_);
    }

    // Queued changes, the screens, then the widgets (effects and controls).
    void step_all(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            step();
            app->GetWidgetManager()->UpdateFrame();
        }
    }
    // Creates or changes the value, as the designer does.
    static void set_property(const std::string& node, const std::string& key, const std::string& value,
                             const char* manager_id = quill::kestrel::kCommonPropertyManagerId) {
        quill::kestrel::KestrelPropertyHolder holder(node, manager_id);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    static void set_text(const std::string& key, const std::u16string& text) {
        quill::kestrel::skin()->set_string_value(key, text);
    }
    // "xml/group_<group>_resources.xml" listing those images.
    static void write_group(const std::string& group, const std::vector<std::string>& images) {
        std::string entries;
        for (const std::string& image : images) entries += "<node type=\"image\" filename=\"" + image + "\"/>";
        sunvale_test::write_bytes(sun_vale::SVResourceManager::group_list_path(group),
                                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><" + group + ">" + entries +
                                      "</" + group + "></root>\n");
    }
    // The names of the stacked screens, bottom first, after the queued changes.
    std::string stack_names() {
        std::string names;
        for (const quill::screens::Screen* screen : system().stack())
            names += (names.empty() ? "" : " ") + (screen ? screen->name() : std::string("-"));
        return names;
    }

private:
    sunvale_test::ScratchFolder folder_;
    std::string previous_folder_;
};

}  // namespace farm_app_test

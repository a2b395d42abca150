// Registered common and language documents, and the tests' window library when asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/library.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace designer_test {

// The tests also give this name to the window, so the library read here and the one the window
// loads are the same.
constexpr char kTestWindowLibrary[] = "property_wnd_test";

// What the tests' window library recorded; the library stays loaded while this lives.
class WindowLibrary {
public:
    WindowLibrary() {
        // EXPECT rather than ASSERT, as a constructor cannot use gtest's early return. After a
        // failure the function pointers may be null, which the methods below check before each
        // call.
        EXPECT_TRUE(library_.open_beside_program(kTestWindowLibrary)) << library_.error();
        calls_ = library_.function<std::vector<std::string>* (*)()>("property_wnd_test_calls");
        callback_ = library_.function<quill::prop_wnd::PropertyWndCallback* (*)()>("property_wnd_test_callback");
        reset_ = library_.function<void (*)(bool)>("property_wnd_test_reset");
        reset(false);
    }
    void reset(bool null_interface) {
        if (reset_) reset_(null_interface);
    }
    // Hands over the record by swapping it out, so a second take shows just the calls made since
    // the first.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        if (calls_) out.swap(*calls_());
        return out;
    }
    quill::prop_wnd::PropertyWndCallback* callback() { return callback_ ? callback_() : nullptr; }

private:
    // The function pointers below lead into this library and are valid only while it stays open.
    platform::os::Library library_;
    std::vector<std::string>* (*calls_)() = nullptr;
    quill::prop_wnd::PropertyWndCallback* (*callback_)() = nullptr;
    void (*reset_)(bool) = nullptr;
};

class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        // A window an earlier test made (with the game's library name) would answer for this test.
        quill::kestrel::PropertyWnd::destroy_instance();
        // Comes before the documents are made, so that nothing the tests change in them is saved.
        registry.disable_saving();
        quill::kestrel::set_property_managers(&registry);
        registry.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        registry.create_manager(quill::kestrel::kLangPropertyManagerId, "");
    }
    // The window goes first, while the documents it works on still exist. The global pointer is
    // cleared last, because the registry it points to dies with this fixture object.
    void TearDown() override {
        quill::kestrel::PropertyWnd::destroy_instance();
        quill::kestrel::PropertyWnd::set_library_name(quill::prop_wnd::kPropertyWndLibrary);
        registry.erase(quill::kestrel::kLangPropertyManagerId);
        registry.erase(quill::kestrel::kCommonPropertyManagerId);
        quill::kestrel::set_property_managers(nullptr);
    }
    // Finds or creates, so repeated calls with one path give the same node. It relies on SetUp,
    // since the manager is used without a null check.
    static quill::properties::Properties* node(bool common, const std::string& name) {
        auto* document = quill::kestrel::manager(common);
        auto* found = document->find_node(name);
        return found ? found : document->create_node(name);
    }
    static void set(quill::properties::Properties* node, const std::string& name, const std::string& value) {
        node->add_property(std::make_shared<quill::properties::Property>(name, value));
    }
    quill::kestrel::PropertyManagers registry;
};

}  // namespace designer_test

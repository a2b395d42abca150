// What the actions debugger may ask of the game: a property node shown in the property window,
// only when that window is loaded and the node is known.
#include <gtest/gtest.h>

#include "../../kestrel/designer/property_wnd_fixture.h"
#include "adventure/tools/actions_debugger.h"

namespace {

class ActionsDebuggerCallbackTest : public designer_test::Documents {};

TEST_F(ActionsDebuggerCallbackTest, ANodeIsShownOnlyInALoadedWindowAndOnlyWhenFound) {
    node(true, "root/shop");
    designer_test::WindowLibrary library;
    quill::wander_trail::ActionsDebuggerCallback callback;
    quill::kestrel::PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
    callback.show_property_node("root/shop", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_FALSE(quill::kestrel::PropertyWnd::is_loaded()) << "the tool never loads the window";
    EXPECT_TRUE(library.take().empty());

    ASSERT_TRUE(quill::kestrel::PropertyWnd::instance().available());
    library.take();
    callback.show_property_node("root/shop", "no_such_manager");
    callback.show_property_node("root/none", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_TRUE(library.take().empty());
    callback.show_property_node("root/shop", quill::kestrel::kCommonPropertyManagerId);
    const std::vector<std::string> calls = library.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("select root/shop", 0), 0u) << calls.back();
}

}  // namespace

// The property window bridge: silent without its library, forwarding with one, and the
// callback's work on the registered documents.
#include "kestrel/designer/property_wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "property_wnd_fixture.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_view_holder.h"
#include "support/scratch_folder.h"

using namespace quill::kestrel;
using quill::properties::Properties;
using quill::properties::Property;

namespace {

using PropertyWndBridge = designer_test::Documents;
using Calls = std::vector<std::string>;

std::string value_of(bool common, const std::string& node, const std::string& property) {
    Properties* found = manager(common)->find_node(node);
    Property* p = found ? found->own_property(property) : nullptr;
    return p ? p->value() : "<none>";
}

}  // namespace

TEST_F(PropertyWndBridge, WithoutTheLibraryEveryCallDoesNothing) {
    // The real name is looked for only in the program's folder, where the tests put none;
    // the tests' library is there but answers no interface in the second round.
    designer_test::WindowLibrary library;
    // The first round runs under the default name, which the previous test's TearDown put back.
    // The second round loads a library that opens but hands out no interface, and must end the
    // same way.
    for (const bool null_interface : {false, true}) {
        // The name is set before instance() is called, because the window made there is the one
        // that will look for the library.
        if (null_interface) PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
        library.reset(null_interface);
        PropertyWnd& wnd = PropertyWnd::instance();
        Properties* n = node(true, "root/a");
        EXPECT_FALSE(wnd.available());
        wnd.show();
        EXPECT_FALSE(wnd.is_shown());
        wnd.edit(n, 1, 2);
        wnd.select(n);
        wnd.select_more(n);
        wnd.clear_selection();
        wnd.reset_dialog();
        // The pointer is not used as a dialog here; its address serves as some value that is not
        // null.
        wnd.set_dialog(&wnd);
        wnd.update_holder("root/a");
        std::vector<Properties*> selected;
        EXPECT_FALSE(wnd.selected_nodes(selected));
        EXPECT_TRUE(selected.empty());
        wnd.hide();
        // Without this the second round would get the first round's window back, and the new
        // library name would go untested.
        PropertyWnd::destroy_instance();
        // In the second round the library may well be loaded, so an empty record shows that no
        // operation reached it.
        EXPECT_EQ(library.take(), Calls{}) << null_interface;
    }
    library.reset(false);
}

TEST_F(PropertyWndBridge, TheLibraryIsNeverTakenFromTheWorkingFolder) {
    // A working library under the real name in the current folder, as a planted file would be.
    sunvale_test::ScratchFolder folder;
    // The copy is a library that really loads, so a false answer below comes from where the window
    // looks and not from a broken file.
    std::filesystem::copy_file(platform::os::program_library_path(designer_test::kTestWindowLibrary),
                               folder.at("property_wnd.so"));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.root());
    // The "./" matters: a loader given this name as it stands would resolve it against the current
    // folder, which is the scratch folder at this moment.
    PropertyWnd::set_library_name("./property_wnd");
    const bool available = PropertyWnd::instance().available();
    // The answer is kept in a variable so that the working folder is put back before the check,
    // and before the scratch folder's destructor runs.
    std::filesystem::current_path(previous);
    EXPECT_FALSE(available);
}

TEST_F(PropertyWndBridge, TheWindowHearsTheOperationsWithBothDocumentsNodes) {
    designer_test::WindowLibrary library;
    PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
    PropertyWnd& wnd = PropertyWnd::instance();
    // The path "root/a" exists in both documents and "root/b" only in the language one, which
    // gives the calls below a pair of nodes in one case and a single node in the other.
    Properties* common_a = node(true, "root/a");
    Properties* lang_a = node(false, "root/a");
    Properties* lang_only = node(false, "root/b");

    // Before anything loaded the library, a holder's update is dropped.
    wnd.update_holder("root/a");
    EXPECT_EQ(library.take(), Calls{});

    // The first operation that needs the window loads the library, which is why "callback" heads
    // the record below. Whichever of the two "root/a" nodes is passed, the library receives both.
    wnd.edit(lang_a, 30, 40);
    wnd.edit(common_a, 5, 6);
    wnd.select(lang_only);
    wnd.select_more(common_a);
    // The list starts with one entry to show that selected_nodes appends to what the caller holds
    // and does not clear it first.
    std::vector<Properties*> selected{nullptr};
    ASSERT_TRUE(wnd.selected_nodes(selected));
    EXPECT_EQ(selected, (std::vector<Properties*>{nullptr, lang_only, common_a}));
    wnd.clear_selection();
    selected.clear();
    // An empty selection answers false, just as a missing library does, so false alone does not
    // tell the two apart.
    EXPECT_FALSE(wnd.selected_nodes(selected));
    wnd.reset_dialog();
    wnd.set_dialog(nullptr);
    wnd.update_holder("root/a");
    // A pair is recorded as "root/a,root/a", a node without a partner as the single "root/b". The
    // update sent before loading is absent, while the same call made after loading is there.
    EXPECT_EQ(library.take(), (Calls{"callback", "edit root/a,root/a 30 40", "edit root/a,root/a 5 6", "select root/b",
                                     "select_more root/a,root/a", "clear_selection", "reset_dialog", "set_dialog null",
                                     "update_holder root/a"}));
    EXPECT_EQ(library.callback(), &wnd.callback());

    EXPECT_TRUE(wnd.available());
    wnd.show();
    EXPECT_TRUE(wnd.is_shown());
    // Two nodes named "root/a" and the language document's "root/b" make three; no refresh was
    // asked for here.
    EXPECT_EQ(wnd.callback().node_count(), 3);
    // Shown, the window hears what changes in the documents.
    {
        // The holder makes "root/c" in the common document, and the inner scope ends its life
        // while the window is still shown, so that its removal is heard too.
        KestrelPropertyHolder holder("root/c", true);
        EXPECT_TRUE(wnd.callback().has_holders(holder.node()));
        holder.node()->add_property(std::make_shared<Property>("v", "1"));
        holder.node()->own_property("v")->set_value("2");
    }
    EXPECT_FALSE(wnd.callback().has_holders(common_a->manager()->find_node("root/c")));
    wnd.hide();
    EXPECT_FALSE(wnd.is_shown());
    PropertyWnd::destroy_instance();
    // Adding the property and then changing its value leave a single "property_changed" between
    // them. The closing "callback null" is the library being told to let go of the callback before
    // the window that owns it is gone.
    EXPECT_EQ(library.take(), (Calls{"show", "node_added root/c", "holder_added", "property_changed", "holder_removed",
                                     "hide", "callback null"}));
}

TEST_F(PropertyWndBridge, RefreshListsNodesAndCountsHolders) {
    quill::prop_wnd::PropertyWndCallback& callback = PropertyWnd::instance().callback();
    // The nodes are made in the order b, a, so the sorted order checked below cannot come from the
    // order of creation.
    node(true, "root/b");
    node(true, "root/a");
    node(false, "root/a");
    // Two holders on one node, and none on its namesake in the language document: holders are
    // counted by node and document, not by path alone.
    KestrelPropertyHolder first("root/a", true);
    KestrelPropertyHolder second("root/a", true);
    callback.refresh();
    ASSERT_EQ(callback.node_count(), 3);
    // Documents in id order, nodes in name order.
    EXPECT_EQ(callback.node(0), manager(true)->find_node("root/a"));
    EXPECT_EQ(callback.node(1), manager(true)->find_node("root/b"));
    EXPECT_EQ(callback.node(2), manager(false)->find_node("root/a"));
    // The index one past the end answers null, so a caller may probe beyond the count.
    EXPECT_EQ(callback.node(3), nullptr);
    EXPECT_TRUE(callback.has_holders(callback.node(0)));
    EXPECT_FALSE(callback.has_holders(callback.node(1)));
    EXPECT_FALSE(callback.has_holders(callback.node(2)));

    // A node replaced by another of its name reads as null, never as freed memory.
    manager(true)->add_node(std::make_shared<Properties>("root/b"));
    EXPECT_EQ(callback.node_count(), 3);
    // The new node stands at index 2, where the old one stood at 1: it joined at the end of the
    // list. Name order is therefore certain only right after a refresh, and an index kept across a
    // change can mean another node.
    EXPECT_EQ(callback.node(2), manager(true)->find_node("root/b"));

    // The path is removed from both documents, which takes two of the three entries and leaves
    // "root/b".
    callback.remove_nodes("root/a");
    EXPECT_EQ(callback.node_count(), 1);
    EXPECT_EQ(manager(true)->find_node("root/a"), nullptr);
    EXPECT_EQ(manager(false)->find_node("root/a"), nullptr);
    // A holder outlives its node: once the node is removed it answers null, so its users have to
    // check.
    EXPECT_EQ(first.node(), nullptr);
}

TEST_F(PropertyWndBridge, CopyNodesKeepsLanguageNodesInTheLanguageDocument) {
    quill::prop_wnd::PropertyWndCallback& callback = PropertyWnd::instance().callback();
    set(node(true, "dlg/ok"), "position", "1; 2");
    set(node(true, "dlg/ok/icon"), "image", "ok.png");
    set(node(false, "dlg/ok"), "text", "OK");
    set(node(true, "dlg/okay"), "other", "x");  // a name that only begins like the source
    set(node(true, "menu/exit"), "position", "9; 9");
    callback.refresh();

    // No document but the language one holds anything under the target: nothing is copied.
    set(node(false, "lonely/x"), "a", "b");
    callback.refresh();
    // The target's parent "lonely" is known only to the language document, which is not accepted
    // as the place for the copied common nodes. The language node is then not copied either, so no
    // half copy is left behind.
    callback.copy_nodes("dlg/ok", "lonely/ok");
    EXPECT_EQ(manager(false)->find_node("lonely/ok"), nullptr);
    EXPECT_EQ(manager(true)->find_node("lonely/ok"), nullptr);

    // The target document is found through "menu/exit"; an existing property is overwritten.
    set(node(true, "menu/ok"), "position", "0; 0");
    callback.refresh();
    // The part of the path below the source is kept, so "dlg/ok/icon" becomes "menu/ok/icon".
    callback.copy_nodes("dlg/ok", "menu/ok");
    EXPECT_EQ(value_of(true, "menu/ok", "position"), "1; 2");
    EXPECT_EQ(value_of(true, "menu/ok/icon", "image"), "ok.png");
    EXPECT_EQ(value_of(false, "menu/ok", "text"), "OK");
    // The text went to the language document alone; the common copy has the position but no text.
    EXPECT_EQ(value_of(true, "menu/ok", "text"), "<none>");
    // A plain prefix match on "dlg/ok" would also have caught "dlg/okay" and made this node.
    EXPECT_EQ(manager(true)->find_node("menu/okay"), nullptr);
    EXPECT_EQ(value_of(true, "dlg/ok", "position"), "1; 2");
}

TEST_F(PropertyWndBridge, HandlersAnswerInIdOrder) {
    PropertyWnd& wnd = PropertyWnd::instance();
    quill::prop_wnd::PropertyWndCallback& callback = wnd.callback();
    std::vector<std::string> told;
    // Either function of a pair may be null; this handler collects but is not told of anything.
    const int first = wnd.add_handlers(
        [](const std::string& key, std::vector<std::string>& items) { items.push_back(key + "1"); }, nullptr);
    const int second =
        wnd.add_handlers([](const std::string& key, std::vector<std::string>& items) { items.push_back(key + "2"); },
                         [&](const std::string& key, const std::string& value) { told.push_back(key + "=" + value); });
    EXPECT_EQ(second, first + 1);
    // Without the library no function is bound: nothing is collected or told.
    EXPECT_TRUE(callback.collect("k").empty());
    callback.notify("k", "v");
    EXPECT_TRUE(told.empty());

    designer_test::WindowLibrary library;
    // Handlers belong to the window object, so they go with it and are added again below. From
    // here on the references wnd and callback must not be used.
    PropertyWnd::destroy_instance();
    PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
    PropertyWnd& loaded = PropertyWnd::instance();
    loaded.add_handlers([](const std::string& key, std::vector<std::string>& items) { items.push_back(key + "1"); },
                        nullptr);
    const int id = loaded.add_handlers(
        [](const std::string& key, std::vector<std::string>& items) { items.push_back(key + "2"); },
        [&](const std::string& key, const std::string& value) { told.push_back(key + "=" + value); });
    // This loads the library, and the handlers added before it take effect. ASSERT is used because
    // the collect and notify calls below find nothing without it.
    ASSERT_TRUE(loaded.available());
    EXPECT_EQ(loaded.callback().collect("q"), (std::vector<std::string>{"q1", "q2"}));
    // Each collect starts from an empty list.
    EXPECT_EQ(loaded.callback().collect("r"), (std::vector<std::string>{"r1", "r2"}));
    loaded.callback().notify("choice", "b");
    // An id that was not handed out is ignored, and the real handlers stay.
    loaded.remove_handlers(id + 100);
    loaded.remove_handlers(id);
    loaded.callback().notify("choice", "c");
    EXPECT_EQ(told, std::vector<std::string>{"choice=b"});
    // Removing an id takes away both of its functions: the value "c" was not told, and the second
    // item is no longer collected.
    EXPECT_EQ(loaded.callback().collect("s"), std::vector<std::string>{"s1"});
}

TEST_F(PropertyWndBridge, SelectersViewsAndStylesComeFromTheDesignerRegistries) {
    quill::prop_wnd::PropertyWndCallback& callback = PropertyWnd::instance().callback();
    EXPECT_EQ(callback.selecter("ui/a", "mode"), nullptr);  // no registry outside designer mode
    EXPECT_EQ(callback.view("ui/a", "mode"), nullptr);
    EXPECT_EQ(callback.holder_style("ui/a"), nullptr);

    // Both registries are global. They are made here and destroyed further down, so that other
    // tests again find none.
    quill::properties::create_property_selecters();
    quill::properties::create_property_view_holder();
    const auto choice = quill::properties::make_strings_selecter("a; b", false, false, false);
    quill::properties::set_selecter("ui/a", "mode", choice);
    quill::properties::property_view_holder()->set_view("ui/a", "mode",
                                                        quill::properties::make_property_view("string", ""));
    // The callback hands out the registered object itself and no copy, so the addresses are
    // compared.
    EXPECT_EQ(callback.selecter("ui/a", "mode"), choice.get());
    EXPECT_EQ(callback.selecter("ui/a", "other"), nullptr);
    ASSERT_NE(callback.view("ui/a", "mode"), nullptr);
    EXPECT_EQ(callback.view("ui/a", "mode")->type_name, "string");
    quill::properties::destroy_property_view_holder();
    quill::properties::destroy_property_selecters();

    // The window sets values through the callback, which the documents then hear.
    set(node(true, "ui/a"), "mode", "a");
    callback.set_value(node(true, "ui/a")->own_property("mode"), "b");
    EXPECT_EQ(node(true, "ui/a")->own_property("mode")->value(), "b");
    EXPECT_TRUE(manager(true)->modified());
}

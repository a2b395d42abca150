// The dialog manager's design mode: the page commands of the property window, inserting and
// deleting pages in both documents, and the default dialog for a dialog without a node.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "dialog_fixtures.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_manager.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "support/scratch_folder.h"

namespace quill::kestrel_game::gui {
namespace {

constexpr char kEdited[] = "root/dialogs/edited";
constexpr const char* kLang = kestrel::kLangPropertyManagerId;

// Notes the page hooks.
class HookedDialogManager : public DialogManager {
public:
    // No callbacks are given, and the final true turns the design mode on, which the page edits
    // and the default dialog of these tests are about.
    HookedDialogManager() : DialogManager({}, {}, {}, true) {}
    // The entry holds all three arguments, so one string compares the path, the document and the
    // index at once.
    void on_page_inserted(const std::string& path, std::string manager_id, int index) override {
        hooks.push_back("inserted " + path + " " + manager_id + " " + std::to_string(index));
    }
    void on_page_deleted(const std::string& path, std::string manager_id, int index) override {
        hooks.push_back("deleted " + path + " " + manager_id + " " + std::to_string(index));
    }
    std::vector<std::string> hooks;
};

class DialogPageEditingTest : public dialog_test::DialogTest {
protected:
    // Three pages; spot "stays" of page 1 lives to page 3 with commands for page 2, spot "goes"
    // only on page 1; page 2 and page 3 have a spot each, with a font in the language document.
    void SetUp() override {
        DialogTest::SetUp();
        const std::string d = kEdited;
        set_property(d, "pages_count", "3");
        set_property(d + "/page_1", "spots", "stays; goes");
        // die_on_page counts pages from 1, like the node names, so an edit of the pages has to
        // carry it along.
        set_property(d + "/page_1/stays", "die_on_page", "3");
        set_property(d + "/page_1/goes", "die_on_page", "1");
        set_property(d + "/page_1/stays/page_2_actions", "actions", "show");
        set_property(d + "/page_1/stays/page_3_actions", "actions", "hide");
        set_property(d + "/page_2", "duration", "2");
        set_property(d + "/page_2/second", "die_on_page", "2");
        set_property(d + "/page_3", "duration", "3");
        // Zero names no page; the insertion below has to leave it at 0.
        set_property(d + "/page_3/third", "die_on_page", "0");
        // Fonts live in the language document under the same paths. They show whether an edit of
        // the common document moves the other one with it.
        set_property(d + "/page_2/second", "font", "f2", kLang);
        set_property(d + "/page_3/third", "font", "f3", kLang);
    }
    // The index counts from 0: at(1) means the node page_2.
    static DialogManager::InsertDeletePageData at(int index) {
        DialogManager::InsertDeletePageData request;
        request.dialog_path = kEdited;
        request.manager_id = kestrel::kCommonPropertyManagerId;
        request.page_index = index;
        return request;
    }
    // Asks the document for the node itself, which tells a missing node from one that is there
    // with nothing but defaults.
    static bool has_node(const std::string& path, const char* manager_id = kestrel::kCommonPropertyManagerId) {
        return kestrel::manager(manager_id)->find_node(path) != nullptr;
    }
    static std::string p(const std::string& rest) { return std::string(kEdited) + rest; }
};

TEST_F(DialogPageEditingTest, InsertingMovesThePagesFromThereUpInBothDocuments) {
    HookedDialogManager manager;
    // The new page takes the place of page_2, so the old page_2 becomes page_3 and the old page_3
    // becomes page_4.
    manager.insert_page(at(1));
    EXPECT_EQ(property(kEdited, "pages_count"), "4");
    EXPECT_FALSE(has_node(p("/page_2"))) << "the new page is empty";
    EXPECT_EQ(property(p("/page_3"), "duration"), "2");
    EXPECT_EQ(property(p("/page_4"), "duration"), "3");
    // The spot died on its own page, 2, and goes on doing so after the page has become 3.
    EXPECT_EQ(property(p("/page_3/second"), "die_on_page"), "3");
    EXPECT_EQ(property(p("/page_4/third"), "die_on_page"), "0");
    EXPECT_EQ(property(p("/page_3/second"), "font", kLang), "f2");
    EXPECT_EQ(property(p("/page_4/third"), "font", kLang), "f3");
    EXPECT_FALSE(has_node(p("/page_2/second"), kLang));
    // A life that reaches past the inserted page grows with it, from 3 to 4; "goes" ended on page
    // 1, before the insertion, and keeps its number.
    EXPECT_EQ(property(p("/page_1/stays"), "die_on_page"), "4");
    EXPECT_EQ(property(p("/page_1/goes"), "die_on_page"), "1");
    // The commands move with the pages they are for. Both "show" and "hide" are still there, so
    // neither overwrote the other on the way up.
    EXPECT_EQ(property(p("/page_1/stays/page_3_actions"), "actions"), "show");
    EXPECT_EQ(property(p("/page_1/stays/page_4_actions"), "actions"), "hide");
    EXPECT_FALSE(has_node(p("/page_1/stays/page_2_actions")));
    // One report for the whole edit, though two documents changed; it names the common one and the
    // index as requested.
    EXPECT_EQ(manager.hooks, std::vector<std::string>{"inserted root/dialogs/edited common_property_manager_id 1"});
}

TEST_F(DialogPageEditingTest, DeletingDropsThePageAndMovesTheLaterOnesDown) {
    HookedDialogManager manager;
    manager.delete_page(at(1));
    EXPECT_EQ(property(kEdited, "pages_count"), "2");
    // The old page_3 now stands here. The next check makes sure that it replaced the deleted page
    // and was not laid over its spots.
    EXPECT_EQ(property(p("/page_2"), "duration"), "3");
    EXPECT_FALSE(has_node(p("/page_2/second")));
    EXPECT_FALSE(has_node(p("/page_3")));
    EXPECT_EQ(property(p("/page_2/third"), "font", kLang), "f3");
    EXPECT_FALSE(has_node(p("/page_2/second"), kLang));
    EXPECT_FALSE(has_node(p("/page_3/third"), kLang));
    // The life of "stays" ended on page 3, which is page 2 now.
    EXPECT_EQ(property(p("/page_1/stays"), "die_on_page"), "2");
    EXPECT_EQ(property(p("/page_1/stays/page_2_actions"), "actions"), "hide") << "page 2's commands went";
    EXPECT_FALSE(has_node(p("/page_1/stays/page_3_actions")));
    EXPECT_EQ(manager.hooks, std::vector<std::string>{"deleted root/dialogs/edited common_property_manager_id 1"});
}

TEST_F(DialogPageEditingTest, EditsThatCannotRunChangeNothing) {
    set_property("root/dialogs/single", "pages_count", "1");
    set_property("root/dialogs/single/page_1", "duration", "1");
    HookedDialogManager manager;
    DialogManager::InsertDeletePageData only = at(0);
    only.dialog_path = "root/dialogs/single";
    // The only page of a dialog can't be deleted: a dialog keeps at least one.
    manager.delete_page(only);
    EXPECT_EQ(property("root/dialogs/single", "pages_count"), "1");
    EXPECT_TRUE(has_node("root/dialogs/single/page_1"));

    {
        // A holder still reading below the dialog keeps it as it is.
        kestrel::KestrelPropertyHolder reading(p("/page_2"), kestrel::kCommonPropertyManagerId);
        // Refused as long as the holder above lives; its scope ends after the check, so it is in
        // place during the whole attempt.
        manager.insert_page(at(1));
        EXPECT_EQ(property(kEdited, "pages_count"), "3");
    }
    // Neither refused edit may call a hook, or a listener would follow a change that never took
    // place.
    EXPECT_TRUE(manager.hooks.empty());
}

TEST_F(DialogPageEditingTest, ThePropertyWindowOffersPageCommandsForPagesOfTheRunningDialog) {
    HookedDialogManager manager;
    manager.push_dialog(resources_, nullptr, kEdited, kestrel::kCommonPropertyManagerId);
    // Starts the dialog first, as the page commands are offered for the running one.
    manager.update(0.0f);
    ASSERT_TRUE(manager.dialog_control());
    // The window module is optional: its menu hooks are called as it would call them.
    const auto menu = [&manager](const std::string& selected) {
        std::vector<std::string> items;
        manager.fill_context_menu(selected, items);
        return items;
    };
    EXPECT_EQ(menu(p("/page_2")), (std::vector<std::string>{"Insert Page", "Delete Page"}));
    // A node below a page gets no commands; the path has to end at the page.
    EXPECT_TRUE(menu(p("/page_2/second")).empty());
    EXPECT_TRUE(menu("root/dialogs/other/page_2").empty());
    // Page nodes count from 1, so page_0 is no page although its name has the right form.
    EXPECT_TRUE(menu(p("/page_0")).empty());

    // Without a display the question takes its default answer, yes; the edit waits for the update.
    manager.on_context_command("Delete Page", p("/page_2"));
    EXPECT_TRUE(manager.has_delete_request());
    // The command merely leaves a request behind. The pages are still in use by the running
    // dialog, and the documents change in the next update.
    EXPECT_EQ(property(kEdited, "pages_count"), "3");
    manager.update(0.0f);
    EXPECT_FALSE(manager.has_delete_request());
    EXPECT_EQ(property(kEdited, "pages_count"), "2");
    ASSERT_TRUE(manager.dialog_control()) << "the dialog starts again";
    // The control was built anew from the edited document: 3 pages less the deleted one.
    EXPECT_EQ(manager.dialog_control()->pages().size(), 2u);
}

TEST_F(DialogPageEditingTest, ADialogWithoutANodeGetsTheDefaultDialogInEachDocument) {
    set_property("root/common/default_dialog", "pages_count", "1");
    set_property("root/common/default_dialog/page_1", "spots", "baloon");
    set_property("root/common/default_dialog/page_1/baloon", "text_key", "default/@text");
    // The default dialog has a part in each document; a copy of the common part alone would leave
    // the new balloon without its font.
    set_property("root/common/default_dialog/page_1/baloon", "font", "fixed", kLang);
    HookedDialogManager manager;
    manager.push_dialog(resources_, nullptr, "root/dialogs/new", kestrel::kCommonPropertyManagerId);
    // No property was set for "new", so the pages found after this update come from the default
    // dialog.
    manager.update(0.0f);
    EXPECT_EQ(property("root/dialogs/new", "pages_count"), "1");
    EXPECT_EQ(property("root/dialogs/new/page_1/baloon", "text_key"), "default/@text");
    EXPECT_EQ(property("root/dialogs/new/page_1/baloon", "font", kLang), "fixed");
    ASSERT_TRUE(manager.dialog_control());
    EXPECT_EQ(manager.dialog_control()->pages().front()->spots().count("baloon"), 1u);
}

TEST_F(DialogPageEditingTest, EndingOnScreenEditingSavesTheTextsAndTheDialogStandsStillMeanwhile) {
    sunvale_test::ScratchFolder scratch;
    // Starts with an empty root, so the text found in the file at the end can't have been there
    // before.
    scratch.put("en.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>\n");
    // The file's name is set between the two calls so that the skin created next works with the
    // scratch file instead of the former one.
    kestrel::destroy_skin();
    kestrel::set_skin_strings_file(scratch.at("en.xml"));
    kestrel::create_skin(nullptr);
    kestrel::KestrelVisualHoldersManager editor;
    // A global now points at a local object, so it has to be cleared before the test returns.
    kestrel::set_visual_holders_manager(&editor);

    HookedDialogManager manager;
    manager.push_dialog(resources_, nullptr, kEdited, kestrel::kCommonPropertyManagerId);
    manager.update(0.0f);
    set_text(p("/page_1/@text"), u"Edited on screen");
    editor.begin_editing();
    // Five seconds would show in elapsed() if the dialog moved on; it has to stay at exactly 0.
    manager.update(5.0f);
    EXPECT_EQ(manager.dialog_control()->page_index(), 0);
    EXPECT_EQ(manager.dialog_control()->current_page()->elapsed(), 0.0f) << "not advanced while editing";
    editor.end_editing();
    // The file is looked at after this update, which is the manager's first since the editing
    // ended.
    manager.update(0.0f);
    EXPECT_NE(sunvale_test::file_bytes(scratch.at("en.xml")).find("Edited on screen"), std::string::npos);

    // The pointer to the editor goes first, then the skin is created again without the scratch
    // file, so later tests meet neither.
    kestrel::set_visual_holders_manager(nullptr);
    kestrel::destroy_skin();
    kestrel::set_skin_strings_file("");
    kestrel::create_skin(nullptr);
}

}  // namespace
}  // namespace quill::kestrel_game::gui

// The farm's dialog manager with its dispatcher and resources: page actions reaching the game,
// lookups by location, and the page texts following design-mode page edits.
#include "farm/dialogs/sv_dialog_manager.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "farm/app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/rules/game.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_fixtures.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"

namespace sun_vale {
namespace {

using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
using quill::kestrel_game::logic::ActionMessage;
using quill::kestrel_game::logic::BaseAction;
namespace names = quill::kestrel_game::logic::action_names;

// Records what reaches the game as lines in a journal, so that a test can compare both which
// messages arrived and their order.
class SVDialogsTest : public dialog_test::DialogTest {
protected:
    SVDialogsTest() {
        // Made-up names such as "first" or "cheer" arrive under custom_action, whose message
        // carries the whole action; that is what makes the downcast to ActionMessage valid.
        connections_.connect(names::custom_action, [this](const BaseAction& message) {
            journal_.push_back("custom " + static_cast<const ActionMessage&>(message).action.name());
        });
        connections_.connect(names::dialog_page_complete_action,
                             [this](const BaseAction&) { journal_.push_back("page complete"); });
    }
    // An action whose block names one "is_survey" condition: it holds only when "enable" is
    // false, since the survey mode is off.
    static Action gated(const std::string& name, bool holds) {
        // The node contains the action's name, so two gated actions in one test do not overwrite
        // each other's condition.
        const std::string node = "root/gates/" + name + "/conditions";
        set_property(node + "/is_survey", "enable", holds ? "false" : "true");
        Action action(name);
        // The three parameters work together: the list of condition names, the node below which
        // each has its block, and the manager holding that node.
        action.set_param("conditions", "is_survey");
        action.set_param("conditions_prop_base", node);
        action.set_param("property_manager_id", quill::kestrel::kCommonPropertyManagerId);
        return action;
    }

    Game game_;
    // Must stay declared after game_: it is built on the game's dispatcher and, members being
    // destroyed in reverse order, is gone before the dispatcher is.
    quill::kestrel_game::logic::ActionConnections connections_{&game_.action_dispatcher()};
    std::vector<std::string> journal_;
};

// A failing condition drops only its own action: "plain" is still sent after "blocked", and the
// completion comes last.
TEST_F(SVDialogsTest, APageSendsItsHoldingActionsInOrderThenItsCompletion) {
    SVDialogPageActionDispatcher dispatcher(&game_);
    dispatcher.dispatch(ActionList{gated("first", true), gated("blocked", false), Action("plain")});
    EXPECT_EQ(journal_, (std::vector<std::string>{"custom first", "custom plain", "page complete"}));

    journal_.clear();
    // A page without actions must still report its completion, or whoever waits for the end of the
    // page would never hear of it.
    dispatcher.dispatch(ActionList());
    EXPECT_EQ(journal_, std::vector<std::string>{"page complete"});

    journal_.clear();
    // Built without a game, this dispatcher sends neither the action nor the completion.
    SVDialogPageActionDispatcher read_back;
    read_back.dispatch(ActionList{Action("plain")});
    EXPECT_TRUE(journal_.empty()) << "a dispatcher read from a saved state has no game";
}

TEST_F(SVDialogsTest, TheControlsPagesReachTheGameWhateverDispatcherWasPushed) {
    // Read by the game's reader: "skipped" carries a block whose condition fails.
    const std::string actions = "root/dialogs/farm/page_1/actions";
    set_property("root/dialogs/farm", "pages_count", "1");
    // The number after the name keeps repeated actions apart. Both "cheer_1" and "cheer_2" arrive
    // as "cheer", but each has its own parameter node, as the prop_base checked below shows.
    set_property(actions, "actions", "cheer_1; skipped; cheer_2");
    set_property(actions + "/skipped/conditions", "conditions", "is_survey");
    set_property(actions + "/skipped/conditions/is_survey", "enable", "true");
    std::vector<std::string> finished;
    // The game's reader is the second argument, the callback for the end of the dialogs the
    // fourth, and the game the fifth.
    SVDialogManager manager(
        {}, Game::describe_actions, {}, [&finished] { finished.push_back("done"); }, &game_, false);
    // No dispatcher is pushed with the dialog, yet its actions are expected in the journal: the
    // manager was given the game itself.
    manager.push_dialog(resources_, nullptr, "root/dialogs/farm", quill::kestrel::kCommonPropertyManagerId);
    manager.update(0.0f);
    ASSERT_TRUE(manager.dialog_control());
    const ActionList& read = manager.dialog_control()->current_page()->actions();
    // The blocked action is among the three. Reading keeps each entry together with the place of
    // its conditions, which are evaluated when the page sends its actions.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].params().at("prop_base"), actions + "/cheer_1");
    EXPECT_EQ(read[1].params().at("conditions_prop_base"), actions + "/skipped/conditions");
    // Leaving the only page completes it, which sends the two holding actions and then the
    // completion.
    manager.dialog_control()->next_page();
    EXPECT_EQ(journal_, (std::vector<std::string>{"custom cheer", "custom cheer", "page complete"}));
    // The end of the dialog is handled in an update, so the callback is checked after this one.
    manager.update(0.0f);
    EXPECT_EQ(finished, std::vector<std::string>{"done"});
}

TEST_F(SVDialogsTest, ResourcesLookUpUnderTheCurrentLocationOrTheFirstWithoutAGame) {
    // Created before the first request below, so that the requests find thread resources
    // installed.
    farm_test::InstalledThreadResources installed;
    SVDialogResources resources;
    EXPECT_EQ(resources.location(), "location_1");
    resources.get_animation("data/anim.a3d", true);
    // The location is read from the game at lookup time: the same `resources` object files the
    // animation under "location_1" and, once it has a game, the image under "location_3".
    game_.set_location("location_3");
    resources.set_game(&game_);
    resources.get_image("data/picture", false);
    // Inside this test the lambda hides the namespace alias of the same name.
    const auto names = [](const std::string& group) {
        std::vector<std::string> out;
        for (const auto& record : SVResourceManager::instance().group_resource_records(group))
            out.push_back(record.name);
        return out;
    };
    EXPECT_EQ(names("location_1"), std::vector<std::string>{"data/anim.a3d"});
    EXPECT_EQ(names("location_3"), std::vector<std::string>{"data/picture"});
    // The manager is shared by the whole process, so the records made here must not be left for a
    // later test.
    SVResourceManager::release_instance();
}

// Page texts T1, T2, T3 in the skin, and the dialog's three page nodes.
class SVDialogPageTextsTest : public SVDialogsTest {
protected:
    void SetUp() override {
        // The base class goes first, as set_property() and set_text() below work on what it
        // prepares.
        SVDialogsTest::SetUp();
        set_property(kDialog, "pages_count", "3");
        for (int n = 1; n <= 3; ++n) {
            set_property(page(n), "duration", std::to_string(n));
            // Builds the digit by adding n to u'0', so n = 2 gives "T2". This holds for one digit
            // only, up to nine pages.
            set_text(page(n) + "/@text", u"T" + std::u16string(1, char16_t(u'0' + n)));
        }
    }
    // Page nodes are numbered from 1, while the index in at() counts from 0: at(1) means the place
    // of page_2.
    static std::string page(int n) { return std::string(kDialog) + "/page_" + std::to_string(n); }
    std::vector<std::u16string> texts(int count) {
        std::vector<std::u16string> out;
        for (int n = 1; n <= count; ++n) out.push_back(quill::kestrel::skin()->string_value(page(n) + "/@text"));
        return out;
    }
    static quill::kestrel_game::gui::DialogManager::InsertDeletePageData at(int index) {
        return {kDialog, quill::kestrel::kCommonPropertyManagerId, index};
    }
    // In design mode, since the page edits below are design-mode operations. The game belongs to
    // the base fixture and therefore outlives the manager.
    SVDialogManager manager_{{}, {}, {}, {}, &game_, true};
    static constexpr const char* kDialog = "root/dialogs/texts";
};

// Inserting at index 1 makes the new page page_2: T2 moves to page_3, T3 to page_4, and the freed
// key gets the placeholder "text".
TEST_F(SVDialogPageTextsTest, InsertingAPageGivesItThePlaceholderAndMovesTheLaterTextsUp) {
    manager_.insert_page(at(1));
    EXPECT_EQ(property(kDialog, "pages_count"), "4");
    EXPECT_EQ(texts(4), (std::vector<std::u16string>{u"T1", u"text", u"T2", u"T3"}));
}

// Deleting index 1 removes T2 and moves T3 from page_3 to page_2. The old page_3 key must go as
// well, or a page added later would show a stale text.
TEST_F(SVDialogPageTextsTest, DeletingAPageMovesTheLaterTextsDownAndDropsTheLast) {
    manager_.delete_page(at(1));
    EXPECT_EQ(property(kDialog, "pages_count"), "2");
    EXPECT_EQ(texts(2), (std::vector<std::u16string>{u"T1", u"T3"}));
    EXPECT_FALSE(quill::kestrel::skin()->string_value_exists(page(3) + "/@text"));

    manager_.delete_page(at(0));
    // The call before this one removes T1 and leaves T3 as the only page. This one is refused, so
    // the count stays at 1 and the text is kept.
    manager_.delete_page(at(0));
    EXPECT_EQ(property(kDialog, "pages_count"), "1") << "the only page stays";
    EXPECT_EQ(texts(1), std::vector<std::u16string>{u"T3"});
}

}  // namespace
}  // namespace sun_vale

// The tutorial manager in the running application: tutorials started once per key and queued
// per screen, completion moving a page on, the pause of the top screen's tutorial, start actions,
// the points tutorials aim at, and the saved state.
#include "farm/dialogs/sv_tutorial_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "farm/app/farm_app_fixture.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/game_fixtures.h"
#include "farm/screens/sv_basic_screen.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

using Point = sun_vale::SVTutorialManager::Point;

// The name is the key under which the tutorial manager keeps the dialogs of a screen, so two
// screens with different names have separate queues.
class NamedTutorialScreen : public sun_vale::SVBasicScreen {
public:
    NamedTutorialScreen(quill::kestrel::ScreenSystem& system, const std::string& name)
        : SVBasicScreen(system, "", name) {}
};

class TutorialManagerTest : public farm_app_test::FarmAppTest {
protected:
    // The order matters: the "tutorial" manager has to exist before tutorial_pages() writes into
    // it, and the page counts have to be set before a test starts a tutorial.
    TutorialManagerTest() {
        // The application's documents: the common one as its start-up would make it.
        quill::kestrel::PropertyManagers& managers = *quill::kestrel::property_managers();
        // The common manager may already be there, so it is made only when the lookup finds none.
        if (!managers.find_manager(quill::kestrel::kCommonPropertyManagerId))
            managers.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        managers.create_manager("tutorial", "");
        log_in(u"Ann");
        session().new_or_continue("champing");
        step();
        // A one-page tutorial ends with its first completion. "third" has two pages, so a
        // completion can be seen moving it from page 0 to page 1.
        tutorial_pages("first", 1);
        tutorial_pages("second", 1);
        tutorial_pages("third", 2);
    }
    // The game is dropped first, while the tutorial documents still exist. Erasing the manager
    // lets the next test's constructor create it afresh.
    ~TutorialManagerTest() override {
        session().saved_games()->drop_game();
        quill::kestrel::property_managers()->erase("tutorial");
    }

    static void set_value(const std::string& node, const std::string& key, const std::string& value,
                          const char* manager_id) {
        quill::kestrel::KestrelPropertyHolder holder(node, manager_id);
        // The returned value is not used. Reading with a default is done for the property it
        // leaves on the node, which the next line dereferences without a check; that line then
        // also overwrites a value set earlier.
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    static void tutorial_pages(const std::string& name, int pages) {
        set_value("root/tutorials/" + name, "pages_count", std::to_string(pages), "tutorial");
    }
    sun_vale::SVTutorialManager& tutorials() { return game()->tutorial_manager(); }
    // The dialog path and page index on the top screen, "none" without a dialog.
    std::string showing() {
        // Fetched anew on each call, because dialog_manager() answers for whichever screen is on
        // top at that moment. Page indexes count from 0.
        const auto& control = tutorials().dialog_manager()->dialog_control();
        if (!control) return "none";
        return control->dialog_path() + " " + std::to_string(control->page_index());
    }
    // The stack gets the address of the caller's screen, so a test must pop the screen before that
    // local goes out of scope.
    void push(NamedTutorialScreen& screen) {
        system().push_screen(&screen);
        step();
    }
    void pop() {
        system().pop_screen();
        step();
    }

    game_test::RecordingViews views;
};

TEST_F(TutorialManagerTest, TutorialsStartOncePerKeyAndRunOneAfterTheOther) {
    // Starting only queues; nothing shows before the update below. The repeated "first" is
    // ignored, so the queue holds "first" and "second".
    game()->start_tutorial("first");
    game()->start_tutorial("first");
    game()->start_tutorial("second");
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/first 0");
    EXPECT_EQ(tutorials().current_tutorial(), "first");
    EXPECT_TRUE(tutorials().have_tutorials()) << "second waits";

    // "second" is still waiting, so completing it must not touch the page of "first".
    game()->compleate_tutorial("second");
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/first 0") << "not the dialog that shows";
    // Completion is only noted here. The next update leaves page 0 of "first", finds no further
    // page, ends the dialog and begins "second" within the same call.
    game()->compleate_tutorial("first");
    EXPECT_EQ(showing(), "root/tutorials/first 0") << "moves at the next update";
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/second 0") << "the last page ended the first; the second began";
    // Asks about waiting tutorials, not the running one: "second" is on screen and the answer is
    // still false.
    EXPECT_FALSE(tutorials().have_tutorials()) << "first was started once only";

    // The forced start queues "first" although its key has already been used.
    game()->start_tutorial_force("first");
    EXPECT_TRUE(tutorials().have_tutorials());
    EXPECT_EQ(tutorials().tutorial_position("root/tutorials/first"), Point(0, 0));
}

TEST_F(TutorialManagerTest, ACompletionMovesOnePageAndLeavesTheTutorialWithoutACurrentName) {
    game()->start_tutorial("third");
    tutorials().update(0.01f);
    // Moves from page 0 to page 1 at the update and clears the current name, so the second call
    // below has no tutorial to complete and page 1 stays.
    game()->complete_current_tutorial();
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/third 1");
    EXPECT_EQ(tutorials().current_tutorial(), "");
    game()->complete_current_tutorial();
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/third 1") << "the later pages end by their own rules";
}

TEST_F(TutorialManagerTest, ATutorialWaitsForItsScreenAndItsDialogHidesUnderAnother) {
    NamedTutorialScreen farm_screen(system(), "farm_screen");
    NamedTutorialScreen shop_screen(system(), "shop_screen");
    push(farm_screen);
    // The farm screen is on top at this moment, and that decides whose queue gets the tutorial,
    // whatever is pushed before the next update.
    game()->start_tutorial("first");
    push(shop_screen);
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "none") << "queued for the farm screen";
    EXPECT_FALSE(tutorials().pauses_game()) << "the shop screen's new manager shows nothing";
    pop();
    tutorials().update(0.01f);
    EXPECT_EQ(showing(), "root/tutorials/first 0");
    // A copy is kept because dialog_manager() answers for the shop screen once that is pushed, and
    // the farm dialog would be out of reach.
    const auto control = tutorials().dialog_manager()->dialog_control();
    EXPECT_EQ(control->parent(), &farm_screen.control());
    EXPECT_TRUE(control->is_visible());

    // The pause belongs to the farm screen's tutorial. It does not count while the shop is on top
    // and is in force again after the pop, without a second call to pause().
    game()->pause();
    EXPECT_TRUE(game()->is_paused());
    push(shop_screen);
    tutorials().update(0.01f);
    EXPECT_FALSE(control->is_visible()) << "hidden while another screen is on top";
    EXPECT_FALSE(game()->is_paused());
    pop();
    tutorials().update(0.01f);
    EXPECT_TRUE(control->is_visible());
    EXPECT_TRUE(game()->is_paused());
    game()->unpause();
    EXPECT_FALSE(game()->is_paused());
    // Takes the farm screen off the stack before the local object is destroyed.
    pop();
}

TEST_F(TutorialManagerTest, StartActionsRunAtOnceOrLaterWhenTheirConditionsHold) {
    // A trailing number in the action's name becomes its location: "set_mark_1" is sent as
    // "set_mark" with "location_1". The list is read from the common manager, while the delay
    // below is set in the tutorial one.
    set_value("root/tutorials/first/start_actions", "actions", "set_mark_1; set_mark_2; unknown",
              "common_property_manager_id");
    // The delay keeps "set_mark_2" out of the first update's messages; it waits in
    // delayed_actions() instead.
    set_value("root/tutorials/first/start_actions/set_mark_2", "action_delay", "2", "tutorial");
    std::vector<std::string> sent;
    // Declared after the vector its listener captures by reference, so the connections are gone
    // before the vector is.
    quill::kestrel_game::logic::ActionConnections connections(&game()->action_dispatcher());
    connections.connect(quill::kestrel_game::logic::action_names::custom_action,
                        [&sent](const quill::kestrel_game::logic::BaseAction& message) {
                            // The cast is unchecked: it relies on the messages sent under
                            // custom_action being ActionMessage objects, like the one dispatched
                            // at the end of this test.
                            const auto& action =
                                static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action;
                            // Actions without a location are passed over, so the comparison below
                            // sees nothing but the marks.
                            const auto location = action.params().find("location");
                            if (location != action.params().end())
                                sent.push_back(action.name() + " " + location->second);
                        });
    game()->start_tutorial("first", Point(7, 8));
    tutorials().update(0.01f);
    EXPECT_EQ(sent, (std::vector<std::string>{"set_mark location_1"})) << "a name no action has is dropped";
    ASSERT_EQ(game()->delayed_actions().size(), 1u);
    EXPECT_EQ(tutorials().tutorial_position("root/tutorials/first"), Point(7, 8));

    // The action "start_tutorial" passes no point.
    quill::kestrel_game::logic::Action start("start_tutorial");
    start.set_param("name", "second");
    game()->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(start));
    // The key counts as used as soon as the tutorial is started, before any update has shown its
    // dialog.
    EXPECT_TRUE(game()->have_tutorial_key("second"));
    EXPECT_EQ(tutorials().tutorial_position("root/tutorials/second"), Point(0, 0));
}

TEST_F(TutorialManagerTest, SavingKeepsEveryRunningDialogAndTheFileLeavesTheBouquetsScreenOut) {
    NamedTutorialScreen farm_screen(system(), "farm_screen");
    NamedTutorialScreen bouquets(system(), "bouquets_screen");
    push(farm_screen);
    game()->start_tutorial("third");
    tutorials().update(0.01f);
    // Brings "third" to page 1, so that the loaded game can be told apart from one that starts the
    // dialog again at page 0.
    game()->complete_current_tutorial();
    tutorials().update(0.01f);
    ASSERT_EQ(showing(), "root/tutorials/third 1");
    push(bouquets);
    game()->start_tutorial("second");
    tutorials().update(0.01f);
    ASSERT_EQ(showing(), "root/tutorials/second 0");
    game()->pause();

    std::stringbuf buffer;
    {
        // The inner scope ends the output stream before the buffer is read back.
        quill::io::OStream out(&buffer);
        tutorials().write(out);
    }
    EXPECT_EQ(showing(), "root/tutorials/second 0") << "the live dialog goes on";

    sun_vale::Game loaded("champing");
    {
        quill::io::IStream in(&buffer);
        loaded.tutorial_manager().read(in);
    }
    const auto& managers = loaded.tutorial_manager().dialog_managers();
    // The bouquets screen had a running dialog when the game was written, so its absence is a
    // choice of the saving and not an empty queue.
    EXPECT_EQ(managers.count("bouquets_screen"), 0u);
    ASSERT_EQ(managers.count("farm_screen"), 1u);
    // The loaded game has its dialog manager by screen name alone, without such a screen being
    // pushed for it; it is updated directly before its control is looked at.
    managers.at("farm_screen")->update(0.01f);
    ASSERT_TRUE(managers.at("farm_screen")->dialog_control());
    EXPECT_EQ(managers.at("farm_screen")->dialog_control()->page_index(), 1) << "on the page it reached";
    EXPECT_EQ(loaded.tutorial_manager().tutorial_position("root/tutorials/second"), Point(0, 0));
    // Two pops, for the bouquets and the farm screen, while both locals still exist.
    pop();
    pop();
}

TEST_F(TutorialManagerTest, PausingNeedsARunningTutorialOnTheTopScreen) {
    sun_vale::Game without_screens("champing");
    // The find function reports a missing manager as null instead of making one, and is_paused()
    // has to cope with that.
    EXPECT_FALSE(without_screens.tutorial_manager().find_dialog_manager()) << "nothing made yet";
    EXPECT_FALSE(without_screens.is_paused());
    // Without a running tutorial the request has no effect.
    game()->pause();
    EXPECT_FALSE(game()->is_paused()) << "no current tutorial";
    game()->start_tutorial("first");
    // The game's own update reaches the tutorial manager, so "first" becomes current and the same
    // pause() now works.
    game()->update(0.01f);
    game()->pause();
    EXPECT_TRUE(game()->is_paused());
}

}  // namespace

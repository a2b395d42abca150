// The town driven as a player meets it, on recorded input (tests/data/townflow): the quest
// holders with the large figure, a holder's click opening the select-quest screen, the chosen
// quest's dialog (a page that ends by itself), a hidden item and its reward, the farm shop and
// back. The state after each
// change of the screen stack is compared with the checked-in dump; SUNVALE_UPDATE_SCENARIOS=1
// writes it instead. Buttons without pictures are pressed by the test at the update the script
// names in its comments; the holder, the hidden item, the dialog and the keys come as input.
#include <gtest/gtest.h>

#include <sstream>

#include "../../base/visuals/visuals_fixtures.h"
#include "../screen_flow_fixture.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/left_buttons_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/quest_dialog_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/screens/travel/select_quest_screen.h"
#include "farm/screens/travel/town_quest_holders.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/towns/hidden_item.h"
#include "farm/towns/simple_town.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/events.h"

namespace farm_screens_test {
namespace {

// The document's name and the node inside it that holds the quests; quest() below joins the two,
// so tests name nodes relative to this list.
constexpr char kFlowQuests[] = "quests_location_1";
constexpr char kFlowQuestList[] = "root/quests/location_1/quests";

// Two quests on the farmer, each with a task that cannot be completed ("t1" waits for the mark
// "ready"); one on the baker without a task. The farmer's first quest opens a one-page dialog.
class TownFlowTest : public ScreenFlowTest {
protected:
    // Everything a town reads is written here before any town exists: quests first, then the
    // holders with their pictures, then the hidden item, and last the game's move from the farm to
    // the town. A test can still add or replace nodes until it calls open_town().
    TownFlowTest() {
        documents_.create_manager(kFlowQuests, "");
        documents_.create_manager("hidden_items_location_1", "");
        const std::string list = kFlowQuestList;
        quest("", "quests", "q1; q2; b1");
        // The first letter picks the holder: "b1" goes to the baker, "q1" and "q2" to main_farmer.
        // The holder is attached by an action of the quest itself, so its name sits under that
        // action's node and not under the quest.
        for (const char* name : {"q1", "q2", "b1"}) {
            const std::string holder = name[0] == 'b' ? "baker" : "main_farmer";
            quest(name, "enabled_at_start", "true");
            quest(std::string(name) + "/actions", "actions", "reg_quest_on_holder");
            quest(std::string(name) + "/actions/reg_quest_on_holder", "holder_name", holder);
        }
        // "q1" gets task "t1" and "q2" gets "t2", both waiting for the same mark. One
        // set_mark("ready") therefore makes both of the farmer's tasks ready at once.
        for (const char* name : {"q1", "q2"}) {
            const std::string task = std::string(name) == "q1" ? "t1" : "t2";
            quest(std::string(name) + "/activate_actions", "actions", "start_task");
            quest(std::string(name) + "/activate_actions/start_task", "name", task);
            quest(std::string(name) + "/tasks/" + task + "/conditions", "conditions", "have_marks");
            quest(std::string(name) + "/tasks/" + task + "/conditions/have_marks", "marks", "ready");
        }
        // Gives the nested path "q2/s1", which the caption test looks up.
        quest("q2/sub_quests", "sub_quests", "s1");
        // No duration is given for this page, unlike that of "hello", so this dialog stays open
        // until something else removes it.
        quest("q1/dialogs/wait", "pages_count", "1");
        // Selecting q1 starts "hello"; the quests without select_actions open no dialog when they
        // are selected.
        quest("q1/select_actions", "actions", "start_dialog");
        quest("q1/select_actions/start_dialog", "name", "hello");
        quest("q1/dialogs/hello", "pages_count", "1");
        // The page ends by itself: the dialog never waits for the player.
        quest("q1/dialogs/hello/page_1", "duration", "0.5");
        for (const char* holder : {"main_farmer", "baker"}) {
            const std::string node = std::string("root/locations/location_1/quest_holders/") + holder;
            set(node, "image", holder);
            set(node, "position", holder[0] == 'b' ? "600; 320" : "300; 300");
            picture(std::string("data/game/towns/quests/small_talkers/location_1/") + holder, 64, 96);
        }
        // One hidden item, "ring", with its place and size. The picture registered below has the
        // same 24 by 24 size, and the recorded click has to land inside that square.
        scratch_.put("data/game/towns/hidden_items/location_1/layer_positions.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                     "<ring position=\"100; 600\" dimensions=\"24; 24\"/></root>\n");
        picture("data/game/towns/hidden_items/location_1/ring", 24, 24);
        game->leave_farm();
        game->enter_town();
        game->enable_farm(kLocation);
        // With this flag set, a town that becomes active queues a loading screen, which would then
        // lie over the town in every test here.
        game->set_location_changed(false);
        // The map clears it before it lets the player into a town.
        game->clear_new_location_opened();
    }
    // The screen stack holds a bare pointer to the town, so the stack is emptied and a step run to
    // carry that out before the town is destroyed. The documents go after the town that was built
    // on them, in the reverse order of their creation.
    ~TownFlowTest() override {
        system().pop_all_screens();
        step();
        town_.reset();
        // The pictures know the application: they go before it.
        sun_vale::SVResourceManager::release_instance();
        sun_vale::thread_resources::release_instance();
        threaded_.manager.reset();
        threaded_.loader->pictures.clear();
        documents_.erase("hidden_items_location_1");
        documents_.erase(kFlowQuests);
    }

    // Writes one property of a quest node. An empty node means the list itself, as for the
    // "quests" key; "q1/tasks/t1/conditions" becomes
    // "root/quests/location_1/quests/q1/tasks/t1/conditions".
    static void quest(const std::string& node, const std::string& key, const std::string& value) {
        farm_test::set_node_property(
            kFlowQuests, node.empty() ? kFlowQuestList : std::string(kFlowQuestList) + "/" + node, key, value);
    }
    // Registers a plain one-coloured picture under the key, both in the loader's set of existing
    // names and in its map of pictures; the two entries have to stay together.
    void picture(const std::string& key, int width, int height) {
        threaded_.loader->existing.insert(key);
        threaded_.loader->pictures[key] = farm_test::plain_image(width, height, 0xFF806040);
    }
    // Builds a new town from the documents as they are now and shows it. Called again, it destroys
    // the previous town, so the caller must first have popped that one and run a step. The push
    // takes effect only in the steps that follow.
    void open_town() {
        town_ = std::make_unique<sun_vale::TownScreen>(
            *session, [] {}, [] {});
        system().push_screen(town_.get());
        step(2);
    }
    // Gives for example "holders main_farmer baker, large baker", with "none" when no holder has
    // the large figure. Tests compare this text directly and the dump contains it, so a change of
    // wording changes both.
    std::string holders_state() {
        std::string line = "holders";
        for (const auto& holder : town_->holders()) line += " " + holder->holder_name();
        line += ", large " + (town_->large_holder() ? town_->large_holder()->holder_name() : std::string("none"));
        return line;
    }
    // One line of the dump: the update, the names on the stack, the holders, the items found and
    // the money. An empty place on the stack prints as "-", and a town that is not a SimpleTown
    // counts no found items.
    std::string state(int update) {
        std::ostringstream line;
        line << update << ":";
        for (const auto* screen : system().stack()) line << " " << (screen ? screen->name() : std::string("-"));
        auto* simple = dynamic_cast<sun_vale::SimpleTown*>(town_->town());
        int found = 0;
        if (simple)
            for (const auto& item : simple->hidden_items().items()) found += item->found();
        line << " | " << holders_state() << ", found " << found << ", money " << game->money() << "\n";
        return line.str();
    }

    // Owned here and not by the screen stack, which only points at it.
    std::unique_ptr<sun_vale::TownScreen> town_;
};

// The town's hint after ten seconds without a click: "To the farm" while nobody waits to take a
// task (the baker only has something to say), the farmer's figure once his task can be handed in.
TEST_F(TownFlowTest, TheHintPointsAtThePersonWaitingToTakeATaskBeforeTheFarm) {
    open_town();
    sun_vale::SVTutorialManager& tutorials = game->tutorial_manager();
    // Winds the timer down instead of waiting out the ten seconds. The step counts in these tests
    // fit a step of about 0.01 s, so ten steps (0.1 s) run past 0.055 s.
    town_->set_hint_timer(0.055f);
    step(10);
    EXPECT_TRUE(game->have_tutorial_key("go_to_farm_tutor"));
    EXPECT_FALSE(game->have_tutorial_key(sun_vale::TownScreen::kHandInHint));
    while (tutorials.have_tutorials()) tutorials.pop_tutorial();

    game->set_mark("ready");
    town_->refresh();
    step(2);
    ASSERT_NE(town_->large_holder(), nullptr);
    // The timer starts again after each hint, so it has to be wound down a second time.
    town_->set_hint_timer(0.055f);
    step(10);
    EXPECT_TRUE(game->have_tutorial_key(sun_vale::TownScreen::kHandInHint));
    const auto& figure = *town_->large_holder();
    const auto at = figure.absolute_position();
    // The expected point lies three quarters across the figure and a sixth of the way down: for a
    // figure of 64 by 96 that is 48 to the right and 16 down from its corner.
    EXPECT_EQ(
        tutorials.tutorial_position(sun_vale::SVTutorialManager::tutorial_path(sun_vale::TownScreen::kHandInHint)),
        sun_vale::SVTutorialManager::Point(at.x + figure.dimensions().width * 3 / 4,
                                           at.y + figure.dimensions().height / 6))
        << "the balloon points at the farmer's large figure";
}

// The baker stands last in the list of holders and yet loses to the farmer once both qualify. The
// choice goes by name, "main_farmer" sorting after "baker", and not by place in the list.
TEST_F(TownFlowTest, TheLaterQualifyingHolderGetsTheLargeFigure) {
    open_town();
    EXPECT_EQ(holders_state(), "holders main_farmer baker, large baker")
        << "the baker's quest has no task: he has something to say";
    game->set_mark("ready");
    town_->refresh();
    step(2);
    EXPECT_EQ(holders_state(), "holders main_farmer baker, large main_farmer")
        << "with the farmer's task ready both qualify; the later name wins";
}

// A quest that opens the farm as it becomes active, on the town's first showing: the farm-shop
// button is enabled at once, not only when the town comes back on top.
TEST_F(TownFlowTest, AQuestThatEnablesTheFarmOnArrivalEnablesTheFarmShopButton) {
    // Takes back the enable_farm() of the fixture, so that only the quest's action can open the
    // farm.
    game->disable_farm(kLocation);
    // The list is read as it changes: its entries go first.
    quest("q1/activate_actions/enable_farm", "name", kLocation);
    // Replaces the fixture's value, so start_task has to be repeated or q1 would lose its task.
    quest("q1/activate_actions", "actions", "start_task; enable_farm");
    open_town();
    // Had the quest not become active, its actions would not have run and the checks below would
    // say nothing about the button.
    ASSERT_EQ(town_->town()->quest_manager()->quest_by_path("q1")->status(),
              quill::kestrel::properties_quests::QuestStatus::active);
    EXPECT_TRUE(game->is_farm_enabled(kLocation));
    EXPECT_TRUE(town_->farm_shop_button().is_enabled());
}

TEST_F(TownFlowTest, AHolderWithOneQuestSelectsItAndOneWithUnreadyTasksOffersTheChoice) {
    open_town();
    // The baker has only b1, which has no select_actions, so the town stays on top after the
    // selection.
    town_->on_quest_holder_clicked("baker");
    step(2);
    EXPECT_EQ(top_name(), "town_screen") << "one quest: selected at once";
    town_->on_quest_holder_clicked("main_farmer");
    step(2);
    EXPECT_EQ(top_name(), "select_quest_screen");
    ASSERT_NE(town_->select_quest_screen(), nullptr);
    EXPECT_EQ(town_->select_quest_screen()->quest_paths(), (std::vector<std::string>{"q1", "q2"}));
}

TEST_F(TownFlowTest, CancellingTheChoiceSelectsNothingAndASubQuestShowsItsTopQuestsHeader) {
    open_town();
    town_->on_quest_holder_clicked("main_farmer");
    step(2);
    ASSERT_EQ(top_name(), "select_quest_screen");
    // Leaves the choice without choose(), so q1's "hello" dialog must not start.
    town_->select_quest_screen()->on_escape();
    step(60);
    EXPECT_EQ(top_name(), "town_screen") << "no dialog: nothing was selected";
    EXPECT_EQ(on_stack<sun_vale::QuestDialogScreen>(), 0);

    auto* manager = town_->town()->quest_manager().get();
    ASSERT_NE(manager->quest_by_path("q2/s1"), nullptr);
    // The key is made from the first part of the path: "q2/s1" gives q2's header, while q1 below
    // gives its own. The "quests" level of the document's node path is not part of the key.
    EXPECT_EQ(sun_vale::SelectQuestScreen::caption_key(*manager->quest_by_path("q2/s1"), "location_1"),
              "root/quests/location_1/q2/@quest_header");
    EXPECT_EQ(sun_vale::SelectQuestScreen::caption_key(*manager->quest_by_path("q1"), "location_1"),
              "root/quests/location_1/q1/@quest_header");
}

TEST_F(TownFlowTest, ADialogWaitsWhileCoveredShowsItsHelpAfterFiveSecondsAndEscapeNeverCloses) {
    open_town();
    auto dialog = boost::make_shared<sun_vale::QuestDialogScreen>(
        system(), std::string(kFlowQuestList) + "/q1/dialogs/wait", *game, "q1");
    PlainFarmScreen cover(app.get());
    // Both screens are pushed before any step runs, so the dialog is already covered when it first
    // gets time and never has a moment on top.
    system().push_modal_screen(dialog.get());
    system().push_modal_screen(&cover);
    step(3);
    EXPECT_FALSE(dialog->dialog_manager().dialog_control()) << "queued while covered: it waits";
    system().pop_screen();
    step(3);
    ASSERT_TRUE(dialog->dialog_manager().dialog_control());
    EXPECT_TRUE(dialog->waiting());

    // About 403 steps since the cover went, roughly 4 s, are too few for the help; the next 110
    // bring it to about 5.1 s, just past the limit.
    step(400);
    EXPECT_FALSE(dialog->help_line().is_visible()) << "not before five seconds";
    step(110);
    EXPECT_TRUE(dialog->help_line().is_visible());
    system().push_modal_screen(&cover);
    step(3);
    EXPECT_FLOAT_EQ(dialog->help_countdown(), sun_vale::QuestDialogScreen::kHelpSeconds) << "restarted when covered";
    system().pop_screen();
    step(3);

    quill::kestrel::Input input;
    quill::kestrel::KeyPressEvent escape(input, quill::kestrel::KeyEvent::kEscape, 0);
    quill::kestrel::KeyPressEvent restart(input, sun_vale::QuestDialogScreen::kRestartKey, 0);
    sun_vale::QuestDialogScreen::InputHolder holder(*dialog);
    // The holder swallows Escape although the dialog does not close on it; the restart key is let
    // through because restarts are off.
    EXPECT_TRUE(holder.consumes_event(escape));
    EXPECT_FALSE(holder.consumes_event(restart)) << "restarts are off";
    dialog->on_escape();
    step(40);
    EXPECT_EQ(top_name(), "dialog_quest_screen") << "Escape never closes a quest dialog";
    // The dialog and the cover are locals that end before the fixture's destructor runs. The stack
    // has to let go of them here, and the steps carry out the pop.
    system().pop_screen();
    step(2);
}

// Page 1 is plain, and page 2 has two buttons of which only button.1 applies itself. Its action
// sets the mark "answered", which shows whether the answer was given.
TEST_F(TownFlowTest, SkipModeAnswersADialogWithOneAutomaticAnswerAtOnceAndOffLeavesItToThePlayer) {
    const std::string ask = "q1/dialogs/ask";
    quest(ask, "pages_count", "2");
    quest(ask + "/page_2", "spots", "buttons_baloon");
    quest(ask + "/page_2/buttons_baloon", "button_count", "2");
    quest(ask + "/page_2/buttons_baloon/buttons/button.1", "auto_apply", "true");
    quest(ask + "/page_2/buttons_baloon/buttons/button.1/actions", "actions", "set_mark");
    quest(ask + "/page_2/buttons_baloon/buttons/button.1/actions/set_mark", "name", "answered");
    // The order matters: the second pass writes "false" into the document and nothing here turns
    // the mode on again.
    for (const bool skip_mode : {true, false}) {
        // The first pass leaves the mark set, which would make the second one fail.
        game->reset_mark("answered");
        // On by default; the sample content turns it off.
        if (!skip_mode) set("root/common/dialogs/skip_dialog_mode", "skip_dialog_mode", "false");
        open_town();
        auto dialog = boost::make_shared<sun_vale::QuestDialogScreen>(system(), std::string(kFlowQuestList) + "/" + ask,
                                                                      *game, "q1");
        system().push_modal_screen(dialog.get());
        step(3);
        EXPECT_EQ(game->has_mark("answered"), skip_mode) << "skip mode " << skip_mode;
        if (skip_mode) {
            step(60);
            EXPECT_EQ(top_name(), "town_screen") << "played through before it was drawn";
        } else {
            ASSERT_TRUE(dialog->dialog_manager().dialog_control());
            // Page indexes start at 0, so this is "page_1" of the document.
            EXPECT_EQ(dialog->dialog_manager().dialog_control()->page_index(), 0) << "the player reads the first page";
            EXPECT_EQ(top_name(), "dialog_quest_screen");
        }
        // Has to come before the end of the pass, where the dialog is destroyed, and before
        // open_town() replaces the town.
        system().pop_all_screens();
        step();
    }
}

TEST_F(TownFlowTest, AnAnimationPageOverTheTownHidesItAndTheFinishedDialogLeavesItsPicture) {
    for (const bool drawn_under : {false, true}) {
        quest("q1/dialogs/cover", "pages_count", "1");
        quest("q1/dialogs/cover/page_1", "spots", "sv_animation");
        quest("q1/dialogs/cover/page_1", "duration", "0.2");
        // Written before open_town() in each pass, so the new town and dialog see this pass's
        // value. "false" means the page hides what lies below, hence the opposite expectation for
        // front_page_covers_below().
        quest("q1/dialogs/cover/page_1/sv_animation", "draw_under_anim", drawn_under ? "true" : "false");
        open_town();
        auto dialog = boost::make_shared<sun_vale::QuestDialogScreen>(
            system(), std::string(kFlowQuestList) + "/q1/dialogs/cover", *game, "q1");
        system().push_modal_screen(dialog.get());
        step(3);
        ASSERT_TRUE(dialog->dialog_manager().dialog_control());
        EXPECT_EQ(dialog->front_page_covers_below(), !drawn_under);
        EXPECT_EQ(town_->control().is_visible(), drawn_under) << "drawn under: " << drawn_under;
        EXPECT_EQ(dialog->snapshot(), nullptr);
        // The page lasts 0.2 s, about 20 steps: the 3 steps above look at it while it plays, and
        // these 60 run well past its end.
        step(60);
        EXPECT_FALSE(dialog->dialog_manager().dialog_control());
        EXPECT_NE(dialog->snapshot(), nullptr) << "the last frame of the finished dialog";
        EXPECT_EQ(top_name(), "town_screen");
        EXPECT_TRUE(town_->control().is_visible());
        system().pop_all_screens();
        step();
    }
}

// A page that pays a reward shows the game's panel over it, its figures only (no button to
// press there); the next page gives the panel back to the town.
TEST_F(TownFlowTest, APayingPageShowsThePurseAndTheLevelsOverItThenGivesThemBack) {
    // Only page 1 has the result spot, and each page lasts 0.3 s. After 3 steps the first page is
    // showing; after 40 more, about 0.43 s, the second is, which would end at about 0.6 s. Other
    // durations need other step counts.
    quest("q1/dialogs/pay", "pages_count", "2");
    quest("q1/dialogs/pay/page_1", "spots", "sv_quest_result_spot");
    quest("q1/dialogs/pay/page_1", "duration", "0.3");
    quest("q1/dialogs/pay/page_2", "duration", "0.3");
    open_town();
    auto* panel = dynamic_cast<sun_vale::ItemStatControl*>(game->item_stat_control().get());
    ASSERT_NE(panel, nullptr);
    // The starting point: the panel belongs to the town. It is the same panel throughout, and only
    // its parent changes.
    ASSERT_EQ(panel->parent(), &town_->control());
    auto dialog = boost::make_shared<sun_vale::QuestDialogScreen>(
        system(), std::string(kFlowQuestList) + "/q1/dialogs/pay", *game, "q1");
    system().push_modal_screen(dialog.get());
    step(3);
    ASSERT_TRUE(dialog->front_page_pays());
    EXPECT_EQ(panel->parent(), &dialog->control());
    EXPECT_TRUE(panel->is_visible());
    EXPECT_TRUE(panel->figures_only());
    EXPECT_FALSE(panel->left_buttons().is_visible()) << "no button over the page";
    step(40);
    ASSERT_TRUE(dialog->dialog_manager().dialog_control());
    EXPECT_FALSE(dialog->front_page_pays());
    EXPECT_EQ(panel->parent(), &town_->control()) << "back in the town for the next page";
    EXPECT_FALSE(panel->figures_only());
    system().pop_all_screens();
    step();
}

// The recorded input and the presses below share one count of updates, so a change in how long a
// screen or dialog takes can move a press to the wrong moment. The dump then differs from the
// checked-in one.
TEST_F(TownFlowTest, HolderDialogSelectQuestHiddenItemAndTheFarmShop) {
    const Script script = flow_script("town_flow");
    open_town();

    std::string dump;
    play(
        script,
        [&](int update) {
            // Only updates that change the stack are written, so a found item or changed money
            // shows up in the line of the next change.
            if (stack_changed()) dump += state(update);
        },
        {},
        // The presses of the buttons drawn without pictures.
        [this](int update) {
            // Choice 0 is q1, the first of the farmer's two quests, and selecting it starts
            // "hello". The checks for a missing screen here and at 250 let a broken flow end in a
            // differing dump instead of a crash.
            if (update == 40 && town_->select_quest_screen()) town_->select_quest_screen()->choose(0);
            if (update == 200) town_->on_farm_shop_button();
            if (update == 250 && town_->farm_shop_screen()) town_->farm_shop_screen()->leave_to_town();
        });
    // Always adds a last line, so what happened after the last change of the stack is compared
    // too.
    dump += state(script.updates);
    expect_flow_dump("town_flow", dump);
}

}  // namespace
}  // namespace farm_screens_test

// The running game's places and frame step: locations, delayed actions, mini-game names,
// hidden-object cursors and tutorials.
#include <gtest/gtest.h>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/hidden_scene_game.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/property_managers.h"

namespace {

using GameLocationsTest = game_test::GameTest;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionId;
using quill::kestrel_game::logic::ActionMessage;
using quill::kestrel_game::logic::BaseAction;

// The game stands at location_1 from the start, so the first set_location names the place it is
// already in: the farm, town and shop flags are cleared, but no change is raised. Money is read
// per location, so after the move to location_2, where nothing was ever set, money() gives 0.
TEST_F(GameLocationsTest, SettingTheCurrentLocationAgainOnlyClearsWhereThePlayerIs) {
    auto game = new_game("champing");
    game->set_money(7);
    game->enter_farm();
    game->enter_town();
    game->set_in_shop(true);
    // Lowered by hand so that the check below sees what the next set_location does and not a flag
    // left from earlier steps.
    game->set_location_changed(false);
    game->set_location("location_1");
    EXPECT_FALSE(game->location().in_farm);
    EXPECT_FALSE(game->location().in_town);
    EXPECT_FALSE(game->location().in_shop);
    EXPECT_FALSE(game->location_changed());
    EXPECT_EQ(game->money(), 7) << "the money entry stays";

    game->set_location("location_2");
    EXPECT_TRUE(game->location_changed());
    EXPECT_EQ(game->money(), 0);
}

TEST_F(GameLocationsTest, LeavingALocationQueuesItsResourcesAtLevelFour) {
    auto game = new_game("champing");
    threaded_.loader->existing.insert("data/fields/location_1");
    // The image is registered under the name location_1, and that name ties it to the place being
    // left. The loader has to know the file and the worker has to run first, so that there is
    // something loaded when the player leaves.
    sun_vale::SVResourceManager::instance().get_image("location_1", "data/fields/location_1");
    threaded_.run_worker();
    // Empties the queue of whatever the load itself asked for, so the later texts hold just what
    // set_location queued.
    threaded_.take_requests();
    game->set_location("location_1");
    EXPECT_EQ(threaded_.take_requests(), "") << "the same place";
    game->set_location("location_2");
    const std::string queued = threaded_.take_requests();
    // The space after the path ends it, so a longer path such as data/fields/location_10 would not
    // pass as a match.
    EXPECT_NE(queued.find("data/fields/location_1 "), std::string::npos) << queued;
    // A request ends in its level and a line break, so the last three characters show the level of
    // the last request in the queue.
    EXPECT_EQ(queued.substr(queued.size() - 3), " 4\n") << queued;
}

TEST_F(GameLocationsTest, DisablingAnotherLocationsTownLeavesThePlayerInTown) {
    auto game = new_game("champing");
    game->enable_town("location_1");
    game->enable_town("location_2");
    game->enter_town();
    // The player stands in the town of location_1. Closing location_2 must compare the name with
    // the current place before it touches the player's flag; closing location_1 then does take the
    // player out.
    game->disable_town("location_2");
    EXPECT_TRUE(game->location().in_town);
    game->disable_town("location_1");
    EXPECT_FALSE(game->location().in_town);
    EXPECT_FALSE(game->is_town_enabled("location_1"));
}

TEST_F(GameLocationsTest, DelayedActionsFireOnceTheirDelayHasPassed) {
    auto game = new_game("champing");
    std::vector<std::string> fired;
    // The cast to ActionMessage holds because the delayed actions reach this handler wrapped in
    // that type; a handler for an id that sends other messages could not read them this way.
    game->action_dispatcher().connect(ActionId("custom_action"), [&fired](const BaseAction& message) {
        fired.push_back(static_cast<const ActionMessage&>(message).action.name());
    });
    game->add_delayed_action(Action("at_once"), 0.0f, ActionId("custom_action"));
    game->add_delayed_action(Action("later"), 0.5f, ActionId("custom_action"));
    // No handler is connected to this id. The action reaches nobody, yet it must still leave the
    // list, which the last check finds empty.
    game->add_delayed_action(Action("dropped"), 0.0f, ActionId("some_other_id"));
    game->update(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"at_once"}));
    // Three frames of 0.2 add up to 0.6. The delay of 0.5 is still running after 0.4, so nothing
    // new fires here, and it runs out in the third frame.
    game->update(0.2f);
    EXPECT_EQ(fired.size(), 1u);
    game->update(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"at_once", "later"}));
    EXPECT_TRUE(game->delayed_actions().empty());
}

TEST_F(GameLocationsTest, AnActionDelayedFromADelayedActionRunsInTheSameWalk) {
    auto game = new_game("champing");
    std::vector<std::string> fired;
    // The handler is connected to the game's own dispatcher, so it captures a plain pointer and
    // takes no share in owning the game.
    sun_vale::Game* raw = game.get();
    game->action_dispatcher().connect(ActionId("custom_action"), [&fired, raw](const BaseAction& message) {
        const std::string name = static_cast<const ActionMessage&>(message).action.name();
        fired.push_back(name);
        // This adds to the list while update is walking it, so the walk has to stand the list
        // growing under it. The test on the name stops the chain: "second" adds nothing, otherwise
        // a delay of 0 would keep one update busy without end.
        if (name == "first") raw->add_delayed_action(Action("second"), 0.0f, ActionId("custom_action"));
    });
    game->add_delayed_action(Action("first"), 0.0f, ActionId("custom_action"));
    game->update(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameLocationsTest, HiddenObjectCursorTextsChooseTheirCursorName) {
    struct Case {
        const char* text;
        const char* name;
    };
    // A text(...) with at least three parts gives its third part with the blanks trimmed: "text( a
    // , b , take )" gives "take", and a fourth part is ignored. With two parts the whole text
    // stays the name. "textual" shows that the bracket counts too, not just the first four
    // letters.
    const Case cases[] = {
        {"normal", "normal"},   {"text(a,b)", "text(a,b)"}, {"text( a , b , take )", "take"},
        {"text(a,b,c,d)", "c"}, {"exit", "exit"},           {"textual", "textual"},
    };
    for (const Case& c : cases) EXPECT_EQ(sun_vale::Game::hidden_cursor_name(c.text), c.name) << c.text;
}

// The prefix is compared with its case and from the first letter, so a name that merely contains
// it is refused, and so is "hidden", which is shorter than the prefix itself.
TEST_F(GameLocationsTest, OnlyNamesBeginningExactlyWithHiddenObjectAreScenes) {
    EXPECT_TRUE(sun_vale::Game::is_hidden_object_scene("hidden_object_2"));
    EXPECT_FALSE(sun_vale::Game::is_hidden_object_scene("Hidden_Object_2"));
    EXPECT_FALSE(sun_vale::Game::is_hidden_object_scene("mini_hidden_object"));
    EXPECT_FALSE(sun_vale::Game::is_hidden_object_scene("hidden"));
}

TEST_F(GameLocationsTest, HiddenObjectActionsSetMarksAndAskToLeave) {
    auto game = new_game("champing");
    Action mark("set_mark_to_sv");
    mark.set_param("mark_name", "found_key");
    game->on_hidden_game_action(ActionMessage(mark));
    // This action carries no mark_name. It must pass without disturbing the mark set just before.
    game->on_hidden_game_action(ActionMessage(Action("set_mark_to_sv")));
    EXPECT_TRUE(game->has_mark("found_key"));
    game->on_hidden_game_action(ActionMessage(Action("exit_to_sv")));
    EXPECT_TRUE(game->exit_to_farm_requested());
    // The request to leave lasts until the next update, which clears it however short the frame
    // is; code that wants to see it has to look before then.
    game->update(0.01f);
    EXPECT_FALSE(game->exit_to_farm_requested());
}

TEST_F(GameLocationsTest, ACompletedSceneRunsItsActionsWhoseConditionsHoldOnce) {
    auto game = new_game("champing");
    std::vector<std::string> fired;
    game->action_dispatcher().connect(ActionId("custom_action"), [&fired](const BaseAction& message) {
        fired.push_back(static_cast<const ActionMessage&>(message).action.name());
    });
    // The second entry asks for a mark the game lacks.
    set("root/scene_gate/have_marks", "marks", "gold");
    // A condition is itself an Action. Its parameters give the property manager, a base node and
    // the name of a node below it, so this one leads to root/scene_gate/have_marks, which asks for
    // the mark "gold".
    Action gold("gate");
    gold.set_param("conditions", "have_marks");
    gold.set_param("conditions_prop_base", "root/scene_gate");
    gold.set_param("property_manager_id", quill::kestrel::kCommonPropertyManagerId);
    auto actions = boost::make_shared<sun_vale::ConditionalActions>();
    // Each entry pairs the action to run with its condition. "always" is just a name here: it
    // carries no conditions parameter, and a condition without one holds.
    actions->push_back({Action("reward"), Action("always")});
    actions->push_back({Action("never_run"), gold});
    game->set_scene_complete_actions(actions);
    // The last argument is the finished game. It is null here, so there is no scene to count and
    // the actions must run without one.
    const quill::kestrel_game::logic::ScenarioCompleteAction complete(1.0f, nullptr, nullptr);
    game->on_hidden_game_action(complete);
    // The first completion gives up the stored actions, so this second one finds none and "reward"
    // is fired once.
    game->on_hidden_game_action(complete);
    EXPECT_EQ(fired, (std::vector<std::string>{"reward"}));
    EXPECT_FALSE(game->scene_complete_actions());
}

namespace {

// A finished hidden-object game that names itself.
class FinishedSceneGame : public quill::kestrel_game::logic::BaseGame, public sun_vale::HiddenSceneGame {
public:
    FinishedSceneGame(const std::string& name, bool skipped) : name_(name), skipped_(skipped) {}
    const std::string& name() const override { return name_; }
    bool skipped() const override { return skipped_; }
    // Empty on purpose for the check below: the player's count is found under name(), so it cannot
    // have come from here.
    std::string scene_name() const override { return std::string(); }

private:
    std::string name_;
    bool skipped_;
};

}  // namespace

TEST_F(GameLocationsTest, ACompletedSceneCountsForThePlayerUnderItsOwnNameUnlessSkipped) {
    auto game = new_game("champing");
    const struct {
        const char* name;
        bool skipped;
        bool counted;
    } cases[] = {{"hidden_object_2", false, true}, {"hidden_object_3", true, false}};
    for (const auto& c : cases) {
        // The list is empty but the pointer is not. That it is gone afterwards shows the
        // completion was handled to its end, for the skipped scene as well.
        game->set_scene_complete_actions(boost::make_shared<sun_vale::ConditionalActions>());
        const quill::kestrel_game::logic::ScenarioCompleteAction complete(
            1.0f, nullptr, boost::make_shared<FinishedSceneGame>(c.name, c.skipped));
        game->on_hidden_game_action(complete);
        EXPECT_EQ(user_->mini_game_completed(c.name), c.counted) << c.name;
        EXPECT_FALSE(game->scene_complete_actions());
    }
    game->set_scene_complete_actions(boost::make_shared<sun_vale::ConditionalActions>());
    // A plain BaseGame does not implement HiddenSceneGame, so it can give neither a name nor a
    // skipped flag. Handling has to allow for that missing interface.
    game->on_hidden_game_action(quill::kestrel_game::logic::ScenarioCompleteAction(
        1.0f, nullptr, boost::make_shared<quill::kestrel_game::logic::BaseGame>()));
    EXPECT_FALSE(game->scene_complete_actions()) << "a game without a name still runs the actions";
}

TEST_F(GameLocationsTest, TutorialsStartOncePerKeyUnlessForced) {
    auto game = new_game("champing");
    sun_vale::SVTutorialManager& tutorials = game->tutorial_manager();
    game->start_tutorial("first_product");
    // The second start with the same key is dropped, so one pop empties the queue.
    game->start_tutorial("first_product");
    EXPECT_EQ(tutorials.pop_tutorial(), "first_product");
    EXPECT_FALSE(tutorials.have_tutorials());
    // The key has been used by now, and the forced start queues it all the same.
    game->start_tutorial_force("first_product");
    EXPECT_EQ(tutorials.pop_tutorial(), "first_product");
}

TEST_F(GameLocationsTest, AChampionshipOpensItsLocationFromTheData) {
    set("root/champings/spring", "auto_start_location", "location_2");
    set("root/champings/spring", "opened_location", "location_3");
    auto game = new_game("champing");
    // An empty name is accepted and leaves the game without a championship.
    game->set_championship("");
    EXPECT_TRUE(game->championship_name().empty());
    // The data names two different places, location_2 to start in and location_3 to open, so
    // mixing up the two keys would show in the checks below.
    game->set_championship("spring");
    EXPECT_EQ(game->championship_name(), "spring");
    EXPECT_EQ(game->auto_start_location(), "location_2");
    EXPECT_TRUE(game->is_town_enabled("location_3"));
    EXPECT_TRUE(game->new_location_opened());
}

}  // namespace

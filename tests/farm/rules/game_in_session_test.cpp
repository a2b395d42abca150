// The running game inside the application's session: made and started by the store, its
// requested mini-games and scenes started from the map, and its record through the store.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/app/farm_app_fixture.h"
#include "farm/effects/controller.h"
#include "farm/field/bug_arriver.h"
#include "farm/field/farm.h"
#include "farm/pests/helper.h"
#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_fixtures.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Everything the farm's step drives while the game runs, counted.
class PausedFarmCounter : public sun_vale::Controller, public sun_vale::GameEventsListener {
public:
    void update(float seconds) override { controller_seconds += seconds; }
    void on_update(float seconds) override { event_seconds += seconds; }
    float controller_seconds = 0.0f;
    float event_seconds = 0.0f;
};

class PausedFarmHelper : public sun_vale::Helper {
public:
    void update(float seconds) override { helper_seconds += seconds; }
    float helper_seconds = 0.0f;
};

class GameInSessionTest : public farm_app_test::FarmAppTest {
protected:
    GameInSessionTest() { user_ = log_in(u"Ann"); }

    boost::shared_ptr<sun_vale::User> user_;
    game_test::RecordingViews views_;
};

TEST_F(GameInSessionTest, TheStoreStartsTheGameAndTheMapStartsItsRequests) {
    session().new_or_continue("champing");
    sun_vale::Game* running = game();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->session(), &session());
    EXPECT_TRUE(running->started());
    EXPECT_TRUE(user_->location_opened("location_1"));

    running->set_pending_mini_game("Hidden_Object_2");
    running->update(0.01f);
    EXPECT_EQ(running->pending_mini_game(), "Hidden_Object_2") << "waits while screens change";
    step();
    ASSERT_EQ(system().top_screen_name(), "global_map_screen");
    running->update(0.01f);
    running->set_pending_mini_game("hidden_object_2");
    running->update(0.01f);
    EXPECT_EQ(views_.pushed, (std::vector<std::string>{"mini_game Hidden_Object_2", "hidden_object hidden_object_2"}));
    EXPECT_EQ(running->current_hidden_scene(), "hidden_object_2");
    EXPECT_TRUE(running->pending_mini_game().empty());
}

// A game saved inside a scene of the town goes on there: the scene is asked for by the same
// focus of the map that pushes the town, so the town never shows a frame of its own first.
TEST_F(GameInSessionTest, AGameLoadedInsideASceneAsksForItWithTheTown) {
    session().new_or_continue("champing");
    game()->enter_town();
    game()->set_pending_mini_game("hidden_object_2");
    step();
    EXPECT_EQ(views_.pushed, std::vector<std::string>{"hidden_object hidden_object_2"});
    EXPECT_EQ(game()->current_hidden_scene(), "hidden_object_2");
    const auto pending = system().pending_stack();
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [](const quill::screens::Screen* screen) {
        return screen->name() == "town_screen";
    })) << "the town is still to come";
}

TEST_F(GameInSessionTest, AGameSavedAndLoadedThroughTheStoreKeepsItsPlace) {
    session().new_or_continue("adventure");
    game()->set_location("location_2");
    ASSERT_TRUE(session().saved_games()->autosave());
    session().saved_games()->drop_game();
    ASSERT_TRUE(session().saved_games()->load_autosave("adventure"));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->current_location(), "location_2");
    EXPECT_EQ(game()->mode_name(), "adventure");
    EXPECT_EQ(game()->session(), &session());
}

}  // namespace

namespace {

// The pause belongs to the screen on top: the farm's step stands still under it, while the
// game's own step goes on (a tutorial's actions, which lift the pause, arrive through it).
TEST_F(GameInSessionTest, NothingOnTheFarmMovesWhileTheGameIsPaused) {
    session().new_or_continue("champing");
    step();
    ASSERT_EQ(system().top_screen_name(), "global_map_screen");
    sun_vale::Farm& farm = *game()->current_farm();
    const auto counter = boost::make_shared<PausedFarmCounter>();
    const auto helper = boost::make_shared<PausedFarmHelper>();
    farm.mutable_effect_controllers().push_back(counter);
    game()->events().add_listener(counter.get());
    game()->set_helper(helper);
    farm.set_time_left(60.0f);
    farm.bug_arriver().set_no_bugs_days(3);
    farm.update(1.0f);
    ASSERT_FLOAT_EQ(farm.time_left(), 59.0f);
    const float combo = farm.combo_time_left();

    // The pause belongs to a tutorial that shows on the top screen.
    quill::kestrel::property_managers()->create_manager("tutorial", "");
    quill::kestrel::KestrelPropertyHolder tutorial("root/tutorials/pausing", "tutorial");
    tutorial.get_string("pages_count", "1");
    tutorial.node()->own_property("pages_count")->set_value("1");
    game()->start_tutorial("pausing");
    game()->update(0.0f);
    game()->pause();
    ASSERT_TRUE(game()->is_paused());
    game()->add_delayed_action(quill::kestrel_game::logic::Action("unpause_later"), 0.0f,
                               quill::kestrel_game::logic::ActionId("custom_action"));
    for (int i = 0; i < 5; ++i) {
        farm.update(2.0f);
        step();
    }
    EXPECT_FLOAT_EQ(farm.time_left(), 59.0f) << "the day clock";
    EXPECT_FLOAT_EQ(farm.combo_time_left(), combo);
    EXPECT_FLOAT_EQ(counter->event_seconds, 1.0f) << "pest arrivals hear no frame";
    EXPECT_FLOAT_EQ(counter->controller_seconds, 1.0f) << "effects";
    EXPECT_FLOAT_EQ(helper->helper_seconds, 1.0f) << "the helper";
    EXPECT_EQ(farm.bug_arriver().no_bugs_days(), 3) << "no day started";
    EXPECT_TRUE(game()->delayed_actions().empty()) << "the game's own step runs";

    game()->unpause();
    farm.update(1.0f);
    EXPECT_FLOAT_EQ(farm.time_left(), 58.0f);
    EXPECT_FLOAT_EQ(counter->event_seconds, 2.0f);
    EXPECT_FLOAT_EQ(helper->helper_seconds, 2.0f);
    game()->events().remove_listener(counter.get());
    session().saved_games()->drop_game();
    quill::kestrel::property_managers()->erase("tutorial");
}

}  // namespace

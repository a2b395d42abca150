// The farm game's session: new or continued games and championships, the choice screen's
// answers, loading slots, saving and ending (also during a farm day), the main menu, the saved
// notice, the user's store and legacy adventure file, the profile's tutorial object, and the
// game's update.
#include "farm/app/game_session.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "farm/app/farm_app_fixture.h"
#include "farm/app/game_starter.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/minigames/hidden_object/hidden_mini_game_tutorial_hint_object.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/main_menu_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/new_or_continue_game_screen.h"
#include "farm/screens/travel/global_map_screen.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/os/file_system.h"
#include "platform/text/conversion.h"
#include "quill/exception.h"
#include "support/scratch_folder.h"

namespace farm_app_test {
namespace {

using GameSessionTest = FarmAppTest;
using Result = sun_vale::NewOrContinueGameScreen::Result;

class GameSessionWithUser : public FarmAppTest {
protected:
    GameSessionWithUser() { user_ = log_in(u"Ann"); }
    // The choice screen, once shown.
    sun_vale::NewOrContinueGameScreen* choice() {
        return dynamic_cast<sun_vale::NewOrContinueGameScreen*>(system().top_screen());
    }
    // Empties the stack and drops the game and the starter's screens with a load that fails.
    void reset_play() {
        session().saved_games()->drop_game();
        system().pop_all_screens();
        step();
    }
    std::string autosave_path(const std::string& key) { return session().saved_games()->autosave_path(key); }

    // The town's loading screen on arrival finishes in its first step.
    farm_test::SynchronousRequests synchronous_requests_;
    boost::shared_ptr<sun_vale::User> user_;
};

TEST_F(GameSessionTest, WithoutAUserNothingStarts) {
    session().new_or_continue("adventure");
    session().load_adventure(0);
    session().save();
    step();
    EXPECT_EQ(session().saved_games(), nullptr);
    EXPECT_EQ(session().game(), nullptr);
    EXPECT_EQ(session().starter(), nullptr);
    EXPECT_TRUE(system().is_empty());
}

TEST_F(GameSessionWithUser, WithoutAnAutosaveANewGameStartsAtOnce) {
    session().new_or_continue("adventure");
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->mode_name(), "adventure");
    EXPECT_EQ(game()->session(), &session());
    EXPECT_NE(dynamic_cast<sun_vale::AdventureGameStarter*>(session().starter()), nullptr);
    step();
    EXPECT_EQ(system().top_screen_name(), "select_difficult_screen") << "no question asked";
}

// The answers of the choice screen: 2 leaves everything as it was, 1 continues the autosave,
// 0 starts anew (the map, shown first, enters the game's auto-start town); anything else is a reported failure of the
// system's own kind.
TEST_F(GameSessionWithUser, TheChoiceScreensAnswers) {
    write_saved_game("adventure", "", 7);
    const struct {
        int result;
        bool game;
        bool autosave;
        const char* top;
    } cases[] = {{2, false, false, ""}, {1, true, true, "town_screen"}, {0, true, false, "select_difficult_screen"}};
    for (const auto& c : cases) {
        session().new_or_continue("adventure");
        step();
        ASSERT_NE(choice(), nullptr) << c.result;
        choice()->set_result(static_cast<Result>(c.result));
        step();
        if (c.autosave) finish_load();
        step();
        EXPECT_EQ(session().game() != nullptr, c.game) << c.result;
        if (c.game) {
            EXPECT_EQ(game()->money() == 7, c.autosave) << c.result;
        }
        EXPECT_EQ(system().top_screen_name(), c.top) << c.result;
        reset_play();
    }
    session().new_or_continue("adventure");
    step();
    ASSERT_NE(choice(), nullptr);
    choice()->set_result(static_cast<Result>(7));
    EXPECT_THROW(step(), quill::Exception);
}

TEST_F(GameSessionWithUser, AWonChampionshipStartsAnewWithoutItsCompletedFlag) {
    write_saved_game("champing", "spring", 12);
    user_->set_flag("spring_completed");
    session().new_or_continue_championship("champing", "spring");
    EXPECT_FALSE(user_->has_flag("spring_completed"));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->championship_name(), "spring");
    EXPECT_NE(game()->money(), 12) << "a new game, not the autosave";
    step();
    EXPECT_EQ(system().top_screen_name(), "town_screen") << "the map enters the championship's first town";

    reset_play();
    session().new_or_continue_championship("champing", "spring");
    step();
    ASSERT_NE(choice(), nullptr) << "not won: the player is asked";
    EXPECT_EQ(choice()->championship(), "spring");
}

// The save is read only once its loading screen has been drawn, so the player never looks at a
// still menu while it is read; however many steps come first.
TEST_F(GameSessionWithUser, ASaveIsReadBehindItsDrawnLoadingScreen) {
    write_saved_game("adventure", "", 30);
    session().load_adventure(0);
    step(3);
    EXPECT_EQ(system().top_screen_name(), "game_loading_screen");
    EXPECT_EQ(game(), nullptr) << "nothing read before the screen is drawn";
    finish_load();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 30);
    step();
    EXPECT_EQ(system().top_screen_name(), "town_screen") << "the loading screen went";
}

TEST_F(GameSessionWithUser, SlotsLoadByNumberAndADamagedOneLeavesThePlayedGame) {
    write_saved_game("adventure", "", 30);
    write_saved_game("adventure", "", 32, 2);
    session().load_adventure(3);
    finish_load();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 32) << "slot 3 is the file of saved slot 2";
    step();
    EXPECT_EQ(system().top_screen_name(), "town_screen") << "a loaded game goes to the map, then its auto-start town";
    session().load_adventure(0);
    finish_load();
    EXPECT_EQ(game()->money(), 30);
    step();

    const std::string slot = session().saved_games()->slot_path("adventure", 2);
    sunvale_test::write_bytes(slot, "not a saved game");
    const sun_vale::GameStarter* starter = session().starter();
    session().load_adventure(3);
    finish_load();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 30) << "the game being played stays";
    EXPECT_EQ(session().starter(), starter);
    EXPECT_TRUE(platform::os::file_exists(slot + ".damaged")) << "the player's file is kept aside";
}

// A damaged game does not vanish without a word: the player is told that its file was kept
// aside, and offered the newest saved game of the kind that reads whole, which the main menu
// then loads.
TEST_F(GameSessionWithUser, ADamagedGameIsToldAndTheNewestSavedGameThatReadsIsOffered) {
    const auto cut_autosave = [this] {
        write_saved_game("adventure", "", 7);
        const std::string autosave = autosave_path("adventure");
        const std::string bytes = sunvale_test::file_bytes(autosave);
        sunvale_test::write_bytes(autosave, bytes.substr(0, bytes.size() / 2));
    };
    const auto continue_autosave = [this] {
        session().new_or_continue("adventure");
        step();
        ASSERT_NE(choice(), nullptr);
        choice()->set_result(sun_vale::NewOrContinueGameScreen::continue_game);
        step();
        finish_load();
        step();
    };
    const auto message = [this] { return dynamic_cast<sun_vale::MessageScreen*>(system().top_screen()); };

    cut_autosave();
    continue_autosave();
    ASSERT_NE(message(), nullptr) << "told, not back on the menu without a word";
    EXPECT_EQ(message()->button_set(), sun_vale::MessageScreen::ok) << "nothing else to offer";
    EXPECT_EQ(message()->text_key(), "root/load_slot/@damaged");
    EXPECT_EQ(game(), nullptr);
    EXPECT_TRUE(platform::os::file_exists(autosave_path("adventure") + ".damaged"));
    message()->choose(sun_vale::MessageScreen::ok);
    step();
    EXPECT_EQ(message(), nullptr);

    // Slot 1 reads whole; slot 3, newer, is damaged too.
    write_saved_game("adventure", "", 21, 1);
    write_saved_game("adventure", "", 23, 3);
    const std::string newer = session().saved_games()->slot_path("adventure", 3);
    sunvale_test::write_bytes(newer, "not a saved game");
    cut_autosave();
    continue_autosave();
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->button_set(), sun_vale::MessageScreen::yes);
    EXPECT_TRUE(platform::os::file_exists(newer + ".damaged")) << "the damaged slot was passed over, and kept";
    message()->choose(sun_vale::MessageScreen::yes);
    EXPECT_EQ(session().pending_adventure_slot(), 2) << "the menu loads slot 1";
    step();
    session().set_pending_adventure_slot(-1);
    session().load_adventure(2);
    finish_load();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 21);
    step();

    // A slot chosen on the load screen that fails is told the same way.
    reset_play();
    sunvale_test::write_bytes(session().saved_games()->slot_path("adventure", 1), "cut");
    session().load_adventure(2);
    finish_load();
    step();
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->text_key(), "root/load_slot/@damaged") << "nothing whole is left";
}

// A career saved while its hidden-object game was played keeps that game, its scenes and their
// objects; one whose record holds an object that holds itself (a stage object among its own
// stages) is damaged, though its check matches: told and kept aside as any damaged game.
TEST_F(GameSessionWithUser, ACareerWhoseSavedSceneObjectHoldsItselfIsToldAndKeptAside) {
    sun_vale::SavedGames& store = *session().saved_games();
    store.new_game("adventure");
    const auto hidden_game = boost::make_shared<sun_vale::HiddenMiniGameGame>();
    const auto scene = boost::make_shared<quill::wander_trail::WanderTrailScene>("hall");
    const auto vase = boost::make_shared<quill::wander_trail::DynamicSceneObject>();
    vase->add_stage(boost::make_shared<quill::wander_trail::MaterialSceneObject>("vase_1", 0));
    vase->add_stage(boost::shared_ptr<quill::kestrel_game::logic::BaseSceneObject>(vase.get(), [](auto*) {}));
    scene->add_object(vase);  // at its first stage: the second, itself, is never reached
    hidden_game->set_current_scene(scene);
    session().set_game(hidden_game, false);
    ASSERT_TRUE(store.autosave());
    session().detach_game();
    store.drop_game();

    session().new_or_continue("adventure");
    step();
    ASSERT_NE(choice(), nullptr);
    choice()->set_result(sun_vale::NewOrContinueGameScreen::continue_game);
    step();
    finish_load();
    step();
    const auto* message = dynamic_cast<sun_vale::MessageScreen*>(system().top_screen());
    ASSERT_NE(message, nullptr) << "told, not back on the menu without a word";
    EXPECT_EQ(message->text_key(), "root/load_slot/@damaged");
    EXPECT_EQ(game(), nullptr);
    EXPECT_TRUE(platform::os::file_exists(autosave_path("adventure") + ".damaged"));
    EXPECT_FALSE(platform::os::file_exists(autosave_path("adventure")));
}

TEST_F(GameSessionWithUser, ChampionshipSlotsLoadUnderTheirKey) {
    write_saved_game("champing", "spring", 40, 0);
    session().load_championship(1, "spring");
    finish_load();
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 40);
    EXPECT_NE(dynamic_cast<sun_vale::ChampingGameStarter*>(session().starter()), nullptr);
}

TEST_F(GameSessionWithUser, SavingEndingAndTheLastSave) {
    const std::string profile = sun_vale::profiles_folder() + "/" + user_->folder() + "/user.dat";
    session().save();
    EXPECT_TRUE(platform::os::file_exists(profile));
    EXPECT_FALSE(platform::os::file_exists(autosave_path("adventure"))) << "no game, no autosave";

    session().saved_games()->new_game("adventure");
    session().set_already_saved(true);
    session().end_game();
    EXPECT_EQ(session().game(), nullptr);
    EXPECT_FALSE(platform::os::file_exists(autosave_path("adventure"))) << "saved already";

    session().set_already_saved(false);
    session().saved_games()->new_game("adventure");
    game()->set_money(5);
    session().end_game();
    EXPECT_TRUE(platform::os::file_exists(autosave_path("adventure")));

    session().saved_games()->new_game("adventure");
    const std::string autosave = autosave_path("adventure");
    ASSERT_TRUE(platform::os::delete_file(autosave));
    app.reset();
    EXPECT_TRUE(platform::os::file_exists(autosave)) << "the session's end writes the running game";
}

// An autosave that cannot be written (a folder stands where its file goes) is told once, naming
// the file, over the screens as they stand once the saving step's own changes ran (the in-game
// menu's exit pops its menu right after saving); the game goes on.
TEST_F(GameSessionWithUser, AFailedAutosaveIsToldOnceNamingItsFileAndTheGamePlaysOn) {
    struct Texts {
        Texts() {
            quill::kestrel::set_skin_file("");
            quill::kestrel::set_skin_strings_file("");
            quill::kestrel::create_skin(nullptr);
        }
        ~Texts() { quill::kestrel::destroy_skin(); }
    } texts;
    quill::kestrel::skin()->set_string_value("root/save_slot/@failed", u"Not saved to %file%.");
    session().return_to_main_menu();
    step();
    const quill::screens::Screen* menu = system().top_screen();
    sun_vale::MessageScreen in_game_menu(&session(), sun_vale::MessageScreen::ok, u"menu", nullptr);
    system().push_modal_screen(&in_game_menu);
    step();
    session().saved_games()->new_game("adventure");
    const std::string autosave = autosave_path("adventure");
    platform::os::create_folders(autosave);

    session().save();
    system().pop_screen();
    step(3);
    ASSERT_EQ(system().stack().size(), 2u) << "the menu went, the notice came once";
    EXPECT_EQ(system().stack().front(), menu);
    auto* notice = dynamic_cast<sun_vale::MessageScreen*>(system().top_screen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text_key(), "root/save_slot/@failed");
    EXPECT_EQ(notice->text().text_spot().text(), u"Not saved to " + platform::text::narrow_to_wide(autosave) + u".");
    ASSERT_NE(game(), nullptr) << "the game stays";
    notice->choose(sun_vale::MessageScreen::ok);
    step(3);
    EXPECT_EQ(system().top_screen(), menu) << "told once";

    // The next save that writes says nothing.
    ASSERT_TRUE(platform::os::delete_folder(autosave));
    session().save();
    step(3);
    EXPECT_EQ(system().top_screen(), menu);
    EXPECT_TRUE(platform::os::file_exists(autosave));
}

// A new game's first autosave comes while the map's loading screen is up; that screen pops the
// top one when it is done, so the notice comes after it, not under its pop.
TEST_F(GameSessionWithUser, AFailedAutosaveIsToldAfterTheLoadingScreenThatFollowsIt) {
    struct Loading : sun_vale::LoadingScreen {
        explicit Loading(quill::kestrel::ScreenSystem& system) : LoadingScreen(system, "", false, nullptr) {}
        int loaded_count() override { return ready ? 1 : 0; }
        int total_count() override { return 1; }
        bool all_loaded() override { return ready; }
        bool ready = false;
    };
    session().return_to_main_menu();
    step();
    const quill::screens::Screen* menu = system().top_screen();
    session().saved_games()->new_game("adventure");
    platform::os::create_folders(autosave_path("adventure"));
    auto owned = std::make_unique<Loading>(system());
    Loading* loading = owned.get();
    system().push_owned_modal_screen(std::move(owned));
    session().save();
    step(3);
    EXPECT_EQ(system().top_screen(), loading) << "no notice while the loading screen is up";

    loading->ready = true;
    // The bar fills in its own time before the screen goes.
    step(static_cast<int>(sun_vale::LoadingScreen::kFullBarSeconds / app->step_seconds()) + 3);
    ASSERT_EQ(system().stack().size(), 2u) << "the loading screen went, the notice came";
    EXPECT_EQ(system().stack().front(), menu);
    auto* notice = dynamic_cast<sun_vale::MessageScreen*>(system().top_screen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text_key(), "root/save_slot/@failed");
}

TEST_F(GameSessionWithUser, TheProgramEndsDuringAFarmDay) {
    // The starter's map holds the day's game screen, which asks the session for its game as it goes.
    write_saved_game("adventure", "", 7);
    session().new_or_continue("adventure");
    step();
    ASSERT_NE(choice(), nullptr);
    choice()->set_result(Result::continue_game);
    step();
    finish_load();
    step();
    auto* starter = dynamic_cast<sun_vale::AdventureGameStarter*>(session().starter());
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(starter->global_map_screen(), nullptr);
    starter->global_map_screen()->go_to_farm();
    step(2);
    EXPECT_EQ(system().top_screen_name(), "game_screen");
    app.reset();
}

TEST_F(GameSessionWithUser, TheMainMenuComesBackOnce) {
    session().return_to_main_menu();
    step();
    EXPECT_EQ(system().top_screen_name(), sun_vale::MainMenuScreen::kName);
    const quill::screens::Screen* menu = system().top_screen();
    session().return_to_main_menu();
    EXPECT_TRUE(system().no_pending_changes()) << "already on top: nothing queued";
    step();
    EXPECT_EQ(system().top_screen(), menu);
}

TEST_F(GameSessionWithUser, TheSavedNoticeIsAModalOkMessage) {
    session().show_saved_message();
    step();
    auto* message = dynamic_cast<sun_vale::MessageScreen*>(system().top_screen());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->is_modal());
    EXPECT_EQ(message->button_set(), sun_vale::MessageScreen::ok);
    EXPECT_EQ(message->text_key(), "root/save_slot/@successfully_saved");
}

TEST_F(GameSessionWithUser, EachStepUpdatesTheRunningGame) {
    session().saved_games()->new_game("adventure");
    game()->add_delayed_action(quill::kestrel_game::logic::Action("wait"), 0.025f,
                               quill::kestrel_game::logic::ActionId("custom_action"));
    step(2);
    EXPECT_EQ(game()->delayed_actions().size(), 1u);
    step();
    EXPECT_TRUE(game()->delayed_actions().empty()) << "three 10 ms steps reach the delay";
}

// The profile keeps one tutorial object: a new user is given one, one read from "user.dat" stays
// with its count.
TEST_F(GameSessionWithUser, TheProfileKeepsItsHintTutorialObject) {
    const auto tutorial = boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameTutorialHintObject>(
        user_->profile_object(sun_vale::HiddenMiniGameTutorialHintObject::kProfileName));
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->times_to_show(), 3u);
    session().save();
    const auto loaded = boost::static_pointer_cast<sun_vale::User>(session().users().load_user(u"Ann"));
    session().set_user(loaded);
    const auto read = boost::dynamic_pointer_cast<sun_vale::HiddenMiniGameTutorialHintObject>(
        loaded->profile_object(sun_vale::HiddenMiniGameTutorialHintObject::kProfileName));
    ASSERT_TRUE(read) << "read back through its factory";
    EXPECT_EQ(read->times_to_show(), 3u);
}

// A user's adventure file left in the legacy profiles folder comes over once; a file already in
// the profiles folder is never replaced.
TEST_F(GameSessionTest, SettingAUserBringsOverItsLegacyAdventureFile) {
    // A product folder without the final "/" keeps the two profiles folders apart.
    sunvale_test::ScratchFolder temp;
    sun_vale::set_product_folder(temp.at("product"));
    auto ann = boost::static_pointer_cast<sun_vale::User>(session().users().create_user(u"Ann"));
    const std::string current = sun_vale::profiles_folder() + "/" + ann->folder() + "/adventure.game";
    const std::string legacy = sun_vale::legacy_profiles_folder() + "/" + ann->folder() + "/adventure.game";
    farm_test::put_file(legacy, "legacy");
    session().set_user(ann);
    EXPECT_EQ(sunvale_test::file_bytes(current), "legacy");
    ASSERT_NE(session().saved_games(), nullptr);

    farm_test::put_file(legacy, "newer legacy");
    session().set_user(ann);
    EXPECT_EQ(sunvale_test::file_bytes(current), "legacy");
}

}  // namespace
}  // namespace farm_app_test

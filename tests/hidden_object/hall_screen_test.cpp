// The sample hall played on the hidden-object application's game screen with recorded input
// (tests/data/hidden_object/hall/input.txt): during the camera search a click on the bare wall and
// one on the cupboard, the camera found, which opens the find list, then a miss on the bare wall,
// a listed book found, and the game menu opened and closed with Escape. The state after every
// update that changes it is compared with the checked-in dump; SUNVALE_UPDATE_SCENARIOS=1 writes
// it instead. A second run finds the camera, misses the bare wall and finds the book after a save
// and load made during the camera search.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/game_menu_screen.h"
#include "adventure/objects/camera_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/tasks/click_penalty_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/user.h"
#include "game_base/resources/game_resources.h"
#include "hidden_object/mosaic_hunt3_app.h"
#include "hidden_object/mosaic_hunt3_game.h"
#include "hidden_object/mosaic_hunt3_game_screen.h"
#include "hidden_object/mosaic_hunt3_game_session.h"
#include "kestrel/gui/app/scenario_script.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "support/expected_dump.h"
#include "support/scratch_folder.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;

std::string hall_sample(const std::string& relative) {
    return std::string(SUNVALE_TEST_DATA) + "/../../data/" + relative;
}

class HallScreen : public ::testing::Test {
protected:
    HallScreen() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder.root());
        wt::forget_scene_folders();
        folder.put("xml/scenario.xml", sunvale_test::file_bytes(hall_sample("xml/scenario.xml")));
        folder.put("xml/levels/hall.xml", sunvale_test::file_bytes(hall_sample("xml/levels/hall.xml")));
        for (const char* document : {"xml/properties.xml", "xml/properties_en.xml"})
            folder.put(document, sunvale_test::file_bytes(hall_sample(document)));
        // The sample's documents, never written.
        documents.disable_saving();
        quill::kestrel::set_property_managers(&documents);
        documents.create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
        documents.create_manager(quill::kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
        std::filesystem::create_directories(folder.at("data/objects"));
        std::filesystem::copy(hall_sample("data/objects/manor_hall"), folder.at("data/objects/manor_hall"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(wt::profiles_folder() + "/1");
        app = std::make_unique<ho::MosaicHunt3App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
        session().set_user(boost::make_shared<quill::kestrel_game::logic::User>(u"Ann", "1"));
        game = boost::make_shared<ho::MosaicHunt3Game>();
        // The screen system makes the hidden-object game screen and puts it on the stack.
        session().set_game(game, true);
        screen = app->screen_system()->game_screen();
        EXPECT_TRUE(game->set_scenario("root/wander_trail/scenario"));
        EXPECT_TRUE(game->start_scene(0));
        wait_for_scene();
    }
    ~HallScreen() override {
        app->screen_system()->pop_all_screens();
        update();
        session().detach_game();
        screen.reset();
        game.reset();
        app.reset();
        std::filesystem::remove_all(wt::profiles_folder() + "/1");
        wt::forget_scene_folders();
        wt::forget_interface_modes();
        quill::kestrel::set_property_managers(nullptr);
        platform::os::set_current_folder(previous_);
    }

    ho::MosaicHunt3GameSession& session() {
        return dynamic_cast<ho::MosaicHunt3GameSession&>(*app->screen_system()->game_session());
    }
    ho::MosaicHunt3GameScreen& game_screen() { return dynamic_cast<ho::MosaicHunt3GameScreen&>(*screen); }
    void update() { app->screen_system()->calculate(0.01f); }
    // The game screen loads the scene on its worker and shows it once loaded.
    void wait_for_scene() {
        update();
        const auto started = std::chrono::steady_clock::now();
        while (game_screen().is_loading() && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
            std::this_thread::yield();
            update();
        }
        EXPECT_FALSE(game_screen().is_loading());
        update();
    }
    // Recorded input from its text form, played from the current state, with the state after every
    // update that changes it.
    std::string play(const std::string& input) {
        std::istringstream text(input);
        const quill::kestrel::ScenarioScript script = quill::kestrel::parse_scenario_script(text, "input");
        std::string dump = "0: " + state() + "\n";
        std::string last = state();
        std::size_t next = 0;
        for (int step = 1; step <= script.updates; ++step) {
            for (; next < script.events.size() && script.events[next].step == step; ++next) {
                const quill::kestrel::ScenarioEvent& event = script.events[next];
                app->screen_system()->process_message(event.message, static_cast<std::uint32_t>(event.wparam),
                                                      static_cast<std::uint32_t>(event.lparam));
            }
            update();
            const std::string now = state();
            if (now != last) dump += std::to_string(step) + ": " + now + "\n";
            last = now;
        }
        return dump;
    }
    // The screens bottom first, the scene, the camera (with the search's misses until found), some
    // items still in it, the find list and the click penalty's misses.
    std::string state() {
        std::ostringstream line;
        for (const auto* entry : app->screen_system()->stack()) {
            if (entry == screen.get()) line << "game ";
            else if (dynamic_cast<const wt::GameMenuScreen*>(entry)) line << "menu ";
            else line << "other ";
        }
        const auto scene = game->current_scene();
        line << "| scene " << (scene ? scene->name() : "-");
        if (scene) {
            line << " | camera ";
            if (const auto camera = boost::dynamic_pointer_cast<wt::CameraSceneObject>(scene->find_object("camera")))
                line << "hidden, misses " << camera->miss_clicks();
            else line << "found";
            line << " | items";
            for (const char* item : {"book", "coin_1", "coin_2"})
                line << " " << (scene->find_object(item) ? item : "-");
            for (std::int32_t i = 0; i < scene->object_count(); ++i)
                if (const auto task = boost::dynamic_pointer_cast<wt::NecessaryObjectsByNameSceneObject>(
                        scene->BaseScene::object_at(i))) {
                    line << " | find";
                    for (std::size_t entry = 0; entry < task->task_count(); ++entry)
                        line << " " << task->task_entry(entry)->name();
                }
            for (std::int32_t i = 0; i < scene->object_count(); ++i)
                if (const auto penalty =
                        boost::dynamic_pointer_cast<wt::ClickPenaltySceneObject>(scene->BaseScene::object_at(i)))
                    line << " | misses " << penalty->miss_clicks();
        }
        return line.str();
    }

    sunvale_test::ScratchFolder folder;
    quill::kestrel::PropertyManagers documents;
    std::unique_ptr<ho::MosaicHunt3App> app;
    boost::shared_ptr<ho::MosaicHunt3Game> game;
    boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> screen;

private:
    std::string previous_;
};

TEST_F(HallScreen, TheCameraSearchTheFindListMissesAndTheMenu) {
    const std::string flow = std::string(SUNVALE_TEST_DATA) + "/hidden_object/hall";
    // The find list is filled at random from this thread's sequence, which the loading above moved
    // on by as many updates as the machine's speed gave it: it starts afresh here, on a seed that
    // lists the book.
    platform::srand(24);
    sunvale_test::expect_dump_file(play(sunvale_test::file_bytes(flow + "/input.txt")), flow + "/expected.txt");
}

// Saved during the camera search, the game comes back with the input handler and the find list
// out of the scene; once the camera is found, the click penalty counts as in a game never saved.
TEST_F(HallScreen, AGameSavedDuringTheCameraSearchCountsMissesOnceTheCameraIsFound) {
    ASSERT_TRUE(session().save_game(game, session().user()));
    game = boost::dynamic_pointer_cast<ho::MosaicHunt3Game>(session().load_game(session().user()));
    ASSERT_TRUE(game);
    session().set_game(game, true);
    screen = app->screen_system()->game_screen();
    wait_for_scene();
    // The find list is drawn from this thread's sequence, which the loading above has moved on.
    platform::srand(1);
    // The camera, the bare wall, the listed vase.
    EXPECT_EQ(
        play("updates 70\n"
             "2 move 880 265\n4 click 880 265\n"
             "20 move 150 150\n22 click 150 150\n"
             "40 move 490 542\n42 click 490 542\n"),
        "0: game | scene hall | camera hidden, misses 0 | items book coin_1 coin_2 | misses 0\n"
        "4: game | scene hall | camera found | items book coin_1 coin_2 | find | misses 0\n"
        "5: game | scene hall | camera found | items book coin_1 coin_2 | find clock vase hat scroll | misses 0\n"
        "22: game | scene hall | camera found | items book coin_1 coin_2 | find clock vase hat scroll | misses 1\n"
        "42: game | scene hall | camera found | items book coin_1 coin_2 | find clock hat scroll book | misses 0\n");
    int handlers = 0;
    const auto scene = game->current_scene();
    for (std::int32_t i = 0; i < scene->object_count(); ++i)
        handlers +=
            boost::dynamic_pointer_cast<wt::WanderTrailSceneInputHandler>(scene->BaseScene::object_at(i)) ? 1 : 0;
    EXPECT_EQ(handlers, 1) << "the scene's own handler is back, and no second one";
}

}  // namespace

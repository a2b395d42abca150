// The hidden-object application, its screen system and game screen: what each makes, and the
// game's music started once, in the first frame after the first loading.
#include "hidden_object/mosaic_hunt3_game_screen.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <atomic>
#include <thread>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/scene_fixtures.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/mosaic_hunt3_app.h"
#include "hidden_object/mosaic_hunt3_game_session.h"
#include "hidden_object/mosaic_hunt3_interface_control.h"
#include "hidden_object/mosaic_hunt3_screen_system.h"
#include "kestrel/data_folder.h"
#include "support/property_documents.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
namespace names = logic::action_names;

// Loads its first picture only once released; the others at once.
class GatedResourcesLoader : public scene_test::MemoryResourcesLoader {
public:
    // Set by the test's thread while the loading thread polls it, hence atomic.
    std::atomic<bool> released{false};

protected:
    // Holds the loading thread, not the test's, so the test can run frames while the scene is
    // certain to be still loading. The flag is never lowered again, so later pictures pass the
    // loop straight away.
    void load_image(ResourceData& record) override {
        while (!released.load()) std::this_thread::yield();
        MemoryResourcesLoader::load_image(record);
    }
};

class HiddenObjectApplication : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<ho::MosaicHunt3App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
        quill::kestrel::set_property_managers(&documents);
    }
    void TearDown() override {
        // Opens the gate before anything is destroyed: a test that failed early would otherwise
        // leave the loading thread spinning here for good. The loader is null in a test that made
        // no scene.
        if (loader) loader->released = true;
        // The screen was built on a reference to the application's screen system, so it goes
        // before the application does.
        screen.reset();
        resources.reset();
        loader.reset();
        app.reset();
    }
    ho::MosaicHunt3GameSession* session() {
        // Gives null when the application made a session of another type, which is what the first
        // test checks.
        return dynamic_cast<ho::MosaicHunt3GameSession*>(app->screen_system()->game_session().get());
    }
    // A scene of two pictures, neither loaded.
    boost::shared_ptr<wt::WanderTrailScene> scene_to_load() {
        // The files are empty because the walker only has to find them on the disk; there are two
        // of them, the count the music test waits for.
        for (const char* name : {"a.png", "b.png"}) folder.put(std::string("pictures/") + name, "");
        // The loader and the resources stay in the fixture so that a test can open the gate and
        // watch the loaded count after the scene is handed over.
        loader = boost::make_shared<GatedResourcesLoader>();
        quill::kestrel_game::ResourcesWalker walker(folder.at("pictures"));
        walker.walk("", "", "*");
        loader->load_list(walker);
        resources = boost::make_shared<wt::SceneResourcesObject>();
        resources->set_loader(loader);
        auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
        scene->add_object(resources);
        return scene;
    }

    kestrel_test::DataFolder data;
    sunvale_test::ScratchFolder folder;
    std::unique_ptr<ho::MosaicHunt3App> app;
    sunvale_test::PropertyDocuments documents;
    std::unique_ptr<ho::MosaicHunt3GameScreen> screen;
    boost::shared_ptr<GatedResourcesLoader> loader;
    boost::shared_ptr<wt::SceneResourcesObject> resources;
};

TEST_F(HiddenObjectApplication, TheApplicationMakesTheHiddenObjectScreenSystemSessionAndScreen) {
    auto* system = dynamic_cast<ho::MosaicHunt3ScreenSystem*>(app->screen_system());
    ASSERT_TRUE(system);
    EXPECT_TRUE(session());
    // Asks the system directly for a screen, separate from any on its stack, so only the type it
    // makes is checked.
    const auto made = system->create_game_screen();
    auto* made_screen = dynamic_cast<ho::MosaicHunt3GameScreen*>(made.get());
    ASSERT_TRUE(made_screen);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ho::MosaicHunt3InterfaceControl>(made_screen->create_interface_control(nullptr)));
}

TEST_F(HiddenObjectApplication, TheMusicStartsInTheFirstFrameAfterTheLoadingOnceAndOnlyOnce) {
    screen = std::make_unique<ho::MosaicHunt3GameScreen>(*app->screen_system());
    // The screen exists before the action is sent, as it is the action that sets it loading. The
    // gate is still shut, so the loading cannot finish before the checks below.
    session()->action_dispatcher().dispatch(logic::ObjectAction(names::attach_scene, scene_to_load()));
    ASSERT_TRUE(screen->is_loading());
    screen->calculate(0.01f);
    EXPECT_EQ(session()->music_player().mode(), "") << "not while the scene loads";
    loader->released = true;
    while (resources->loaded_count() < 2) std::this_thread::yield();
    // Two loaded pictures are not enough by themselves: the screen leaves its loading state inside
    // a frame, and that same frame starts the music.
    screen->calculate(0.01f);
    EXPECT_FALSE(screen->is_loading());
    EXPECT_EQ(session()->music_player().mode(), "game");
    EXPECT_FALSE(screen->music_pending());
    // Another mode chosen meanwhile (the menu's), then the screen on top again: no restart.
    session()->music_player().set_music_mode("menu");
    // Regained focus and one more frame would put the mode back to "game" if the start were still
    // pending or were repeated on focus.
    screen->on_focus_gained();
    screen->calculate(0.01f);
    EXPECT_EQ(session()->music_player().mode(), "menu");
}

}  // namespace

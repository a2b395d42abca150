// The adventure's dialog control: the skip-page cursor while a page may be skipped, never for an
// input-transparent dialog nor a page that cannot be skipped, and the normal cursor back when it
// goes.
#include "adventure/interface/wt_dialog_control.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/dialog_resources.h"
#include "framework/graphics/graphics.h"
#include "game_base/gui/game_app.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

class SkipCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.png("data/gui/cursors/skip_dialog_page.png", 6, 4, 0xFF00FF00u);
        app = std::make_unique<quill::kestrel_game::gui::App>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->SetCustomCursorsEnabled(true);
        world = std::make_unique<SceneWorld>();
        resources.reset(new quill::kestrel_game::GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        resources->build_lists();
        resources->load_all();
        world->session.set_resources(resources);
        watch = std::make_unique<logic::ActionConnections>(&world->session.action_dispatcher());
        watch->connect(logic::action_names::set_cursor, [this](const logic::BaseAction& m) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(m).cursor);
        });
    }
    void TearDown() override {
        watch.reset();
        world.reset();
        // Pictures go before the application whose host they were made under.
        app->SetCursorDrawer(12, nullptr);
        resources.reset();
        app.reset();
    }
    // Opens the dialog and answers the steps of 0.1 s after which the skip cursor first showed
    // (0 when it did not within two seconds).
    int steps_until_skip_cursor(bool transparent, bool page_skips = true) {
        const std::string path = "root/scenes/hall/dialogs/welcome";
        SceneWorld::put_property(path, "pages_count", "1");
        SceneWorld::put_property(path + "/page_1", "can_skip", page_skips ? "true" : "false");
        SceneWorld::put_property(path, "deny_skip", "0.5");
        SceneWorld::put_property(path, "input_transparancy", transparent ? "true" : "false");
        world->scene->dialog_manager().push_dialog(boost::make_shared<wt::DialogResources>(world->resources), nullptr,
                                                   path, "hall");
        world->scene->update(0.0f);
        cursors.clear();
        for (int step = 1; step <= 20; ++step) {
            world->scene->update(0.1f);
            const auto control =
                boost::dynamic_pointer_cast<wt::WTDialogControl>(world->scene->dialog_manager().dialog_control());
            if (control && control->skip_cursor_shown()) return step;
        }
        return 0;
    }

    kestrel_test::DataFolder data;
    std::unique_ptr<quill::kestrel_game::gui::App> app;
    std::unique_ptr<SceneWorld> world;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    std::unique_ptr<logic::ActionConnections> watch;
    std::vector<std::string> cursors;
};

TEST_F(SkipCursorTest, TheSkipCursorShowsOnceTheDenyTimeIsOverAndGoesWithTheCursorsOff) {
    const int steps = steps_until_skip_cursor(false);
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 6);
    EXPECT_EQ(app->GetCursorId(), 12);
    const auto drawer = std::dynamic_pointer_cast<wt::DialogCursorDrawer>(app->GetCursorDrawer(12));
    ASSERT_TRUE(drawer);
    ASSERT_TRUE(drawer->image());
    Brio::MemoryImage screen;
    screen.Create(100, 100);
    {
        Brio::Graphics g(&screen);
        drawer->Draw(&g, 50, 60);
    }
    EXPECT_EQ(screen.GetBits()[60 * 100 + 50] & 0xFF00F000u, 0xFF00F000u)
        << "the picture's corner on the mouse, not centred";
    EXPECT_EQ(screen.GetBits()[59 * 100 + 49], 0u);

    app->SetCustomCursorsEnabled(false);
    world->scene->update(0.1f);
    EXPECT_FALSE(app->GetCursorDrawer(12));
    EXPECT_EQ(cursors, std::vector<std::string>{"normal"});
}

TEST_F(SkipCursorTest, AnInputTransparentDialogNeverShowsIt) {
    EXPECT_EQ(steps_until_skip_cursor(true), 0);
    EXPECT_NE(app->GetCursorId(), 12);
    EXPECT_TRUE(cursors.empty());
}

// A question that waits for its answer: a click beside it moves nothing on, so the cursor says none.
TEST_F(SkipCursorTest, APageThatCannotBeSkippedNeverShowsIt) {
    EXPECT_EQ(steps_until_skip_cursor(false, false), 0);
    EXPECT_NE(app->GetCursorId(), 12);
}

}  // namespace

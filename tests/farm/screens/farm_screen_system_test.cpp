// The farm screen system: what it makes, fades kept or dropped, covered screens switched off and
// on, the screen-change effect kept off, the system cursor against the game's, and the cursor
// control that hands every movement to the cursor manager.
#include "farm/screens/farm_screen_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "farm/app/farm_app_fixture.h"
#include "farm/base/cursor_manager.h"
#include "farm/minigames/hidden_object/hidden_mini_game_screen.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/screens/change_screen_effect.h"
#include "platform/window/cursor.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

namespace farm_app_test {
namespace {

namespace pw = platform::window;
using FarmScreenSystemTest = FarmAppTest;

// Pushes screens onto the farm's screen system and runs it frame by frame, since the effects
// checked here show after a frame, not at the call. A frame is the system's calculate() followed
// by the widget manager's update; the fade tests run it through frame(), the others through the
// fixture's step(). Two helpers change state beyond their own object, the application's window and
// the registered layout editor, and put it back in their destructors, so their scope decides when
// it applies. The cursor test compares running totals of show and hide calls, so its steps depend
// on their order.
class FadingScreen : public sun_vale::SVBasicScreen {
public:
    explicit FadingScreen(quill::kestrel::ScreenSystem& system) : SVBasicScreen(system, "", "fading_screen") {
        control().set_dimensions({200, 100});
    }
};

// The application's window on a started video layer, for the tests of the system cursor.
class AppWindow {
public:
    // The window pointer stays null when the video layer does not start, and a failed creation may
    // leave it so too. Check it before point_at(), which dereferences it.
    explicit AppWindow(sun_vale::App& app) : app_(app) {
        started_ = pw::init_video();
        pw::WindowOptions options;
        options.width = 1024;
        options.height = 768;
        options.visible = true;
        if (started_) app.window.mainWindow = pw::Window::create(options);
    }
    ~AppWindow() {
        // The window goes before the video layer it was made on, and the layer is shut down only
        // if it started. The application is held by reference and must outlive this object.
        app_.window.mainWindow.reset();
        if (started_) pw::quit_video();
    }
    // A point in the window's client coordinates, outside it too.
    void point_at(int x, int y) { pw::set_cursor_position(*app_.window.mainWindow, x, y); }

private:
    sun_vale::App& app_;
    bool started_;
};

// The layout editor, editing.
class EditingLayout : public quill::kestrel::VisualHoldersRegistry {
public:
    // Being constructed is what registers the editor. The destructor sets the manager to null
    // instead of restoring an earlier one, so two of these must not overlap.
    EditingLayout() { quill::kestrel::set_visual_holders_manager(this); }
    ~EditingLayout() override { quill::kestrel::set_visual_holders_manager(nullptr); }
    void register_holder(quill::kestrel::RectanglePropertyHolderBase*) override {}
    void unregister_holder(quill::kestrel::RectanglePropertyHolderBase*) override {}
    bool editing() const override { return true; }
};

// A frame: the screen system's step, then the widgets' update, which runs the fades.
void frame(sun_vale::FarmScreenSystem& system, sun_vale::App& app, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        system.calculate(0.01f);
        app.GetWidgetManager()->UpdateFrame();
    }
}

// 0.35 s at 10 ms a frame, and a few more.
constexpr int kFadeFrames = 40;

TEST_F(FarmScreenSystemTest, MakesTheFarmsSessionAndMiniGameScreen) {
    EXPECT_NE(dynamic_cast<sun_vale::GameSession*>(system().game_session().get()), nullptr);
    EXPECT_EQ(system().top_screen_name(), "");
    const boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> screen = system().create_game_screen();
    ASSERT_TRUE(dynamic_cast<sun_vale::HiddenMiniGameScreen*>(screen.get()));
    EXPECT_EQ(screen->name(), "hidden_mini_game_screen");
}

TEST_F(FarmScreenSystemTest, ANormalPushDropsTheFadeAModalOneKeepsIt) {
    FadingScreen full(system());
    FadingScreen modal(system());
    system().push_screen(&full);
    system().push_modal_screen(&modal);
    // One frame is enough for the push to take effect but far too short for a fade to end, so the
    // modal screen is caught halfway.
    frame(system(), *app);
    EXPECT_TRUE(full.without_fade());
    EXPECT_EQ(full.control().visibility_effect(), nullptr);
    EXPECT_FALSE(modal.without_fade());
    ASSERT_NE(modal.control().visibility_effect(), nullptr);
    EXPECT_TRUE(modal.control().is_blocked()) << "the modal screen fades in";
    // With the frame above this makes 41 frames, 0.41 s against a fade of 0.35 s.
    frame(system(), *app, kFadeFrames);
    EXPECT_TRUE(modal.control().is_visible());
    EXPECT_FALSE(modal.control().is_blocked());
    EXPECT_TRUE(full.control().is_visible()) << "a screen without fade is left alone";
}

TEST_F(FarmScreenSystemTest, CoveredFadingScreensSwitchOffAndOnAgain) {
    FadingScreen lower(system());
    FadingScreen upper(system());
    // Pushed as modal because a normal push would drop the fade, and a covered screen without a
    // fade stays visible.
    system().push_modal_screen(&lower);
    frame(system(), *app, kFadeFrames);
    ASSERT_TRUE(lower.control().is_visible());

    system().push_modal_screen(&upper);
    frame(system(), *app, kFadeFrames);
    EXPECT_FALSE(lower.control().is_visible()) << "faded out under the new top";
    EXPECT_TRUE(lower.shade_visible()) << "its shade stays: the screen darkens further, not less";
    EXPECT_TRUE(upper.control().is_visible());
    EXPECT_TRUE(upper.shade_visible());

    system().pop_screen();
    frame(system(), *app, kFadeFrames);
    EXPECT_TRUE(lower.control().is_visible()) << "faded in as the top again";
}

TEST_F(FarmScreenSystemTest, TheScreenChangeEffectStaysOff) {
    auto effect = std::make_shared<quill::kestrel::ChangeScreenEffect>(
        system(), boost::shared_ptr<quill::kestrel::a3d::Animation>());
    system().set_change_screen_effect(effect);
    // Proves that setting the effect leaves it enabled, so the step below is what turns it off.
    ASSERT_TRUE(effect->is_enabled());
    step();
    EXPECT_FALSE(system().effect_enabled());
    EXPECT_FALSE(effect->is_enabled());
}

TEST_F(FarmScreenSystemTest, TheSystemCursorHidesOverTheWindowAndShowsOutsideOncePerChange) {
    AppWindow window(*app);
    if (!app->window.mainWindow) GTEST_SKIP() << "no window: " << pw::video_error();
    // The pointer is already inside the window, so the zero hides come from the setting alone.
    window.point_at(100, 100);
    step();
    EXPECT_EQ(pw::cursor_visibility_calls().hides, 0) << "the game's cursors are off";
    EXPECT_FALSE(system().cursor_control_attached());

    app->SetCustomCursorsEnabled(true);
    // Totals run on from row to row. Entering at 100,100 hides once; x 1100 is past the width of
    // 1024 and shows once; 500,-3 is still outside, so nothing is called; 512,384 hides a second
    // time. The corner 1024,768, one past the last pixel, adds no show, so it still counts as
    // inside.
    const struct {
        int x, y;
        int shows, hides;  // calls so far, after two steps at the point
    } moves[] = {{100, 100, 0, 1}, {1100, 100, 1, 1}, {500, -3, 1, 1}, {512, 384, 1, 2}, {1024, 768, 1, 2}};
    for (const auto& move : moves) {
        window.point_at(move.x, move.y);
        // The second step at the same point must add no call, which is what catches a show or hide
        // repeated each frame.
        step(2);
        EXPECT_EQ(pw::cursor_visibility_calls().shows, move.shows) << move.x << "," << move.y;
        EXPECT_EQ(pw::cursor_visibility_calls().hides, move.hides) << move.x << "," << move.y;
    }
    EXPECT_TRUE(system().cursor_control_attached());
    EXPECT_FALSE(system().system_cursor_shown());
    {
        // The pointer has not moved since the last row, so the third total of shows, from 1 to 2,
        // is due to the editor alone. Its scope ends before the next step, which hides the cursor
        // again.
        EditingLayout editing;
        step();
        EXPECT_EQ(pw::cursor_visibility_calls().shows, 2) << "the layout editor works with the system cursor";
    }
    step();
    EXPECT_EQ(pw::cursor_visibility_calls().hides, 3);
}

TEST_F(FarmScreenSystemTest, TheCursorControlStaysInFrontAndPassesEveryMove) {
    app->SetCustomCursorsEnabled(true);
    // Refreshed before the push, so the screen arrives later than the control and the control must
    // still end up last among the widgets.
    system().refresh_cursor_control();
    FadingScreen screen(system());
    system().push_modal_screen(&screen);
    step();
    Brio::WidgetManager& widgets = *app->GetWidgetManager();
    ASSERT_FALSE(widgets.children.empty());
    EXPECT_EQ(widgets.children.back(), system().cursor_control().impl()) << "in front of the pushed screen";
    EXPECT_EQ(system().cursor_control().dimensions().width, 1024);

    // The last argument packs the point, x in the low 16 bits and y in the high 16, so this one
    // reads as x 30, y 70.
    system().process_message(512, 0, (70u << 16) | 30u);
    EXPECT_EQ(app->cursor_manager().position().x, 30);
    EXPECT_EQ(app->cursor_manager().position().y, 70);

    app->SetCustomCursorsEnabled(false);
    FadingScreen next(system());
    system().push_screen(&next);
    // The control is looked for after a push and a step, not straight after the setting changes,
    // and both the system's own flag and the widget list must agree that it is gone.
    step();
    EXPECT_FALSE(system().cursor_control_attached()) << "refreshed without the game's cursors";
    EXPECT_FALSE(widgets.HasWidget(system().cursor_control().impl()));
}

}  // namespace
}  // namespace farm_app_test

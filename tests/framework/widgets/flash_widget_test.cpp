// The movie widget: without a player (this system), and over a scripted control for pausing, drawing and input.
#include "framework/widgets/flash_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "widget_fixtures.h"

namespace {

using Brio::FlashWidget;
namespace pf = platform::flash;

// The host's activity and cursors as the widget sets them.
class FlashHost : public Brio::test::TestHost {
public:
    bool active = true;
    // Keeps each override in order, nullptr included, which is how the widget takes an override
    // back.
    std::vector<const platform::window::Cursor*> overrides;
    bool IsAppActive() const override { return active; }
    void SetOverrideCursor(const platform::window::Cursor* cursor) override { overrides.push_back(cursor); }
};

// Both kinds of event go into one list, so tests can check their order and number together.
class StopListener : public Brio::FlashListener {
public:
    std::vector<std::string> heard;
    void FlashAnimationStopped(int32_t id) override { heard.push_back("stopped " + std::to_string(id)); }
    void FlashCommand(int32_t id, const std::string& command, const std::string& arguments) override {
        heard.push_back("command " + std::to_string(id) + " " + command + " " + arguments);
    }
};

// A control that plays until told otherwise, fills what it is asked to draw and logs its calls.
class ScriptedControl : public pf::Control {
public:
    // The site is the control's way back to the widget; tests use it to raise events as a player
    // would.
    explicit ScriptedControl(pf::ControlSite& s) : site(s) {}
    bool SetMovie(const std::string& path) override {
        log.push_back("movie " + path);
        // Always succeeds, so the movie names in the tests need no files behind them.
        return true;
    }
    void SetTransparent() override { log.push_back("transparent"); }
    bool Play() override {
        log.push_back("play");
        playing = true;
        return true;
    }
    void StopPlay() override {
        log.push_back("stop");
        playing = false;
    }
    // Reports a plain flag, which a test can clear directly to act out a movie that ran out, with
    // no "stop" in the log.
    bool IsPlaying() override { return playing; }
    void SetObjectRects(const pf::ControlRect& position, const pf::ControlRect&) override {
        log.push_back("rects " + std::to_string(position.left) + "," + std::to_string(position.top) + "," +
                      std::to_string(position.right) + "," + std::to_string(position.bottom));
    }
    // Right and bottom are exclusive, and `pitch` counts pixels, not bytes. Only the clip is
    // filled, so pixels outside it keep what the widget drew.
    void Draw(uint32_t* pixels, int32_t, int32_t, int32_t pitch, const pf::ControlRect& clip) override {
        drawn.push_back(clip);
        for (int32_t y = clip.top; y < clip.bottom; ++y)
            for (int32_t x = clip.left; x < clip.right; ++x) pixels[y * pitch + x] = 0xFF00FF00u;
    }
    // The position packs x in the low 16 bits and y in the high 16, and is logged as "x,y".
    void WindowMessage(uint32_t message, uint32_t flags, uint32_t position) override {
        log.push_back("msg " + std::to_string(message) + " " + std::to_string(flags) + " " +
                      std::to_string(position & 0xFFFF) + "," + std::to_string(position >> 16));
    }
    pf::ControlCursor Cursor(const platform::window::Cursor** other) override {
        *other = otherCursor;
        return cursor;
    }

    pf::ControlSite& site;
    bool playing = false;
    std::vector<std::string> log;
    std::vector<pf::ControlRect> drawn;
    pf::ControlCursor cursor = pf::ControlCursor::Arrow;
    const platform::window::Cursor* otherCursor = nullptr;
};

// Blits may round a channel down by one.
bool NearPixel(uint32_t got, uint32_t want) {
    // Compares the four 8-bit channels one by one, alpha included: 0xFF09141E passes for
    // 0xFF0A141E, but a channel off by two fails.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(got >> shift & 0xFF), b = int(want >> shift & 0xFF);
        if (a - b > 1 || b - a > 1) return false;
    }
    return true;
}

class FlashWidgetTest : public ::testing::Test {
protected:
    // The factory outlives the fixture and captures `this`, so it must be reset, or a later test's
    // widget would call into a destroyed object.
    void TearDown() override { pf::set_control_factory({}); }

    // Controls made from now on are scripted; `control` points at the last one.
    void UseScriptedControls() {
        // Call this before constructing a widget, because the widget asks for its control in its
        // constructor.
        pf::set_control_factory([this](pf::ControlSite& site) {
            auto made = std::make_unique<ScriptedControl>(site);
            // A borrowed pointer: ownership passes to the caller with the return. It is valid
            // while that control lives, and the next control made replaces it.
            control = made.get();
            return made;
        });
    }

    FlashHost host;
    Brio::WidgetManager manager{&host};
    StopListener listener;
    ScriptedControl* control = nullptr;
};

TEST_F(FlashWidgetTest, WithoutAPlayerTheMovieCannotStartAndEndsAtTheNextUpdate) {
    FlashWidget widget(7, &listener);
    EXPECT_EQ(widget.flash, nullptr);
    widget.backgroundColor = Brio::Color(10, 20, 30, 255);
    manager.AddWidget(&widget);
    widget.Resize(0, 0, 8, 6);
    // The failed start reports nothing itself; the next Update moves the state to `kEnded` and
    // tells the listener.
    EXPECT_FALSE(widget.StartAnimation("logo.swf"));
    widget.Update();
    EXPECT_EQ(widget.state, FlashWidget::kEnded);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"stopped 7"}));
    widget.Update();
    EXPECT_EQ(listener.heard.size(), 1u);  // told once

    // Input and drawing go on: the background shows.
    widget.MouseMove(2, 2);
    widget.MouseDown(2, 2, Brio::Widget::kLeftButton, 1);
    widget.MouseLeave();
    Brio::MemoryImage target;
    target.Create(8, 6);
    Brio::Graphics g(&target);
    widget.Draw(&g);
    // The pixel at (4, 3) of an 8-pixel-wide image; 10, 20, 30 in hex is 0A141E.
    EXPECT_TRUE(NearPixel(target.GetBits()[3 * 8 + 4], 0xFF0A141Eu)) << std::hex << target.GetBits()[3 * 8 + 4];
    manager.RemoveWidget(&widget);
}

TEST_F(FlashWidgetTest, InactivityPausesOnceAndAnEarlierPauseStaysAfterReactivation) {
    UseScriptedControls();
    host.active = false;  // inactive already when made: nothing is undone that was not done
    FlashWidget widget(1, &listener);
    manager.AddWidget(&widget);
    widget.Resize(0, 0, 4, 4);
    ASSERT_TRUE(widget.StartAnimation("a.swf"));
    // Drops the calls made by sizing and starting, so the log below holds only what the updates
    // cause.
    control->log.clear();

    // Five inactive updates may add only one pause. If each added its own, a single reactivation
    // could not bring the count back to 0.
    for (int i = 0; i < 5; ++i) widget.Update();
    EXPECT_EQ(widget.pauseCount, 1);
    EXPECT_EQ(control->log, (std::vector<std::string>{"stop"}));
    host.active = true;
    widget.Update();
    widget.Update();
    EXPECT_EQ(widget.pauseCount, 0);
    EXPECT_EQ(widget.state, FlashWidget::kPlaying);
    EXPECT_EQ(control->log, (std::vector<std::string>{"stop", "play"}));

    // A pause of the owner's holds across inactivity; Resume never goes below 0.
    widget.Pause();
    // The count is already 1 from the owner. Inactivity adds its own pause and reactivation
    // removes just that one, so the count is 1 again and the movie stays stopped.
    host.active = false;
    widget.Update();
    host.active = true;
    widget.Update();
    EXPECT_EQ(widget.pauseCount, 1);
    EXPECT_FALSE(control->playing);
    widget.Resume();
    // One Resume more than there were pauses: the count stays at 0, so a later Pause still takes
    // effect.
    widget.Resume();
    EXPECT_EQ(widget.pauseCount, 0);
    EXPECT_TRUE(control->playing);
    manager.RemoveWidget(&widget);
}

TEST_F(FlashWidgetTest, AMovieEndingWhilePausedIsNotReported) {
    UseScriptedControls();
    FlashWidget widget(3, &listener);
    // Pausing before the start still lets StartAnimation load the movie and return true, but Play
    // is not called.
    widget.Pause();
    ASSERT_TRUE(widget.StartAnimation("a.swf"));  // paused: not played
    EXPECT_FALSE(control->playing);
    // The control is not playing, so the widget counts the movie as ended, yet tells the listener
    // nothing because it is paused.
    widget.Update();
    EXPECT_EQ(widget.state, FlashWidget::kEnded);
    EXPECT_TRUE(listener.heard.empty());

    FlashWidget second(4, &listener);
    ASSERT_TRUE(second.StartAnimation("b.swf"));
    // `control` now points at the second widget's control. This widget is not paused, so its end
    // is reported.
    control->playing = false;  // the movie ran out
    second.Update();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"stopped 4"}));
}

TEST_F(FlashWidgetTest, InvalidationsAreUnitedAndDrawnInsideTheWidget) {
    UseScriptedControls();
    FlashWidget widget(1, nullptr);
    manager.AddWidget(&widget);
    widget.Resize(10, 20, 40, 30);
    // The control gets edges, not a size, in the manager's coordinates: 10 + 40 = 50 and 20 + 30 =
    // 50.
    EXPECT_EQ(control->log.back(), "rects 10,20,50,50");
    Brio::MemoryImage target;
    target.Create(40, 30);
    Brio::Graphics g(&target);
    // The first draw uses up the invalidation from sizing, so the one recorded after the clear
    // comes from the two rectangles below.
    widget.Draw(&g);
    control->drawn.clear();

    const pf::ControlRect a{12, 22, 15, 25}, b{30, 40, 35, 45};
    widget.site->InvalidateRect(&a);
    widget.site->InvalidateRect(&b);
    // The union runs from (12, 22) to (35, 45), and Rect holds position and size, hence 23 by 23.
    EXPECT_EQ(widget.dirtyRect, Brio::Rect(12, 22, 23, 23));
    widget.Update();
    widget.Draw(&g);
    ASSERT_EQ(control->drawn.size(), 1u);
    // The clip is relative to the widget: subtracting its position (10, 20) turns 12, 22, 35, 45
    // into 2, 2, 25, 25.
    const pf::ControlRect clip = control->drawn[0];
    EXPECT_EQ((std::vector<int32_t>{clip.left, clip.top, clip.right, clip.bottom}),
              (std::vector<int32_t>{2, 2, 25, 25}));
    // Pixel (10, 10) lies between the two invalidated rectangles and in neither, so green here
    // shows that the whole union was redrawn.
    EXPECT_TRUE(NearPixel(target.GetBits()[10 * 40 + 10], 0xFF00FF00u));
    EXPECT_FALSE(widget.flashDirty);

    widget.site->InvalidateRect(nullptr);  // everything
    EXPECT_EQ(widget.dirtyRect, widget.GetRect());
    manager.RemoveWidget(&widget);
}

TEST_F(FlashWidgetTest, MouseReachesTheControlAndTheCursorFollowsIt) {
    UseScriptedControls();
    FlashWidget widget(1, nullptr);
    manager.AddWidget(&widget);
    widget.Resize(100, 50, 40, 30);
    control->log.clear();

    widget.MouseDown(5, 6, Brio::Widget::kRightButton, 1);  // not passed on
    EXPECT_TRUE(control->log.empty());
    widget.MouseDown(5, 6, Brio::Widget::kLeftButton, 1);
    widget.MouseUp(5, 6, Brio::Widget::kLeftButton, 1);
    // The calls go straight to the widget, so the manager has seen no press and the drag is
    // dropped.
    widget.MouseDrag(7, 8);  // no button down in the manager: nothing
    // Positions reach the control with the widget's own added: 100 + 5 and 50 + 6. Message 513 is
    // the left press with its button flag, 514 the release without it.
    EXPECT_EQ(control->log, (std::vector<std::string>{"msg 513 1 105,56", "msg 514 0 105,56"}));

    // Not a real cursor: the address is only compared, so it must never be dereferenced.
    static const platform::window::Cursor* const kBeam = reinterpret_cast<const platform::window::Cursor*>(0x10);
    control->cursor = pf::ControlCursor::Other;
    control->otherCursor = kBeam;
    // Set by hand because the move below bypasses the manager.
    widget.isOver = true;
    widget.MouseMove(1, 2);
    EXPECT_TRUE(widget.hasFlashCursor);
    ASSERT_FALSE(host.overrides.empty());
    EXPECT_EQ(host.overrides.back(), kBeam);
    EXPECT_EQ(host.cursorIds.back(), Brio::ImageHost::kCursorHand);

    // Leaving restores the arrow, whatever the control still shows.
    widget.MouseLeave();
    // Leaving is sent as a move to (-1, -1) in the widget, just outside its corner, which becomes
    // 99,49.
    EXPECT_EQ(control->log.back(), "msg 512 0 99,49");
    EXPECT_EQ(host.overrides.back(), nullptr);
    EXPECT_EQ(host.cursorIds.back(), Brio::ImageHost::kCursorArrow);
    manager.RemoveWidget(&widget);
}

TEST_F(FlashWidgetTest, CommandsWithTwoTextsReachTheListenerAndUnknownEventsAreRefused) {
    UseScriptedControls();
    FlashWidget widget(9, &listener);
    const pf::EventArgument text1{true, "fscommand"}, text2{true, "quit"}, other{false, ""};
    struct Case {
        int32_t dispatchId;
        std::vector<pf::EventArgument> arguments;
        int32_t answer;
        // The running total of listener calls. It stays at 1 because only the first case, dispatch
        // id 150 with two texts, is forwarded.
        size_t heard;
    };
    const Case cases[] = {
        {150, {text1, text2}, pf::kEventHandled, 1},
        {150, {text1, other}, pf::kEventHandled, 1},
        {150, {text1}, pf::kEventHandled, 1},
        {1958, {}, pf::kEventHandled, 1},
        {-609, {}, pf::kEventHandled, 1},
        {151, {text1, text2}, pf::kEventUnknown, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dispatchId);
        // The control exists without StartAnimation, so events can be raised at once. Id 150 with
        // other arguments still counts as handled, though nothing is passed on.
        EXPECT_EQ(control->site.Event(c.dispatchId, c.arguments), c.answer);
        EXPECT_EQ(listener.heard.size(), c.heard);
    }
    EXPECT_EQ(listener.heard[0], "command 9 fscommand quit");
}

}  // namespace

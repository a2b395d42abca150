// A started video layer with one window under the dummy driver, and helpers to feed SDL events.
#pragma once

#include "platform/window/message_pump.h"
#include "platform/window/video.h"
#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform::window::testing {

// The video layer started for one test.
class VideoFixture : public ::testing::Test {
protected:
    // A failed assertion here keeps gtest from running the test body, though TearDown still runs.
    void SetUp() override { ASSERT_TRUE(init_video()) << video_error(); }
    void TearDown() override { quit_video(); }
};

// One visible window on a started video layer, with the test's own clock.
class WindowFixture : public VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure is
        // looked up here; without this a window would be asked of a layer that never started.
        if (HasFatalFailure()) return;
        // The lambda reads clock_ afresh at each call, so a test moves time on by assigning to
        // clock_.
        set_tick_source([this] { return clock_; });
        WindowOptions options;
        options.title = "test";
        options.width = 320;
        options.height = 240;
        options.visible = true;
        window_ = Window::create(options);
        ASSERT_TRUE(window_) << video_error();
        // Making and showing the window can queue messages of its own; they are thrown away so
        // that a test sees just what it causes.
        drain();
    }
    void TearDown() override {
        // The window goes first, while the layer it was made on is still running.
        window_.reset();
        VideoFixture::TearDown();
    }

    // Takes messages out in queue order until peek_message finds none, so a second call right
    // after returns an empty vector.
    std::vector<Message> drain() {
        std::vector<Message> out;
        Message m;
        while (peek_message(m)) out.push_back(m);
        return out;
    }

    Uint32 id() const { return SDL_GetWindowID(window_->sdl_window()); }

    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so a dropped event fails too. The ASSERT leaves just this helper; the
    // calling test runs on.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    void key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id();
        // Any type other than SDL_KEYDOWN is sent as released.
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        push(e);
    }
    // Typed text for the fixture's window, or for `target` when given.
    void text(const char* utf8, const Window* target = nullptr) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = target ? SDL_GetWindowID(target->sdl_window()) : id();
        // Text longer than the event's fixed array is cut to fit, with its terminator kept.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        push(e);
    }
    void button(Uint32 type, Uint8 which, Uint8 clicks, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id();
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = id();
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    // What data1 and data2 hold depends on the event: for SDL_WINDOWEVENT_RESIZED they are the new
    // width and height.
    void window_event(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id();
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        push(e);
    }

    std::uint32_t clock_ = 1000;
    std::unique_ptr<Window> window_;
};

}  // namespace platform::window::testing

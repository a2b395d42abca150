// Synthetic SDL input must come out of the pump as the window messages the framework expects.
#include "platform/os/clock.h"
#include "platform/window/keyboard.h"
#include "platform/window/virtual_keys.h"
#include "window_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace platform::window::testing {
namespace {

// Pushes synthetic SDL events at the fixture's window and compares the messages the pump returns.
// The largest test is a table: a row's function pushes its events, drain collects the messages,
// and they are matched in order with the row's list. The other tests cover scaled picture
// coordinates, key state, window events, timers, posting, waiting and dispatch. Timers and input
// times follow the fixture's clock_, which a test moves by hand, while the lengths of waits are
// measured in real time with monotonic_ms.
struct Expected {
    std::uint32_t message;
    WParam wparam;
    std::optional<LParam> lparam;  // empty: not compared
};

// The input is a function so that a row's events are pushed when its turn comes and not while the
// table is built. Rows share one window and one keyboard state, so a row releases every key and
// button it presses; one left down would change the flags expected by later rows.
struct InputCase {
    std::string name;
    std::function<void()> input;
    std::vector<Expected> expected;
};

using MessagePumpTest = WindowFixture;

// The low bits hold the repeat count, which is 1 even for a repeated press; WasDown is what marks
// the repeat.
constexpr LParam kDown = 1;
constexpr LParam kRepeat = 1 | key_bit::WasDown;
// A released key was down until then, so a release carries both bits.
constexpr LParam kUp = 1 | key_bit::WasDown | key_bit::Released;
constexpr LParam kAlt = key_bit::AltDown;
constexpr LParam kExt = key_bit::Extended;

TEST_F(MessagePumpTest, InputBecomesMessages) {
    auto* self = this;
    std::vector<InputCase> cases = {
        {"key down, repeat, up",
         [self] {
             self->key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
             // The last argument marks an automatic repeat, which turns the second press from
             // kDown into kRepeat.
             self->key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true);
             self->key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
         },
         {{WM_KEYDOWN, 'A', kDown}, {WM_KEYDOWN, 'A', kRepeat}, {WM_KEYUP, 'A', kUp}}},
        {"arrow key is extended",
         [self] {
             // The extended bit tells the arrow key from the keypad key that shares its virtual
             // key code.
             self->key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
             self->key(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT);
         },
         {{WM_KEYDOWN, key::Left, kDown | kExt}, {WM_KEYUP, key::Left, kUp | kExt}}},
        {"Cyrillic letter key keeps its US place",
         [self] {
             // The symbol is no Latin letter, so 'A' can only have come from the scancode.
             self->key(SDL_KEYDOWN, 0x0444, SDL_SCANCODE_A);  // "ф" on a Russian layout
             self->key(SDL_KEYUP, 0x0444, SDL_SCANCODE_A);
         },
         {{WM_KEYDOWN, 'A', kDown}, {WM_KEYUP, 'A', kUp}}},
        {"characters in windows-1251, unmappable dropped",
         [self] { self->text("a\xD0\x96\xE4\xB8\xAD\xE2\x82\xAC"); },  // a, Zhe, a CJK sign, euro
         {{WM_CHAR, 'a', 1}, {WM_CHAR, 0xC6, 1}, {WM_CHAR, 0x88, 1}}},
        {"Enter types a carriage return",
         [self] {
             // No text event is pushed, so the pump has to make character 13 from the key press
             // itself, between the down and up messages.
             self->key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
             self->key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
         },
         {{WM_KEYDOWN, key::Enter, kDown}, {WM_CHAR, 13, 1}, {WM_KEYUP, key::Enter, kUp}}},
        {"Ctrl+C types character 3",
         [self] {
             // Again there is no text event. C is the third letter, so with Control held its press
             // gives character 3, while the key messages still say 'C'.
             self->key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
             self->key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C);
             self->key(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C);
             self->key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
         },
         {{WM_KEYDOWN, key::Control, kDown},
          {WM_KEYDOWN, 'C', kDown},
          {WM_CHAR, 3, 1},
          {WM_KEYUP, 'C', kUp},
          {WM_KEYUP, key::Control, kUp}}},
        {"Alt makes system keys; Alt+Enter a system character",
         [self] {
             // Alt's own press and release already carry the AltDown bit. Enter's character
             // follows its key into the system kind: WM_SYSCHAR, not WM_CHAR.
             self->key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
             self->key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
             self->key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
             self->key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
         },
         {{WM_SYSKEYDOWN, key::Alt, kDown | kAlt},
          {WM_SYSKEYDOWN, key::Enter, kDown | kAlt},
          {WM_SYSCHAR, 13, 1},
          {WM_SYSKEYUP, key::Enter, kUp | kAlt},
          {WM_SYSKEYUP, key::Alt, kUp | kAlt}}},
        {"AltGr types its characters",
         [self] {
             // Right Alt is the Alt key with the extended bit. Q therefore arrives as a system
             // key, but its character comes from the text event and must be a plain WM_CHAR, or
             // typing @ would look like a menu shortcut.
             self->key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT);
             self->key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q);
             self->text("@");
             self->key(SDL_KEYUP, SDLK_q, SDL_SCANCODE_Q);
             self->key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT);
         },
         {{WM_SYSKEYDOWN, key::Alt, kDown | kAlt | kExt},
          {WM_SYSKEYDOWN, 'Q', kDown | kAlt},
          {WM_CHAR, '@', 1},
          {WM_SYSKEYUP, 'Q', kUp | kAlt},
          {WM_SYSKEYUP, key::Alt, kUp | kAlt | kExt}}},
        {"left button down and up",
         [self] {
             // The flags describe the buttons after the event: Left is set on the press and
             // already gone on the release.
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 11, 21);
         },
         {{WM_LBUTTONDOWN, mouse_flag::Left, make_lparam(10, 20)}, {WM_LBUTTONUP, 0, make_lparam(11, 21)}}},
        {"right and middle buttons",
         [self] {
             // The presses are nested to show the flags building up and falling away: Right, then
             // Right and Middle, then Right, then none.
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 2);
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 3, 4);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 3, 4);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1, 2);
         },
         {{WM_RBUTTONDOWN, mouse_flag::Right, make_lparam(1, 2)},
          {WM_MBUTTONDOWN, mouse_flag::Right | mouse_flag::Middle, make_lparam(3, 4)},
          {WM_MBUTTONUP, mouse_flag::Right, make_lparam(3, 4)},
          {WM_RBUTTONUP, 0, make_lparam(1, 2)}}},
        {"double click from the click count",
         [self] {
             // The third argument is SDL's click count. A count of 2 turns the press into a double
             // click; the release stays an ordinary one.
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 5);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 5, 5);
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 5);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 5, 5);
             // No single right click came before this one, so the double click must follow from
             // SDL's count and not from presses counted by the pump.
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 5, 5);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 2, 5, 5);
         },
         {{WM_LBUTTONDOWN, mouse_flag::Left, make_lparam(5, 5)},
          {WM_LBUTTONUP, 0, make_lparam(5, 5)},
          {WM_LBUTTONDBLCLK, mouse_flag::Left, make_lparam(5, 5)},
          {WM_LBUTTONUP, 0, make_lparam(5, 5)},
          {WM_RBUTTONDBLCLK, mouse_flag::Right, make_lparam(5, 5)},
          {WM_RBUTTONUP, 0, make_lparam(5, 5)}}},
        {"wheel one notch each way",
         [self] {
             // A notch is 120 units in the high word of wparam. Turned the other way it is -120,
             // stored there as 0xFF88. The position in lparam is left out of the comparison.
             self->wheel(1);
             self->wheel(-1);
         },
         {{WM_MOUSEWHEEL, make_wparam(0, 120), std::nullopt}, {WM_MOUSEWHEEL, make_wparam(0, -120), std::nullopt}}},
        {"mouse move, with a negative coordinate packed into 16 bits",
         [self] {
             // x goes into the low word and y into the high word. For (-3, 300) these are 0xFFFD
             // and 0x012C, together 0x012CFFFD.
             self->motion(5, 7);
             self->motion(-3, 300);
         },
         {{WM_MOUSEMOVE, 0, make_lparam(5, 7)}, {WM_MOUSEMOVE, 0, LParam(0x012CFFFD)}}},
        {"Shift shows in the flags of a click",
         [self] {
             // The click is at (0, 0), hence lparam 0. On release the Left flag is gone while
             // Shift, still held, remains.
             self->key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
             self->button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0);
             self->button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 0, 0);
             self->key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
         },
         {{WM_KEYDOWN, key::Shift, kDown},
          {WM_LBUTTONDOWN, mouse_flag::Left | mouse_flag::Shift, 0},
          {WM_LBUTTONUP, mouse_flag::Shift, 0},
          {WM_KEYUP, key::Shift, kUp}}},
    };

    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.input();
        std::vector<Message> got = drain();
        // A fatal check, because the loop below indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].window, window_.get());
            EXPECT_EQ(got[i].message, c.expected[i].message);
            EXPECT_EQ(got[i].wparam, c.expected[i].wparam);
            if (c.expected[i].lparam) {
                EXPECT_EQ(got[i].lparam, *c.expected[i].lparam);
            }
        }
    }
}

TEST_F(MessagePumpTest, PackedParametersReadBackSigned) {
    // The low word 0xFFFD must be widened as a signed 16-bit number; read unsigned it would be
    // 65533, far to the right of the window instead of just left of it.
    EXPECT_EQ(x_param(LParam(0x012CFFFD)), -3);
    EXPECT_EQ(y_param(LParam(0x012CFFFD)), 300);
    EXPECT_EQ(wheel_delta(make_wparam(0, -120)), -120);
}

// A picture of another shape than the window stands centred between dark bars, and the mouse
// reaches the program in the picture's own pixels: a click lands where the picture shows it.
TEST_F(MessagePumpTest, ScaledPictureStandsBetweenBarsAndTakesTheMouseInItsPixels) {
    // 320 x 240 shows a 2:1 picture of four by two as 320 x 160, 40 pixels of bar above and below.
    std::uint32_t pixels[8];
    // Pixels are 0xAARRGGBB. The remainder by 4 is the column, so columns 0 and 1 are red in both
    // rows.
    for (int i = 0; i < 8; ++i) pixels[i] = (i % 4) < 2 ? 0xFFFF0000u : 0xFF0000FFu;  // red left, blue right
    // The pitch is in bytes: 4 pixels of 4 bytes make 16.
    ASSERT_TRUE(window_->present(pixels, 4, 2, 16)) << SDL_GetError();
    const Rect place = window_->picture_rect();
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 40);
    EXPECT_EQ(place.width, 320);
    EXPECT_EQ(place.height, 160);
    SDL_Surface* shown = SDL_GetWindowSurface(window_->sdl_window());
    ASSERT_TRUE(shown);
    // Rows are found by the surface's own pitch, which may exceed its width in bytes. SDL_GetRGB
    // undoes the surface's channel order and drops alpha, so results compare as 0xRRGGBB. The
    // arithmetic assumes 4 bytes per pixel.
    auto at = [&](int x, int y) {
        const Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, shown->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    };
    EXPECT_EQ(at(160, 20), 0u) << "bar above";
    EXPECT_EQ(at(10, 45), 0xFF0000u);
    EXPECT_EQ(at(310, 195), 0x0000FFu);
    EXPECT_EQ(at(160, 220), 0u) << "bar below";

    drain();
    // One picture pixel covers 80 by 80 window pixels: 250 / 80 gives 3, and (130 - 40) / 80 gives
    // 1.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 250, 130);  // the picture's pixel (3, 1)
    // (10 - 40) / 80 is a fraction between -1 and 0. It must round down to -1; cut towards zero it
    // would be 0, a hit on the picture's top row.
    motion(0, 10);                                              // in the bar: above the picture
    std::vector<Message> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, std::uint32_t(WM_LBUTTONDOWN));
    EXPECT_EQ(x_param(got[0].lparam), 3);
    EXPECT_EQ(y_param(got[0].lparam), 1);
    EXPECT_EQ(y_param(got[1].lparam), -1);
    // The way back aims at the centre: 3 * 80 + 40 is 280, and 40 + 80 + 40 is 160.
    const Point back = window_->picture_to_client({3, 1});
    EXPECT_EQ(back.x, 280);  // the middle of that pixel
    EXPECT_EQ(back.y, 160);

    // The same shape as the window: no bars, every point is its own.
    std::uint32_t full[4 * 3];
    for (std::uint32_t& p : full) p = 0xFF00FF00u;
    ASSERT_TRUE(window_->present(full, 4, 3, 16));
    EXPECT_EQ(window_->picture_rect().y, 0);
    EXPECT_EQ(at(160, 20), 0x00FF00u);
    // Without bars only the scale is left: 160 / 80 is 2.
    EXPECT_EQ(window_->client_to_picture({160, 120}).x, 2);
}

TEST_F(MessagePumpTest, InputTimeIsNotedButNotForOtherMessages) {
    clock_ = 5000;
    motion(1, 1);
    drain();
    EXPECT_EQ(last_input_tick(), 5000u);
    clock_ = 6000;
    // Neither a repaint nor a posted message is the user's doing, so the noted time has to stay at
    // 5000 although the clock has moved on.
    window_event(SDL_WINDOWEVENT_EXPOSED);
    post_message(window_.get(), WM_USER, 0, 0);
    drain();
    EXPECT_EQ(last_input_tick(), 5000u);
}

TEST_F(MessagePumpTest, KeyStateFollowsPumpedKeys) {
    key(SDL_KEYDOWN, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
    // Key state changes as events are pumped, not as they are pushed, so it is read after a drain.
    drain();
    // The right key sets the general Control state as well as its own, and leaves the left one
    // alone.
    EXPECT_TRUE(key_down(key::Control));
    EXPECT_TRUE(key_down(key::RightControl));
    EXPECT_FALSE(key_down(key::LeftControl));
    EXPECT_FALSE(key_down(key::Shift));
    key(SDL_KEYUP, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0);
    drain();
    EXPECT_FALSE(key_down(key::Control));
    EXPECT_TRUE(key_down(key::LeftButton));

    // Releases for no window (the focus left every window) still count, and make no message.
    key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    drain();
    // A zeroed event has window id 0, which SDL gives to no window.
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_LSHIFT;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    push(e);
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(key_down(key::Shift));
}

TEST_F(MessagePumpTest, WindowEventsBecomeStateMessages) {
    // Gaining the focus makes three messages, with the application's activation first; losing it
    // makes three more, with the window's deactivation first.
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 200);
    window_event(SDL_WINDOWEVENT_MINIMIZED);
    window_event(SDL_WINDOWEVENT_EXPOSED);
    window_event(SDL_WINDOWEVENT_EXPOSED);  // one paint is enough
    window_event(SDL_WINDOWEVENT_CLOSE);
    std::vector<std::pair<std::uint32_t, WParam>> got;
    for (const Message& m : drain()) got.emplace_back(m.message, m.wparam);
    // Seven events give ten messages: three for each focus change, two sizes, a single paint for
    // both exposures, and the close.
    std::vector<std::pair<std::uint32_t, WParam>> expected = {
        {WM_ACTIVATEAPP, 1},
        {WM_ACTIVATE, activation::Active},
        {WM_SETFOCUS, 0},
        {WM_ACTIVATE, activation::Inactive},
        {WM_ACTIVATEAPP, 0},
        {WM_KILLFOCUS, 0},
        {WM_SIZE, size_kind::Restored},
        {WM_SIZE, size_kind::Minimized},
        {WM_PAINT, 0},
        {WM_CLOSE, 0},
    };
    EXPECT_EQ(got, expected);
}

TEST_F(MessagePumpTest, QuitEventAsksEveryWindowToClose) {
    // SDL's quit event names no window. It arrives as WM_CLOSE for the open window, not as
    // WM_QUIT, so the program can still refuse or ask.
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    std::vector<Message> got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_CLOSE);
    EXPECT_EQ(got[0].window, window_.get());
}

TEST_F(MessagePumpTest, WideWindowGetsUtf16Characters) {
    WindowOptions options;
    options.wide_chars = true;
    auto wide = Window::create(options);
    ASSERT_TRUE(wide);
    // Zhe fits one unit. The emoji is U+1F600: less 0x10000 that leaves 0xF600, whose upper ten
    // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    text("\xD0\x96\xF0\x9F\x98\x80", wide.get());  // Zhe, an emoji
    std::vector<WParam> got;
    // Filters by kind because creating the second window may have queued messages of its own.
    for (const Message& m : drain())
        if (m.message == WM_CHAR) got.push_back(m.wparam);
    EXPECT_EQ(got, (std::vector<WParam>{0x0416, 0xD83D, 0xDE00}));
}

TEST_F(MessagePumpTest, TimerFiresOnTheFakeClockWithoutCatchingUp) {
    window_->set_timer(100, 10);
    Message m;
    EXPECT_FALSE(peek_message(m));
    // Exactly one period is enough: the timer is due at its time, not after it.
    clock_ += 10;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wparam, 100u);
    EXPECT_EQ(m.window, window_.get());
    EXPECT_FALSE(peek_message(m));
    // The missed ticks are dropped, so a program that stalled is not flooded when it reads again.
    clock_ += 45;  // four periods late: one message
    EXPECT_TRUE(peek_message(m));
    EXPECT_FALSE(peek_message(m));
    EXPECT_TRUE(window_->kill_timer(100));
    clock_ += 100;
    EXPECT_FALSE(peek_message(m));
    // The second attempt reports that there is no such timer any more.
    EXPECT_FALSE(window_->kill_timer(100));
}

TEST_F(MessagePumpTest, PostedMessagesComeInOrderAndDieWithTheirWindow) {
    auto other = Window::create(WindowOptions{});
    ASSERT_TRUE(other);
    EXPECT_TRUE(post_message(window_.get(), WM_USER, 1, 2));
    EXPECT_TRUE(post_message(other.get(), WM_USER + 1, 0, 0));
    post_quit_message(7);
    // Keeps the bare address to show that posting to a destroyed window is refused.
    Window* gone = other.get();
    other.reset();
    EXPECT_FALSE(post_message(gone, WM_USER, 0, 0));
    std::vector<Message> got = drain();
    // The message already accepted for the other window vanished with it, while the quit request,
    // which belongs to no window, survived.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_USER);
    EXPECT_EQ(got[0].wparam, 1u);
    EXPECT_EQ(got[0].lparam, 2);
    EXPECT_EQ(got[1].message, WM_QUIT);
    EXPECT_EQ(got[1].window, nullptr);
    EXPECT_EQ(got[1].wparam, 7u);
}

TEST_F(MessagePumpTest, WaitReturnsForAPostFromAnotherThreadWithoutSleeping) {
    // With an empty queue a zero wait reports false at once.
    EXPECT_FALSE(wait_message(0));
    std::thread poster([this] { post_message(window_.get(), WM_USER, 0, 0); });
    // The post may land before the wait begins or during it, and both must end it. Ten seconds is
    // just a limit that a lost wake-up would run into.
    EXPECT_TRUE(wait_message(10000));
    poster.join();
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.message, WM_USER);
}

TEST_F(MessagePumpTest, ADueTimerEndsAMessageWaitButNotAnInputWait) {
    drain();
    window_->set_timer(100, 10);
    clock_ += 10;
    EXPECT_TRUE(wait_message(10000));
    const std::uint64_t start = platform::os::monotonic_ms();
    // The timer is still due and unread, yet a wait for input has to ignore it and last its full 5
    // ms. Real time is measured because clock_ stands still.
    EXPECT_FALSE(wait_input(5));
    EXPECT_GE(platform::os::monotonic_ms() - start, 5u);
    // The tick comes with the next read.
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_TRUE(window_->kill_timer(100));
}

TEST_F(MessagePumpTest, AWaitWithNothingToDoLastsItsWholeTime) {
    drain();
    const std::uint64_t start = platform::os::monotonic_ms();
    EXPECT_FALSE(wait_message(5));
    EXPECT_GE(platform::os::monotonic_ms() - start, 5u);
}

TEST_F(MessagePumpTest, DispatchReachesTheProcedureAndAltF4Closes) {
    std::vector<std::uint32_t> seen;
    // Records two kinds of message but passes them all on, since it is default_window_proc that
    // turns Alt+F4 into a close.
    window_->set_procedure([&](Window& w, std::uint32_t message, WParam wparam, LParam lparam) -> LResult {
        if (message == WM_SYSKEYDOWN || message == WM_CLOSE) seen.push_back(message);
        return default_window_proc(w, message, wparam, lparam);
    });
    key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
    key(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4);
    Message m;
    while (peek_message(m)) dispatch_message(m);
    // The first system key is Alt itself, the second F4; the close follows from F4's dispatch.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_CLOSE}));
}

TEST_F(MessagePumpTest, RegisteredMessagesAreStablePerName) {
    std::uint32_t a = register_window_message("NotifySunVale");
    // Registered numbers start at 0xC000, clear of the WM_USER range that programs number for
    // themselves.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(register_window_message("NotifySunVale"), a);
    EXPECT_NE(register_window_message("NotifyOther"), a);
}

}  // namespace
}  // namespace platform::window::testing

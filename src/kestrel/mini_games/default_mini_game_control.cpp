// The placeholder mini-game's layout and drawing.
#include "kestrel/mini_games/default_mini_game_control.h"

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/rect.h"
#include "framework/host/image_host.h"
#include "kestrel/graphics/app_view.h"
#include "platform/text/conversion.h"

namespace quill::kestrel::mini_games {

namespace {

constexpr int32_t kMiniGameAnsiCharset = 0;
constexpr int kMiniGameButtonWidth = 100;
constexpr int kMiniGameButtonHeight = 30;
constexpr int kMiniGameSquare = 500;

// Made on first use and kept until the program ends; bound to no application, so its glyph atlas
// never refers to one that has gone.
Brio::Font& default_mini_game_font() {
    static Brio::SysFont* font =
        new Brio::SysFont(nullptr, "Courier New", 12, kMiniGameAnsiCharset, false, false, false);
    return *font;
}

}  // namespace

DefaultMiniGameControl::DefaultMiniGameControl(const std::string& name) : name_(name) {}

DefaultMiniGameControl::~DefaultMiniGameControl() = default;

// Runs from set_callback, once the callback is stored. The size is taken from the host here and
// both buttons are placed from it, so a later change of the application's size does not move them
// by itself.
void DefaultMiniGameControl::init() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    set_position(view_offset());
    // Without a process host the layout falls back to 640 x 480, which puts the buttons at x 270
    // and y 180 and 215, with a gap of 5 between them.
    set_dimensions(Dimensions(host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480));
    const Dimensions size = dimensions();
    const int left = (size.width - kMiniGameButtonWidth) / 2;

    complete_button_.set_caption("Complete");
    complete_button_.set_dimensions(Dimensions(kMiniGameButtonWidth, kMiniGameButtonHeight));
    complete_button_.set_position(Point(left, size.height - 300));
    // The callback is looked up at the click and not captured, so the handler uses whichever one
    // is set then and does nothing when there is none. Capturing `this` relies on the button being
    // a member of the control.
    complete_button_.set_click_handler([this]() {
        if (callback()) callback()->set_completed(true);
    });

    leave_button_.set_caption("Leave");
    leave_button_.set_dimensions(Dimensions(kMiniGameButtonWidth, kMiniGameButtonHeight));
    leave_button_.set_position(Point(left, size.height - 265));
    leave_button_.set_click_handler([this]() {
        if (callback()) callback()->set_left(true);
    });

    add_child(&complete_button_);
    add_child(&leave_button_);
}

void DefaultMiniGameControl::on_draw(Brio::Graphics& g) {
    const Dimensions size = dimensions();
    // The fills below change the context's colour; it is put back at the end so that later drawing
    // with the same context is not tinted.
    const Brio::Color saved = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, 150));
    g.FillRect(0, 0, size.width, size.height);
    g.SetColor(Brio::Color(100, 100, 255));
    // The square keeps its size on a smaller control and then starts outside it: at 640 x 480 its
    // corner is (70, -10).
    g.FillRect((size.width - kMiniGameSquare) / 2, (size.height - kMiniGameSquare) / 2, kMiniGameSquare,
               kMiniGameSquare);
    Brio::Font& font = default_mini_game_font();
    const std::u16string text = platform::text::narrow_to_wide("MiniGame: " + name_);
    const int x = (size.width - font.StringWidth(text)) / 2;
    const int top = (size.height - font.GetHeight()) / 2;
    // The text is placed by its baseline, so the ascent is added to the top of the centred line.
    font.DrawString(&g, x, top + font.GetAscent(), text, Brio::Color(0, 0, 0),
                    Brio::Rect(0, 0, size.width, size.height));
    g.SetColor(saved);
}

}  // namespace quill::kestrel::mini_games

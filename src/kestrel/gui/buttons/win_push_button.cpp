// The system-style push button: bevel, shading and caption drawn from rectangles and one font.
#include "kestrel/gui/buttons/win_push_button.h"

#include "framework/fonts/font_data.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/rect.h"
#include "framework/host/image_host.h"

namespace quill::kestrel {

namespace {

constexpr int32_t kWinButtonAnsiCharset = 0;

// One font for every such button, made on the first draw and kept until the program ends. It is
// bound to no application, so its glyph atlas never refers to one that has gone.
Brio::Font& win_button_font() {
    static Brio::SysFont* font =
        new Brio::SysFont(nullptr, "Courier New", 12, kWinButtonAnsiCharset, false, false, false);
    return *font;
}

std::u16string win_button_caption(const std::string& caption) {
    std::u16string out;
    out.reserve(caption.size());
    for (const char c : caption) out.push_back(Brio::UnicodeOf1251(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace

WinPushButton::WinPushButton() = default;

WinPushButton::~WinPushButton() = default;

void WinPushButton::on_draw(Brio::Graphics& g) {
    Brio::Font& font = win_button_font();
    const Dimensions d = dimensions();
    const int w = d.width;
    const int h = d.height;
    const State state = button_state();
    const Brio::Color saved = g.GetColor();

    g.SetColor(Brio::Color(212, 208, 200));
    g.FillRect(0, 0, w, h);
    g.SetColor(Brio::Color(255, 255, 255));
    g.FillRect(0, 0, w, 1);
    g.FillRect(0, 0, 1, h);
    const Brio::Color dark(64, 64, 64);
    g.SetColor(dark);
    g.FillRect(w - 1, 0, 1, h);
    g.FillRect(0, h - 1, w - 1, 1);
    int press = 0;
    if (state == selected) {
        g.FillRect(0, 0, w, 1);
        g.FillRect(0, 0, 1, h);
        press = 1;
    } else {
        g.SetColor(Brio::Color(128, 128, 128));
        g.FillRect(1, h - 2, w - 2, 1);
        g.FillRect(w - 2, 1, 1, h - 2);
    }

    if (!caption_.empty()) {
        const std::u16string text = win_button_caption(caption_);
        const Brio::Color ink = state == disabled ? Brio::Color(192, 192, 192) : Brio::Color(0, 0, 0);
        const int x = (w - font.StringWidth(text)) / 2 + press;
        const int y = (h - font.GetHeight()) / 2 + font.GetAscent() + press;
        const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        const Brio::Rect clip(0, 0, host ? host->GetAppWidth() : 640, host ? host->GetAppHeight() : 480);
        font.DrawString(&g, x, y, text, ink, clip);
    }
    g.SetColor(saved);
}

}  // namespace quill::kestrel

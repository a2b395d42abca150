// The widget: state changes that mark dirty and tell the manager, input decoding, text helpers.
#include "framework/widgets/widget.h"

#include <algorithm>
#include <cstdlib>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "platform/window/virtual_keys.h"

namespace Brio {

// One switch for all widgets, read anew at each text call that uses ColorCodesScope.
bool widgetColoredText = true;

namespace key = platform::window::key;

namespace {

// Sets the context's colour-code switch for one call and puts it back.
class ColorCodesScope {
public:
    // The context is held by pointer and must outlive the scope.
    explicit ColorCodesScope(Graphics* g) : g_(g), old_(g->mColorCodes) { g->mColorCodes = widgetColoredText; }
    ~ColorCodesScope() { g_->mColorCodes = old_; }

private:
    Graphics* g_;
    bool old_;
};

}  // namespace

Widget::Widget() = default;

Widget::~Widget() {
    // Leaving the parent here keeps its list and the manager free of a pointer to freed memory.
    if (parent) parent->RemoveWidget(this);
}

void Widget::SetVisible(bool on) {
    // Setting the same state again causes neither a redraw nor a new hover check.
    if (visible == on) return;
    visible = on;
    if (on) {
        MarkDirty();
    } else {
        // A hidden widget no longer covers its area, so what lies around and beneath it has to be
        // redrawn too.
        MarkDirtyFull();
    }
    // The widget under a still mouse may have changed.
    if (manager) manager->RefreshMouseOver();
}

void Widget::SetColorsRGBA(const int32_t (*rgba)[4], int32_t count) {
    // Clearing first drops old entries beyond count, so a shorter table does not keep colours of
    // the longer one.
    colors.clear();
    for (int32_t i = 0; i < count; ++i) SetColor(i, Color(rgba[i][0], rgba[i][1], rgba[i][2], rgba[i][3]));
    // Needed for a count of 0, where no SetColor call has marked the widget.
    MarkDirty();
}

void Widget::SetColorsRGB(const int32_t (*rgb)[3], int32_t count) {
    colors.clear();
    for (int32_t i = 0; i < count; ++i) SetColor(i, Color(rgb[i][0], rgb[i][1], rgb[i][2]));
    MarkDirty();
}

void Widget::SetColor(int32_t index, const Color& color) {
    // Tested before the cast, which would turn a negative index into a huge size.
    if (index < 0) return;
    // Setting index 3 in an empty table makes four entries, with 0 to 2 holding the default
    // colour.
    if (size_t(index) >= colors.size()) colors.resize(size_t(index) + 1, Color());
    colors[size_t(index)] = color;
    MarkDirty();
}

Color Widget::GetColorOr(int32_t index, const Color& fallback) const {
    if (index < 0 || size_t(index) >= colors.size()) return fallback;
    return colors[size_t(index)];
}

Color Widget::GetColor(int32_t index) const { return GetColorOr(index, Color()); }

void Widget::SetDisabled(bool on) {
    if (disabled == on) return;
    disabled = on;
    // The disabled flag is already set here, so the manager sees the new state while it lets go of
    // the widget.
    if (on && manager) manager->ForgetWidget(this);
    MarkDirty();
    // A widget enabled under a still mouse is hovered at once.
    if (!on && manager && Contains(manager->lastMouseX, manager->lastMouseY)) {
        manager->TrackMouse(manager->lastMouseX, manager->lastMouseY);
    }
}

void Widget::ShowHandCursor(bool on) {
    if (ImageHost* app = ImageHost::GetProcessHost())
        app->SetCursorId(on ? ImageHost::kCursorHand : ImageHost::kCursorArrow);
}

// Passes through the virtual four-number form, so a subclass that overrides that one handles both.
// Move relies on the same.
void Widget::Resize(const Rect& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Widget::Resize(int32_t nx, int32_t ny, int32_t nw, int32_t nh) {
    // An unchanged rectangle costs no redraw. A subclass that does more after calling this still
    // runs its own part.
    if (nx == x && ny == y && nw == width && nh == height) return;
    // Must come before the fields change, while the widget still describes the area it is leaving.
    MarkDirtyFull();
    x = nx;
    y = ny;
    width = nw;
    height = nh;
    // The mark of the old area left the widget dirty, which would stop the mark of the new one
    // before it reached the siblings above the new area.
    dirty = false;
    MarkDirty();
    if (manager) manager->RefreshMouseOver();
}

void Widget::Move(int32_t nx, int32_t ny) { Resize(nx, ny, width, height); }

// A subclass that does not care about the priority overrides only the form without it.
void Widget::DrawOverlay(Graphics* g, int32_t /*priority*/) { DrawOverlay(g); }

void Widget::GotFocus() { hasFocus = true; }

void Widget::LostFocus() { hasFocus = false; }

void Widget::KeyDown(int32_t keyCode) {
    if (keyCode != key::Tab || !manager) return;
    Widget* target = manager->keyDown[key::Shift] ? tabPrev : tabNext;
    // Without a neighbour in that direction the focus stays where it is.
    if (target) manager->SetFocus(target);
}

void Widget::MouseDown(int32_t px, int32_t py, int32_t clickCode) {
    // 3 is tested before the positive codes, so it is never read as three left clicks. 2 gives the
    // left button with 2 clicks, -1 the right button with 1.
    if (clickCode == 3) {
        MouseDown(px, py, kMiddleButton, 1);
    } else if (clickCode >= 0) {
        MouseDown(px, py, kLeftButton, clickCode);
    } else {
        MouseDown(px, py, kRightButton, -clickCode);
    }
}

void Widget::MouseUp(int32_t px, int32_t py, int32_t clickCode) {
    // The position-only form runs for whichever button was released. Slider ends its drags there.
    MouseUp(px, py);
    if (clickCode == 3) {
        MouseUp(px, py, kMiddleButton, 1);
    } else if (clickCode >= 0) {
        MouseUp(px, py, kLeftButton, clickCode);
    } else {
        MouseUp(px, py, kRightButton, -clickCode);
    }
}

Rect Widget::DrawCenteredLineShadowed(Graphics* g, int32_t ly, const std::u16string& text, const Color& main,
                                      const Color& shadow, const Point& offset) {
    Font* font = g->GetFont();
    const int32_t w = font ? font->StringWidth(text) : 0;
    const int32_t lx = (width - w) / 2;
    // The shadow goes first so that the main text lies on top; the context is left with the main
    // colour.
    g->SetColor(shadow);
    g->DrawString(text, lx + offset.mX, ly + offset.mY);
    g->SetColor(main);
    g->DrawString(text, lx, ly);
    const int32_t ascent = font ? font->GetAscent() : 0;
    const int32_t fontHeight = font ? font->GetHeight() : 0;
    // The rectangle covers both texts. An offset of (2, -1) adds 2 to the width and 1 to the
    // height and moves the top up by 1; only a negative offset shifts the corner. Without a font
    // the text measures 0.
    return Rect(lx + std::min(offset.mX, 0), ly + std::min(offset.mY, 0) - ascent, w + std::abs(offset.mX),
                fontHeight + std::abs(offset.mY));
}

Rect Widget::DrawCenteredLine(Graphics* g, int32_t ly, const std::u16string& text) {
    Font* font = g->GetFont();
    // Without a font nothing is drawn, and the answer is an empty rectangle at the middle.
    if (!font) return Rect(width / 2, ly, 0, 0);
    const int32_t w = font->StringWidth(text);
    // Text wider than the widget gets a negative start and sticks out on both sides alike.
    const int32_t lx = (width - w) / 2;
    g->DrawString(text, lx, ly);
    return Rect(lx, ly - font->GetAscent(), w, font->GetHeight());
}

int32_t Widget::DrawText(Graphics* g, const std::u16string& text, int32_t tx, int32_t ty, int32_t w,
                         int32_t justification, bool draw, int32_t offset, int32_t length) {
    // The scope lasts until the drawing call has returned, and then the context gets its old
    // switch back.
    ColorCodesScope codes(g);
    return g->DrawColoredString(text, tx, ty, w, justification, draw, offset, length, -1);
}

int32_t Widget::DrawWrappedText(Graphics* g, const Rect& rect, const std::u16string& text, int32_t lineSpacing,
                                int32_t justification) {
    ColorCodesScope codes(g);
    return g->DrawWrappedString(rect, text, lineSpacing, justification, nullptr, -1, nullptr);
}

int32_t Widget::MeasureWrappedTextHeight(Graphics* g, int32_t w, const std::u16string& text, int32_t lineSpacing) {
    return g->MeasureWrappedHeight(w, text, lineSpacing, nullptr);
}

int32_t Widget::CountDigits(int32_t n) {
    // 64 bits: the powers of ten pass the 32-bit range above 999,999,999.
    int32_t count = 1;
    // 1234 passes 10, 100 and 1000 and counts 4. Zero and negative numbers never enter the loop
    // and count 1.
    for (int64_t power = 10; power <= n; power *= 10) ++count;
    return count;
}

void Widget::DrawNumberFromStrip(Graphics* g, int32_t number, int32_t nx, int32_t ny, Image* strip, int32_t spacing) {
    if (!strip) return;
    if (number < 0) number = 0;
    const int32_t digits = CountDigits(number);
    // Starts as the first power of ten above the number and is divided before each use. 407 begins
    // at 1000, and 100, 10 and 1 then pick out 4, 0 and 7. It needs 64 bits because a ten-digit
    // number takes it to 10,000,000,000.
    int64_t divisor = 10;
    while (divisor <= number) divisor *= 10;
    const int32_t cell = strip->GetWidth() / 10;
    int32_t offset = 0;
    for (int32_t i = 0; i < digits; ++i) {
        // Each digit clips a fresh copy, so the window of one digit does not restrict the next.
        Graphics copy(*g);
        copy.ClipRect(nx + offset, ny, cell, strip->GetHeight());
        divisor /= 10;
        const int32_t digit = int32_t((number / divisor) % 10);
        // The whole strip is shifted left until the wanted cell lies in the clip window: with
        // cells of 12, digit 4 moves it by 48.
        copy.DrawImage(strip, nx + offset - cell * digit, ny);
        offset += cell + spacing;
    }
}

// Right and bottom edges are exclusive, so neighbours that touch never both contain a point. At x
// 10 with width 5 the columns are 10 to 14. The mouse insets play no part here.
bool Widget::Contains(int32_t px, int32_t py) const { return px >= x && px < x + width && py >= y && py < y + height; }

Rect Widget::GetInsetRect() const {
    // Both insets come off each dimension: (10, 10, 100, 40) with 5 on every side gives (15, 15,
    // 90, 30). Nothing is clamped, so insets larger than the widget give a negative size.
    return Rect(x + mouseInsets.left, y + mouseInsets.top, width - mouseInsets.left - mouseInsets.right,
                height - mouseInsets.top - mouseInsets.bottom);
}

}  // namespace Brio

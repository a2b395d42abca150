// A rectangular element of the widget tree: visibility, enabled state, focus, colours, input hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "framework/widgets/widget_container.h"

namespace Brio {

class Image;
class ImageHost;

// Copied into the drawing context's colour-code switch while a widget draws text.
extern bool widgetColoredText;

// Mouse buttons reach widgets as button numbers with a click count. The manager encodes a press
// as one click code: n > 0 the left button with n clicks, -n the right one, 3 the middle one.
class Widget : public WidgetContainer {
public:
    static constexpr int32_t kLeftButton = 0;
    static constexpr int32_t kRightButton = 1;
    static constexpr int32_t kMiddleButton = 2;

    Widget();
    ~Widget() override;

    virtual void OrderChanged() {}
    virtual void SetVisible(bool on);
    // rgba holds count entries of red, green, blue and alpha.
    virtual void SetColorsRGBA(const int32_t (*rgba)[4], int32_t count);
    virtual void SetColorsRGB(const int32_t (*rgb)[3], int32_t count);
    // Grows the table with opaque black when index lies beyond it.
    virtual void SetColor(int32_t index, const Color& color);
    virtual Color GetColorOr(int32_t index, const Color& fallback) const;
    // Opaque black for a missing entry.
    virtual Color GetColor(int32_t index) const;
    virtual void SetDisabled(bool on);
    virtual void ShowHandCursor(bool on);
    virtual void Resize(const Rect& rect);
    virtual void Resize(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void Move(int32_t x, int32_t y);
    virtual bool WantsFocus() { return wantsFocus; }
    // The framework never calls the overlay hooks itself.
    virtual void DrawOverlay(Graphics* g, int32_t priority);
    virtual void DrawOverlay(Graphics* /*g*/) {}
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char16_t /*ch*/) {}
    // Tab moves the focus to tabNext, with Shift to tabPrev.
    virtual void KeyDown(int32_t key);
    virtual void KeyUp(int32_t /*key*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int32_t /*x*/, int32_t /*y*/) {}
    virtual void MouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) {}
    // Decodes the click code into a button number and a click count.
    virtual void MouseDown(int32_t x, int32_t y, int32_t clickCode);
    virtual void MouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) {}
    // The position-only release first, then the decoded one.
    virtual void MouseUp(int32_t x, int32_t y, int32_t clickCode);
    virtual void MouseUp(int32_t /*x*/, int32_t /*y*/) {}
    virtual void MouseDrag(int32_t /*x*/, int32_t /*y*/) {}
    virtual void MouseWheel(int32_t /*delta*/) {}
    // False where a click must fall through to what lies beneath; (x, y) is widget-relative.
    virtual bool IsPointVisible(int32_t /*x*/, int32_t /*y*/) { return true; }
    // Text centred in the widget's width with a shadow at offset; answers the covered rectangle.
    virtual Rect DrawCenteredLineShadowed(Graphics* g, int32_t y, const std::u16string& text, const Color& main,
                                          const Color& shadow, const Point& offset);
    // y is the baseline; drawn in the context's font and colour.
    virtual Rect DrawCenteredLine(Graphics* g, int32_t y, const std::u16string& text);
    virtual int32_t DrawText(Graphics* g, const std::u16string& text, int32_t x, int32_t y, int32_t width,
                             int32_t justification, bool draw, int32_t offset, int32_t length);
    // Answers the height used.
    virtual int32_t DrawWrappedText(Graphics* g, const Rect& rect, const std::u16string& text, int32_t lineSpacing,
                                    int32_t justification);
    virtual int32_t MeasureWrappedTextHeight(Graphics* g, int32_t width, const std::u16string& text,
                                             int32_t lineSpacing);
    virtual int32_t CountDigits(int32_t n);
    // The strip holds the digits 0 to 9 side by side in cells of a tenth of its width. There is no
    // minus sign: a negative number shows as 0.
    virtual void DrawNumberFromStrip(Graphics* g, int32_t number, int32_t x, int32_t y, Image* strip, int32_t spacing);
    // (x, y) in the parent's coordinates.
    virtual bool Contains(int32_t x, int32_t y) const;
    // The rectangle shrunk by mouseInsets, in the parent's coordinates.
    virtual Rect GetInsetRect() const;

    bool visible = true;
    bool mouseVisible = true;
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    bool hasTransparencies = false;
    std::vector<Color> colors;
    Insets mouseInsets;
    bool handCursorOnHover = false;
    bool wantsFocus = false;
    Widget* tabPrev = nullptr;
    Widget* tabNext = nullptr;
};

}  // namespace Brio

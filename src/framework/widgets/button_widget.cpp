// The push button: listener calls, the hover fade and the bevel and image looks.
#include "framework/widgets/button_widget.h"

#include <algorithm>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "framework/widgets/button_listener.h"
#include "framework/widgets/widget_manager.h"

namespace Brio {

namespace {

// Turns mouse callbacks and the per-frame update into listener calls, and paints the button as a
// bevel or from state images. The mouse handlers and Update move overAlpha and mark the widget
// dirty; Draw then picks the look from that value and from isDown, isOver and disabled. Nothing
// here sets isDown or isOver, so this code relies on them being current when it is called. The
// rows below follow ColorIndex, so the two must change together.
const int32_t kButtonDefaultColors[6][3] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                            {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

// Steps such as 0.1 do not add up to exactly 1 in binary; a fade that is within rounding of its
// end has reached it.
constexpr double kFadeSnap = 1e-9;

}  // namespace

ButtonWidget::ButtonWidget(int32_t buttonId, ButtonListener* buttonListener) : id(buttonId), listener(buttonListener) {
    hasAlpha = true;
    for (const auto& c : kButtonDefaultColors) colors.push_back(Color(c[0], c[1], c[2]));
}

// Only the font is owned, whether made by EnsureFont or duplicated by SetFont. The images and the
// listener are left alone.
ButtonWidget::~ButtonWidget() { delete font; }

// A font already present wins, so size and charset count only when one is made. With an empty
// label the font can stay null, and Draw then skips the label metrics.
void ButtonWidget::EnsureFont(int32_t pointSize, int32_t charset) {
    if (font || label.empty()) return;
    font = new SysFont(ImageHost::GetProcessHost(), "Arial Unicode MS", pointSize, charset, false, false, false);
}

// Passing null drops the font; the next Draw with a label makes the default one again.
void ButtonWidget::SetFont(Font* newFont) {
    delete font;
    font = newFont ? newFont->Duplicate() : nullptr;
}

void ButtonWidget::MarkDirtyForHover() {
    // isDown counts because the pressed look also needs isOver, so crossing the edge while held
    // changes the picture even without a hover image.
    if (isDown || HasOverImage() || GetColor(HoverLabelColor) != GetColor(LabelColor)) MarkDirty();
}

void ButtonWidget::Update() {
    Widget::Update();
    if (isDown && isOver && listener) listener->ButtonHeld(id);
    if (isOver) {
        if (overAlphaFadeInSpeed > 0 && overAlpha < 1) {
            overAlpha += overAlphaFadeInSpeed;
            // With a speed of 0.1, ten steps give 0.9999999999999999; the snap makes that 1, so
            // the fade and its repaints end on the tenth step.
            if (overAlpha > 1 - kFadeSnap) overAlpha = 1;
            MarkDirty();
        }
    } else if (!isDown && overAlpha > 0) {
        // The fade-out waits while the button is held, even with the mouse away. A speed of 0
        // clears the hover image in one step.
        overAlpha = overAlphaFadeOutSpeed > 0 ? overAlpha - overAlphaFadeOutSpeed : 0;
        if (overAlpha < kFadeSnap) overAlpha = 0;
        MarkDirty();
    }
}

void ButtonWidget::SetDisabled(bool on) {
    Widget::SetDisabled(on);
    if (HasDisabledImage()) MarkDirty();
}

void ButtonWidget::MouseEnter() {
    // Without a fade-in, what is left of a fade-out is dropped, and Draw shows the hover image in
    // full through its isOver branch. With a fade-in, the fade goes on from the current value.
    if (overAlphaFadeInSpeed == 0 && overAlpha > 0) overAlpha = 0;
    MarkDirtyForHover();
    if (listener) listener->ButtonMouseEnter(id);
}

void ButtonWidget::MouseLeave() {
    if (overAlphaFadeOutSpeed == 0 && overAlpha > 0) {
        overAlpha = 0;
    } else if (overAlphaFadeOutSpeed > 0 && overAlpha == 0) {
        // The hover image fades out from full.
        overAlpha = 1;
    }
    MarkDirtyForHover();
    if (listener) listener->ButtonMouseLeave(id);
}

void ButtonWidget::MouseMove(int32_t mx, int32_t my) {
    if (listener) listener->ButtonMouseMove(id, mx, my);
}

void ButtonWidget::MouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t clickCount) {
    // The two-argument form by default forwards to the one-argument form, so listeners overriding
    // either one are reached.
    if (listener) listener->ButtonPressed(id, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) {
    // A release away from the button, or while the application is inactive, is no click.
    if (isOver && manager && manager->hasAppFocus && listener) listener->ButtonClicked(id);
    // The button is used again after the listener returns, so it must outlive the callback.
    MarkDirty();
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int32_t dx, int32_t dy) {
    // A rectangle with a width takes precedence over the state's own image, and without
    // buttonImage it draws nothing.
    if (rect.mWidth != 0) {
        if (buttonImage) g->DrawImage(buttonImage, dx, dy, rect);
    } else if (image) {
        g->DrawImage(image, dx, dy);
    }
}

void ButtonWidget::Draw(Graphics* g) {
    if (noDraw) return;
    EnsureFont(10, 0);
    // The comparison flips the look when inverted is set: such a button looks pressed at rest and
    // released while held.
    const bool pressed = (isDown && isOver && !disabled) != inverted;
    int32_t labelX = 0, labelY = 0;
    if (font) {
        const int32_t textWidth = font->StringWidth(label);
        // For width 100 and text 40 wide, centred gives 30 and right-aligned gives 60.
        labelX = labelJustify == 0 ? (width - textWidth) / 2 : (labelJustify == 1 ? width - textWidth : 0);
        const int32_t ascent = font->GetAscent();
        labelY = (ascent + height - ascent / 6 - 1) / 2;
    }
    g->SetFont(font);
    const Color labelColor = GetColor(isOver ? HoverLabelColor : LabelColor);

    // A hover or disabled image alone does not leave the bevel look; it takes buttonImage or
    // downImage.
    if (!buttonImage && !downImage) {
        if (!frameNoDraw) {
            g->SetColor(GetColor(FaceColor));
            g->FillRect(0, 0, width, height);
        }
        const Color topLeft = GetColor(pressed ? DarkEdgeColor : LightEdgeColor);
        const Color bottomRight = GetColor(pressed ? LightEdgeColor : DarkEdgeColor);
        if (!frameNoDraw) {
            g->SetColor(topLeft);
            // The top and left lines stop one pixel short, leaving the top-right and bottom-left
            // corners to the other edge colour.
            g->FillRect(0, 0, width - 1, 1);
            g->FillRect(0, 0, 1, height - 1);
            g->SetColor(bottomRight);
            g->FillRect(0, height - 1, width, 1);
            g->FillRect(width - 1, 0, 1, height);
            g->SetColor(GetColor(ShadeColor));
            if (pressed) {
                g->FillRect(1, 1, width - 3, 1);
                g->FillRect(1, 1, 1, height - 3);
            } else {
                g->FillRect(1, height - 2, width - 2, 1);
                g->FillRect(width - 2, 1, 1, height - 2);
            }
        }
        g->SetColor(labelColor);
        if (pressed) {
            g->DrawString(label, labelX + 1, labelY + 1);
        } else {
            g->DrawString(label, labelX, labelY);
        }
        return;
    }

    if (pressed) {
        // A missing down image falls back to the hover image, then to the normal one, shifted by a
        // pixel along with the label.
        if (HasDownImage()) {
            DrawButtonImage(g, downImage, downRect, 1, 1);
        } else if (HasOverImage()) {
            DrawButtonImage(g, overImage, overRect, 1, 1);
        } else {
            DrawButtonImage(g, buttonImage, normalRect, 1, 1);
        }
        g->SetColor(GetColor(HoverLabelColor));
        g->DrawString(label, labelX + 1, labelY + 1);
        return;
    }

    if (disabled && HasDisabledImage()) {
        DrawButtonImage(g, disabledImage, disabledRect, 0, 0);
    } else if (overAlpha > 0 && HasOverImage()) {
        // A partial fade is blended over the normal image; at full opacity the normal image is not
        // drawn.
        if (HasNormalImage() && overAlpha < 1) DrawButtonImage(g, buttonImage, normalRect, 0, 0);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, int32_t(overAlpha * 255)));
        DrawButtonImage(g, overImage, overRect, 0, 0);
        // Switched off again so that later images are not tinted with the fade colour.
        g->SetColorizeImages(false);
    } else if ((isOver || isDown) && HasOverImage()) {
        DrawButtonImage(g, overImage, overRect, 0, 0);
    } else if (HasNormalImage()) {
        DrawButtonImage(g, buttonImage, normalRect, 0, 0);
    }
    g->SetColor(labelColor);
    g->DrawString(label, labelX, labelY);
}

}  // namespace Brio

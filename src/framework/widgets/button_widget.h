// The framework's push button: a label over a bevel or state images, a hover fade, listener calls.
#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/rect.h"
#include "framework/widgets/widget.h"

namespace Brio {

class ButtonListener;
class Font;
class Image;

// A state has an image when its image pointer is set or its rectangle in buttonImage has a width.
class ButtonWidget : public Widget {
public:
    enum ColorIndex {
        LabelColor = 0,
        HoverLabelColor = 1,
        DarkEdgeColor = 2,
        LightEdgeColor = 3,
        ShadeColor = 4,
        FaceColor = 5,
    };

    ButtonWidget(int32_t id, ButtonListener* listener);
    ~ButtonWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool on) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;
    void MouseUp(int32_t x, int32_t y, int32_t button, int32_t clickCount) override;

    // Draws the rect part of buttonImage when rect has a width, else the whole image.
    virtual void DrawButtonImage(Graphics* g, Image* image, const Rect& rect, int32_t x, int32_t y);
    // Keeps a duplicate of the font.
    virtual void SetFont(Font* font);
    virtual bool IsButtonDown() { return isDown && isOver && !disabled; }

    bool HasNormalImage() const { return buttonImage || normalRect.mWidth != 0; }
    bool HasOverImage() const { return overImage || overRect.mWidth != 0; }
    bool HasDownImage() const { return downImage || downRect.mWidth != 0; }
    bool HasDisabledImage() const { return disabledImage || disabledRect.mWidth != 0; }

    int32_t id;
    std::u16string label;
    // 0 centred, 1 right-aligned, others left-aligned.
    int32_t labelJustify = 0;
    Font* font = nullptr;
    Image* buttonImage = nullptr;
    Image* overImage = nullptr;
    Image* downImage = nullptr;
    Image* disabledImage = nullptr;
    Rect normalRect;
    Rect overRect;
    Rect downRect;
    Rect disabledRect;
    // Swaps the pressed and released looks.
    bool inverted = false;
    bool noDraw = false;
    // The image-less look omits the face and the bevel.
    bool frameNoDraw = false;
    ButtonListener* listener;
    // Opacity of the hover image, 0 to 1, and its change per update.
    double overAlpha = 0;
    double overAlphaFadeOutSpeed = 0;
    double overAlphaFadeInSpeed = 0;

protected:
    // The label font, made on first use when missing and the label is not empty.
    void EnsureFont(int32_t pointSize, int32_t charset);
    void MarkDirtyForHover();
};

}  // namespace Brio

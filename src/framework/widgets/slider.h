// The framework's slider: a three-cell track image and a thumb that is dragged or jumps to a click.
#pragma once

#include <cstdint>

#include "framework/widgets/widget.h"

namespace Brio {

class Image;
class SliderListener;

// The thumb lies at (track length - thumb length) x value along the slider's axis.
class Slider : public Widget {
public:
    Slider(Image* trackImage, Image* thumbImage, int32_t id, SliderListener* listener);

    using Widget::MouseDown;
    using Widget::MouseUp;

    // Clamps to 0 .. 1 and redraws; the listener is not told.
    virtual void SetValue(double v);

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) override {}
    void MouseDown(int32_t x, int32_t y, int32_t clickCode) override;
    void MouseUp(int32_t /*x*/, int32_t /*y*/, int32_t /*button*/, int32_t /*clickCount*/) override {}
    // Every release ends a drag and reports the value.
    void MouseUp(int32_t x, int32_t y) override;
    void MouseDrag(int32_t x, int32_t y) override;

    // Along the slider's axis.
    int32_t ThumbPosition() const;
    int32_t ThumbLength() const;
    int32_t TrackLength() const { return horizontal ? width : height; }

    SliderListener* listener;
    double value = 0;
    int32_t id;
    Image* trackImage;
    Image* thumbImage;
    bool dragging = false;
    int32_t relX = 0;
    int32_t relY = 0;
    bool horizontal = true;

private:
    bool OnThumb(int32_t x, int32_t y) const;
    void SetCursorId(int32_t cursorId);
};

}  // namespace Brio

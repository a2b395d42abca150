// The slider: thumb drags and track clicks, the value reports and the three-cell track drawing.
#include "framework/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/slider_listener.h"

namespace Brio {

// The slider keeps plain pointers to the images and the listener and deletes none of them. Each
// may be null: a missing image is not drawn, and a missing listener is not called.
Slider::Slider(Image* track, Image* thumb, int32_t sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(track), thumbImage(thumb) {}

int32_t Slider::ThumbLength() const {
    if (!thumbImage) return 0;
    return horizontal ? thumbImage->GetWidth() : thumbImage->GetHeight();
}

// Truncated to whole pixels: a track of 200 with a thumb of 20 at value 0.5 gives 90.
int32_t Slider::ThumbPosition() const { return int32_t((TrackLength() - ThumbLength()) * value); }

bool Slider::OnThumb(int32_t px, int32_t py) const {
    const int32_t along = horizontal ? px : py;
    const int32_t position = ThumbPosition();
    // Only the position along the axis counts, not the one across it. The end is exclusive, so a
    // missing thumb, with length 0, is never hit.
    return along >= position && along < position + ThumbLength();
}

void Slider::SetCursorId(int32_t cursorId) {
    if (ImageHost* app = ImageHost::GetProcessHost()) app->SetCursorId(cursorId);
}

void Slider::SetValue(double v) {
    // NaN needs its own test because std::clamp would pass it through, and ThumbPosition could not
    // turn it into a pixel.
    value = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    MarkDirtyFull();
}

void Slider::MouseMove(int32_t px, int32_t py) {
    SetCursorId(OnThumb(px, py) ? ImageHost::kCursorDragging : ImageHost::kCursorArrow);
}

void Slider::MouseLeave() {
    // A drag may leave the widget and keeps its cursor until the release.
    if (!dragging) SetCursorId(ImageHost::kCursorArrow);
}

void Slider::MouseDown(int32_t px, int32_t py, int32_t /*clickCode*/) {
    if (OnThumb(px, py)) {
        SetCursorId(ImageHost::kCursorDragging);
        if (horizontal) {
            // The grab point within the thumb is remembered so that the thumb does not jump under
            // the pointer. With the thumb at 90 and a press at 97 relX is 7; dragging to 117 then
            // puts the thumb at 110.
            relX = px - ThumbPosition();
        } else {
            relY = py - ThumbPosition();
        }
        dragging = true;
        return;
    }
    // The listener hears of the jump at the release.
    const int32_t length = TrackLength();
    // The click is divided by the whole track, not by the thumb's travel, which leaves the thumb
    // covering the clicked point. At 50 on a track of 200 the value is 0.25, and a thumb of 20
    // spans 45 to 64. No drag begins here.
    if (length > 0) SetValue(double(horizontal ? px : py) / length);
}

void Slider::MouseDrag(int32_t px, int32_t py) {
    if (!dragging) return;
    // A thumb as long as the track cannot move.
    const int32_t travel = TrackLength() - ThumbLength();
    if (travel <= 0) return;
    const double moved = horizontal ? double(px - relX) : double(py - relY);
    const double newValue = std::clamp(moved / travel, 0.0, 1.0);
    // Pulling on past either end clamps to the same value and is not reported again.
    if (newValue == value) return;
    // Stored before the call, so a listener that reads the slider sees the new value.
    value = newValue;
    if (listener) listener->SliderValueChanged(id, value);
    MarkDirtyFull();
}

void Slider::MouseUp(int32_t /*x*/, int32_t /*y*/) {
    dragging = false;
    SetCursorId(ImageHost::kCursorArrow);
    // Reported even when no drag took place; this is how the listener learns of a track click.
    if (listener) listener->SliderValueChanged(id, value);
}

void Slider::Draw(Graphics* g) {
    if (trackImage) {
        if (horizontal) {
            // The cells are start cap, repeated middle and end cap.
            const int32_t cellWidth = trackImage->GetWidth() / 3;
            const int32_t cellHeight = trackImage->GetHeight();
            const int32_t top = (height - cellHeight) / 2;
            g->DrawImage(trackImage, 0, top, Rect(0, 0, cellWidth, cellHeight));
            // An image narrower than three pixels has cells of width 0, which would divide by zero
            // below.
            if (cellWidth > 0) {
                Graphics tiles(*g);
                // The clip is set on a copy, so g can still draw the end cap. It cuts the last
                // tile where that cap begins.
                tiles.ClipRect(cellWidth, top, width - 2 * cellWidth, cellHeight);
                // Rounded up to cover the middle: width 100 with cells of 12 gives 87 / 12 = 7
                // tiles, from 12 to 96, clipped at 88.
                const int32_t count = (width - cellWidth - 1) / cellWidth;
                for (int32_t k = 1; k <= count; ++k) {
                    tiles.DrawImage(trackImage, cellWidth * k, top, Rect(cellWidth, 0, cellWidth, cellHeight));
                }
            }
            g->DrawImage(trackImage, width - cellWidth, top, Rect(2 * cellWidth, 0, cellWidth, cellHeight));
        } else {
            const int32_t cellWidth = trackImage->GetWidth();
            const int32_t cellHeight = trackImage->GetHeight() / 3;
            g->DrawImage(trackImage, 0, 0, Rect(0, 0, cellWidth, cellHeight));
            if (cellHeight > 0) {
                Graphics tiles(*g);
                tiles.ClipRect(0, cellHeight, cellWidth, height - 2 * cellHeight);
                // The same count down the height: height 100 with cells of 30 gives 69 / 30 = 2
                // tiles, at 30 and 60, clipped at 70.
                const int32_t count = (height - cellHeight - 1) / cellHeight;
                for (int32_t k = 1; k <= count; ++k) {
                    tiles.DrawImage(trackImage, 0, cellHeight * k, Rect(0, cellHeight, cellWidth, cellHeight));
                }
            }
            g->DrawImage(trackImage, 0, height - cellHeight, Rect(0, 2 * cellHeight, cellWidth, cellHeight));
        }
    }
    // The thumb comes last so that it lies over the track.
    if (!thumbImage) return;
    if (horizontal) {
        g->DrawImage(thumbImage, ThumbPosition(), (height - thumbImage->GetHeight()) / 2);
    } else {
        g->DrawImage(thumbImage, (width - thumbImage->GetWidth()) / 2, ThumbPosition());
    }
}

}  // namespace Brio

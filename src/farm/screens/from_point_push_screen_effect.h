// The farm's grow-from-a-point show (and shrink-back hide) of a screen: a picture of the screen
// taken once when the effect starts, scaled and moved from the point to its place while it fades
// in over a backdrop that darkens to the screen's own shade.
#pragma once

#include <memory>

#include "kestrel/gui/screens/screen_effect.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class ImageHost;
class MemoryImage;
}  // namespace Brio

namespace sun_vale {

class SVBasicScreen;

class FromPointPushScreenEffect : public quill::kestrel::PushScreenEffect {
public:
    using Point = quill::math::Point2<int>;

    // At progress 0 the picture's corner is at `from` with no size, at 1 at `to` with its full
    // size; `duration` in seconds.
    FromPointPushScreenEffect(SVBasicScreen* screen, Brio::ImageHost* app, const Point& from, const Point& to,
                              float duration);
    ~FromPointPushScreenEffect() override;

    void set_reverse(bool reverse) { reverse_ = reverse; }
    bool reverse() const { return reverse_; }
    void set_from(const Point& from) { from_ = from; }

    void start() override;
    void finish() override;
    bool step(float seconds) override;
    bool running_now() const { return reverse_ ? progress_ > 0.0f : progress_ < 1.0f; }
    void draw(Brio::Graphics& g) override;

    // Where the picture goes at the current progress: corner, size and alpha byte.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int alpha = 0;
    };
    Placement placement() const;

    float progress() const { return progress_; }
    void set_progress(float progress) { progress_ = progress; }
    Brio::MemoryImage* snapshot() const { return snapshot_.get(); }
    const Point& from() const { return from_; }
    const Point& to() const { return to_; }

private:
    Brio::ImageHost* app_;
    std::unique_ptr<Brio::MemoryImage> snapshot_;
    Point from_;
    Point to_;
    float progress_ = 0.0f;
    float speed_;
    bool reverse_ = false;
};

}  // namespace sun_vale

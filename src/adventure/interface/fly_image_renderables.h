// Pictures that fly in a straight line from a start position to a target that the subclass
// gives, in a fixed time, scaling from their own size to the target size; they call their
// arrival function once on arrival and then remove themselves. The flight into an inventory
// slot aims at a place of the inventory panel and fits the picture into it.
#pragma once

#include <functional>

#include "game_base/render/image_renderable.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class Control;
}

namespace quill::wander_trail {

class FlyImageRenderable : public kestrel_game::ImageRenderable {
public:
    FlyImageRenderable(const ImagePtr& picture, const math::Point2<int>& start, float duration);
    ~FlyImageRenderable() override;

    void set_on_arrival(std::function<void()> on_arrival) { on_arrival_ = std::move(on_arrival); }
    const math::Point2<int>& start_position() const { return start_; }
    float progress() const { return progress_; }

    virtual math::Point2<int> target_position() const = 0;
    // The picture's own size; 0 x 0 without a picture.
    virtual math::Dimensions2<int> target_size() const;

protected:
    void on_update(float seconds) override;

private:
    float progress_ = 0;
    math::Point2<int> start_;
    float duration_;
    std::function<void()> on_arrival_;
};

class FlyToInventorySlotRenderable : public FlyImageRenderable {
public:
    static constexpr float kDuration = 0.4f;

    // The control is the inventory panel (not owned; the flight is gone before it); `place` is
    // the place within the panel's shown page.
    FlyToInventorySlotRenderable(const ImagePtr& picture, const math::Point2<int>& start, kestrel::Control& control,
                                 int place);
    ~FlyToInventorySlotRenderable() override;

    // The panel's place of the first visible slot plus the place number, plus the panel's
    // position on screen and the game area's offset, centred for the fitted size.
    math::Point2<int> target_position() const override;
    // The picture fitted into the place, keeping its aspect; scaled up as well as down.
    math::Dimensions2<int> target_size() const override;

private:
    unsigned place_index() const;

    kestrel::Control* control_;
    int place_;
};

}  // namespace quill::wander_trail

// The pulse-and-whirl flight of a taken object's picture.
#include "adventure/objects/take_object_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "adventure/objects/whirl_move_image_renderable_controller.h"
#include "framework/graphics/image.h"
#include "game_base/controllers/controllers.h"
#include "game_base/render/image_renderable.h"

namespace quill::wander_trail {

namespace {

// Plays a queue of controllers on one picture, a pulse of its four corners and then a whirl into
// the end rectangle. The queue is built at the first update, from the size the picture has then.
// The whirl's completion only raises a flag, and on_update acts on it after its loop, so the
// removal, which clears the queue, does not start inside a running step.
constexpr float kTakePulseStep = 0.15f;
// Added to a corner's distance from the centre, along the diagonal and not per axis.
constexpr float kTakePulsePush = 10.0f;
constexpr float kTakeWhirlTime = 0.5f;

}  // namespace

TakeObjectRenderable::TakeObjectRenderable(const boost::shared_ptr<Brio::Image>& picture,
                                           const math::Point2<int>& start, const math::Point2<int>& end,
                                           const math::Dimensions2<int>& end_size, std::int32_t level)
    : start_(start),
      end_(end),
      end_size_(end_size),
      picture_(boost::make_shared<kestrel_game::ImageRenderable>(picture, level)) {
    picture_->set_position(start);
    set_level(level);
}

TakeObjectRenderable::~TakeObjectRenderable() = default;

void TakeObjectRenderable::build_steps() {
    const math::Dimensions2<int> size = picture_->dimensions();
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float x = static_cast<float>(start_.x);
    const float y = static_cast<float>(start_.y);
    const math::Point2<float> corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const math::Point2<float> centre(x + w / 2, y + h / 2);
    math::Point2<float> pushed[4];
    for (int i = 0; i < 4; ++i) {
        const float vx = corners[i].x - centre.x;
        const float vy = corners[i].y - centre.y;
        const float length = std::sqrt(vx * vx + vy * vy);
        pushed[i] = corners[i];
        if (length > 0) {
            // For a 60 x 80 picture a corner lies (30, 40) from the centre, at length 50; k is 60
            // / 50 = 1.2 and the corner moves to (36, 48).
            const float k = (length + kTakePulsePush) / length;
            pushed[i] = math::Point2<float>(centre.x + vx * k, centre.y + vy * k);
        }
    }
    // A picture without area has no centre to push from: it skips the pulse and only whirls.
    if (w > 0 && h > 0)
        for (int i = 0; i < 6; ++i) {
            // Even steps push out and odd ones return, so six steps make three pulses and leave
            // the corners where the whirl expects the picture.
            const bool out = i % 2 == 0;
            steps_.push_back(boost::make_shared<kestrel_game::CoordinatesImageRenderableController>(
                picture_, out ? corners : pushed, out ? pushed : corners, kTakePulseStep));
        }
    auto whirl = boost::make_shared<WhirlMoveImageRenderableController>(picture_, end_, end_size_, 1, kTakeWhirlTime);
    whirl->set_completion([this] { finished_ = true; });
    steps_.push_back(whirl);
}

void TakeObjectRenderable::on_update(float seconds) {
    if (!started_) {
        started_ = true;
        build_steps();
    }
    while (step_ < steps_.size()) {
        steps_[step_]->update(seconds);
        if (!steps_[step_]->is_finished()) break;
        ++step_;
    }
    if (finished_) remove();
}

void TakeObjectRenderable::on_remove() {
    // The completion runs before the steps are dropped. started_ stays true, so a later update
    // would find an empty queue and build no new one.
    TakeItemByNameRenderable::on_remove();
    steps_.clear();
    step_ = 0;
}

void TakeObjectRenderable::on_draw(Brio::Graphics& g) { picture_->draw(g); }

}  // namespace quill::wander_trail

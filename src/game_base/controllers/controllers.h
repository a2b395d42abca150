// The controllers of the game layer: an arc motion along two cubic curves, an alpha fade and a
// corner motion of an image renderable, and a waiter that calls a function when its time is up.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>

#include "game_base/controllers/base_controller.h"
#include "game_base/controllers/cubic_interpolator.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game {

class ImageRenderable;

// Sends a point moving from `start` to `end` over `duration` seconds to its callback, once per
// step; finishes (sending nothing) at the step that uses the time up (to within 10 microseconds,
// so frame times that add up to the duration end it in that step).
class ArcController : public BaseController {
public:
    using Callback = std::function<void(const math::Point2<float>&)>;

    ArcController(const math::Point2<float>& start, const math::Point2<float>& end, float duration);

    void set_callback(Callback callback) { callback_ = std::move(callback); }
    // Tangents bend the straight line (value units per whole motion).
    void set_start_tangent_x(float tangent) { x_curve_.set_start_tangent(tangent); }
    void set_end_tangent_x(float tangent) { x_curve_.set_end_tangent(tangent); }
    void set_start_tangent_y(float tangent) { y_curve_.set_start_tangent(tangent); }
    void set_end_tangent_y(float tangent) { y_curve_.set_end_tangent(tangent); }

protected:
    void on_update(float seconds) override;

private:
    math::Point2<float> start_;
    math::Point2<float> end_;
    float duration_;
    float time_left_;
    Callback callback_;
    g::CubicInterpolator<float> x_curve_;
    g::CubicInterpolator<float> y_curve_;
};

// A change of an image renderable spread over a time: it ends early, without touching the
// target, when the target is gone or removed; at its end it puts the target in its end state.
// Either way the finishing function runs once and the controller finishes.
class ImageRenderableTween : public BaseController {
public:
    ImageRenderableTween(const boost::shared_ptr<ImageRenderable>& target, float duration);
    void set_on_finished(std::function<void()> on_finished) { on_finished_ = std::move(on_finished); }

protected:
    void on_update(float seconds) override;
    // `done` runs from 0 to below 1 over the duration.
    virtual void apply(ImageRenderable& target, float done) = 0;
    virtual void apply_end(ImageRenderable& target) = 0;

private:
    void end();

    boost::weak_ptr<ImageRenderable> target_;
    float duration_;
    float time_left_;
    std::function<void()> on_finished_;
};

// Fades an image renderable's alpha.
class AlphaImageRenderableController : public ImageRenderableTween {
public:
    // Both alphas are clamped into 0 to 1.
    AlphaImageRenderableController(const boost::shared_ptr<ImageRenderable>& target, float from_alpha, float to_alpha,
                                   float duration);

protected:
    void apply(ImageRenderable& target, float done) override;
    void apply_end(ImageRenderable& target) override;

private:
    float from_alpha_;
    float to_alpha_;
};

// Moves the four corners of an image renderable (top left, top right, bottom right, bottom
// left) from one quad to another.
class CoordinatesImageRenderableController : public ImageRenderableTween {
public:
    CoordinatesImageRenderableController(const boost::shared_ptr<ImageRenderable>& target,
                                         const math::Point2<float> from_corners[4],
                                         const math::Point2<float> to_corners[4], float duration);

protected:
    void apply(ImageRenderable& target, float done) override;
    void apply_end(ImageRenderable& target) override;

private:
    math::Point2<float> from_corners_[4];
    math::Point2<float> to_corners_[4];
};

// Calls its function once the seconds have passed, then finishes.
class WaiterController : public BaseController {
public:
    WaiterController(float seconds, std::function<void()> on_finished);
    void set_on_finished(std::function<void()> on_finished) { on_finished_ = std::move(on_finished); }

protected:
    void on_update(float seconds) override;

private:
    float time_left_;
    std::function<void()> on_finished_;
};

}  // namespace quill::kestrel_game

// A spot playing a 3D animation.
#include "farm/rules/visuals/animation3d_spot.h"

#include <cmath>

namespace sun_vale {

// Keeps the spot's own clock in seconds of a pass and turns it into the animation's time for the
// render that draws it. restart sets playing_, which update needs before it moves the clock;
// set_time moves the clock without touching playing_. update ends a pass by wrapping or stopping,
// and on_draw uses the frame the render was left at.
void Animation3dSpot::set_animation(const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation) {
    render_.set_animation(animation);
}

void Animation3dSpot::restart() {
    time_ = 0;
    playing_ = true;
    render_.set_time(0);
}

void Animation3dSpot::set_time(float seconds) {
    time_ = seconds < 0 ? 0.0f : (seconds > duration_ ? duration_ : seconds);
    render_.set_time(animation_time());
}

void Animation3dSpot::rewind() {
    time_ = 0;
    playing_ = false;
    render_.set_time(0);
}

// With a duration of 2 and a play time of 8, time 0.5 gives 0.5 / 2 * 8 = 2. The test keeps a zero
// duration out of the division.
float Animation3dSpot::animation_time() const { return duration_ > 0 ? time_ / duration_ * render_.play_time() : 0.0f; }

bool Animation3dSpot::update(float seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!playing_ || !render_.has_animation() || !(seconds > 0)) return false;
    if (!(duration_ > 0)) return false;
    time_ += seconds;
    if (time_ >= duration_) {
        if (looped_) {
            // Keeps what ran past the end: 2.25 in a pass of 1 goes on at 0.25, however many
            // passes one step covered.
            time_ = std::fmod(time_, duration_);
            render_.set_time(animation_time());
            return true;
        }
        time_ = duration_;
        playing_ = false;
    }
    // Forward through the render's own clock, so the cues it crosses sound.
    render_.update(animation_time() - render_.time());
    return true;
}

void Animation3dSpot::on_draw(Brio::Graphics& g) {
    float x = static_cast<float>(left());
    float y = static_cast<float>(top());
    if (centred_ && render_.has_animation()) {
        const quill::kestrel::a3d::FrameBox box = render_.animation()->dimensions(render_.time());
        // A box from -10 to 30 has its middle at 10, so the origin is drawn 10 to the left of the
        // spot's position.
        x -= (box.left + box.right) / 2;
        y -= (box.top + box.bottom) / 2;
    }
    render_.set_position(x, y);
    render_.render(g);
}

}  // namespace sun_vale

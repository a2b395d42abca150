// A spot playing a 3D animation.
#include "farm/base/visuals/animation3d_spot.h"

namespace sun_vale {

// Keeps a whole-millisecond clock for one pass and maps it onto the player's own time, so the pass
// length sets how fast an animation runs. update advances the clock and the player together, and
// on_draw derives the player's time from the clock again before rendering. playing_ and stopped_
// tell a running, an ended and a never started spot apart.
std::int32_t animation_spot_ms(float seconds) { return static_cast<std::int32_t>(seconds * 1000.0f + 0.5f); }

Animation3dSpot::~Animation3dSpot() = default;

void Animation3dSpot::set_animation(const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation) {
    render_.set_animation(animation);
}

void Animation3dSpot::set_play_duration(float seconds) { duration_ms_ = animation_spot_ms(seconds); }

void Animation3dSpot::set_position(const quill::math::Point2<float>& position) {
    BasicSpot::set_position(Point(static_cast<int>(position.x), static_cast<int>(position.y)));
}

void Animation3dSpot::restart() {
    if (!has_animation()) return;
    set_time(0);
    playing_ = true;
    stopped_ = false;
    render_.set_time(0);
}

void Animation3dSpot::stop() {
    playing_ = false;
    stopped_ = true;
    time_ms_ = 0;
    // playing_ is already false, so this returns at once; that matters because update itself calls
    // stop at the end of a pass.
    update(0);
    render_.set_time(0);
}

void Animation3dSpot::set_time(float seconds) {
    time_ms_ = animation_spot_ms(seconds);
    update(0);
    // Taken from the clock after the update: on a playing, looping 2 s pass, set_time(3) has
    // wrapped to 0 by now, so the player goes to 0 too.
    render_.set_time(animation_time());
}

void Animation3dSpot::attach_to_track(quill::kestrel::a3d::AnimationRender* render, const std::string& track) {
    render_.attach(render, track);
}

void Animation3dSpot::detach_from_track() { render_.detach(); }

float Animation3dSpot::animation_time() const {
    // A pass of no length shows the first frame.
    if (duration_ms_ <= 0) return 0.0f;
    // With a play_time of 4, 1500 ms into a 2000 ms pass gives 3.
    return render_.play_time() * static_cast<float>(time_ms_) / static_cast<float>(duration_ms_);
}

bool Animation3dSpot::update(float seconds) {
    if (!has_animation() || !playing_) return false;
    time_ms_ += animation_spot_ms(seconds);
    // A clock exactly at the duration still shows the end of the pass; only a later step ends it.
    if (time_ms_ <= duration_ms_) {
        // Forward through the player's own clock, so the sound cues it crosses start.
        const float target = animation_time();
        // The target can lie behind the player, for instance when a longer duration is set in
        // mid-pass; the clock is then followed by a jump.
        if (target >= render_.time()) render_.update(target - render_.time());
        else render_.set_time(target);
        return false;
    }
    if (looped_) {
        // What lay beyond the end is dropped.
        time_ms_ = 0;
        render_.set_time(0);
        return false;
    }
    stop();
    return true;
}

void Animation3dSpot::on_draw(Brio::Graphics& g) {
    if (!has_animation() || !(playing_ || stopped_)) return;
    float x = static_cast<float>(left());
    float y = static_cast<float>(top());
    render_.set_time(animation_time());
    // The box is read for the frame being drawn: left -10 and right 30 move x by -10.
    if (centred_) {
        const quill::kestrel::a3d::FrameBox box = render_.animation()->dimensions(render_.time());
        x -= (box.left + box.right) / 2;
        y -= (box.top + box.bottom) / 2;
    }
    render_.set_position(x, y);
    render_.render(g);
}

// Mirroring, colour and track attachment are not carried over.
std::unique_ptr<Animation3dSpot> Animation3dSpot::clone() const {
    auto copy = std::make_unique<Animation3dSpot>();
    if (has_animation()) copy->set_animation(animation());
    copy->duration_ms_ = duration_ms_;
    copy->looped_ = looped_;
    copy->centred_ = centred_;
    copy->BasicSpot::set_position(position());
    copy->set_scale(scale());
    return copy;
}

}  // namespace sun_vale

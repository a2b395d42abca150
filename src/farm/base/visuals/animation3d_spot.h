// A spot that plays one 3D animation on a clock of its own, in whole milliseconds: one pass in a
// given time, once or looping. A stopped spot shows the first frame; one never started shows none.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class Animation;
}

namespace sun_vale {

// The owner places, updates and draws it; the animation's origin is drawn at the spot's position.
class Animation3dSpot : public quill::kestrel::BasicSpot {
public:
    Animation3dSpot() = default;
    ~Animation3dSpot() override;

    // Replacing the animation leaves the clock and the state as they are.
    void set_animation(const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation);
    const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation() const { return render_.animation(); }
    bool has_animation() const { return render_.has_animation(); }
    // Seconds for one pass, kept in whole milliseconds (rounded half up).
    void set_play_duration(float seconds);
    float play_duration() const { return static_cast<float>(duration_ms_) / 1000.0f; }
    // Wrap to the start at the end of a pass instead of stopping there.
    void set_looped(bool looped) { looped_ = looped; }
    bool looped() const { return looped_; }
    // Centred: the animation's box is drawn centred on the spot's position instead of its origin.
    void set_centred(bool centred) { centred_ = centred; }
    bool centred() const { return centred_; }
    // These go to the spot's player, which draws with them.
    void set_mirrored(bool mirrored) { render_.set_mirrored(mirrored); }
    void set_scale(float scale) { render_.scale = scale; }
    float scale() const { return render_.scale; }
    void set_color(const Brio::Color& color) {
        render_.set_color(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
    }
    // The corner, each coordinate truncated.
    void set_position(const quill::math::Point2<float>& position);
    using quill::kestrel::BasicSpot::set_position;

    // Plays from time 0; nothing without an animation.
    void restart();
    // Ends the play at once: time 0, the first frame shown.
    void stop();
    bool is_playing() const { return playing_; }
    bool is_stopped() const { return stopped_; }
    // Seconds into the pass. Setting it runs an update of 0 seconds, so a time past the end
    // wraps or stops a running play at once.
    void set_time(float seconds);
    float time() const { return static_cast<float>(time_ms_) / 1000.0f; }
    std::int32_t time_ms() const { return time_ms_; }

    // Moves with a named transformation track of another player.
    void attach_to_track(quill::kestrel::a3d::AnimationRender* render, const std::string& track);
    void detach_from_track();

    // True on the update that ended a play that does not loop.
    bool update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // Shares the animation; keeps the duration, looping, position and scale. The copy has not
    // started.
    std::unique_ptr<Animation3dSpot> clone() const;

    const quill::kestrel::a3d::AnimationRender& render() const { return render_; }
    quill::kestrel::a3d::AnimationRender& render() { return render_; }
    // The animation's own time for the spot's time; 0 for a pass of no length.
    float animation_time() const;

private:
    quill::kestrel::a3d::AnimationRender render_;
    std::int32_t duration_ms_ = 1000;
    std::int32_t time_ms_ = 0;
    bool playing_ = false;
    bool stopped_ = false;
    bool looped_ = false;
    bool centred_ = false;
};

// Seconds as whole milliseconds, rounded half up.
std::int32_t animation_spot_ms(float seconds);

}  // namespace sun_vale

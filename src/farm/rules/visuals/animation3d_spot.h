// A spot that plays one 3D animation, one pass in a given time, once or looping.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel::a3d {
class Animation;
}

namespace sun_vale {

// The owner places, updates and draws it; the animation's origin is drawn at the spot's position.
class Animation3dSpot : public quill::kestrel::BasicSpot {
public:
    Animation3dSpot() = default;

    void set_animation(const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation);
    const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation() const { return render_.animation(); }
    bool has_animation() const { return render_.has_animation(); }
    // Seconds for one pass of the animation; 0 or less holds its first frame.
    void set_play_duration(float seconds) { duration_ = seconds; }
    float duration() const { return duration_; }
    // Wrap to the start at the end of a pass instead of stopping there.
    void set_looped(bool looped) { looped_ = looped; }
    bool looped() const { return looped_; }
    // Centred: the animation's box is drawn centred on the spot's position instead of its origin.
    void set_centred(bool centred) { centred_ = centred; }
    bool centred() const { return centred_; }
    // Plays from time 0.
    void restart();
    bool is_playing() const { return playing_; }
    // Seconds into the current pass.
    float time() const { return time_; }
    // Moves to that time of the pass (cut to the pass), playing or not.
    void set_time(float seconds);
    // Back to time 0, stopped.
    void rewind();

    bool update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const quill::kestrel::a3d::AnimationRender& render() const { return render_; }
    // The owner sets its scale, tint and mirroring.
    quill::kestrel::a3d::AnimationRender& render() { return render_; }

private:
    // The animation's own time for the spot's time.
    float animation_time() const;

    quill::kestrel::a3d::AnimationRender render_;
    float duration_ = 1;
    float time_ = 0;
    bool looped_ = false;
    bool playing_ = false;
    bool centred_ = false;
};

}  // namespace sun_vale

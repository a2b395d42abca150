// One playing copy of a shared animation: its own clock, place, scale, mirroring, tint, parent
// track, texture choices and the sounds its playback started.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "kestrel/a3d/animation.h"
#include "quill/math/matrix4.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {

class AnimationRender {
public:
    AnimationRender() = default;
    AnimationRender(const AnimationRender&) = delete;
    AnimationRender& operator=(const AnimationRender&) = delete;
    // Fades out every sound it started.
    ~AnimationRender();

    // Replaces the animation; time, sounds and overrides stay.
    void set_animation(const boost::shared_ptr<Animation>& animation) { animation_ = animation; }
    bool has_animation() const { return animation_ != nullptr; }
    const boost::shared_ptr<Animation>& animation() const { return animation_; }
    // The animation's play time; 0 without one.
    float play_time() const;
    // True without an animation, else once the clock has passed the play time.
    bool is_finished() const;

    // Advances the clock by dt and starts and stops the cues whose times it crossed (each pass
    // of a looping animation crosses them again).
    void update(float dt);
    // Sets the clock, cuts every sound, and (with resume_sounds) starts the cues still sounding
    // at t from their place at t, fading in.
    void set_time(float t);
    float time() const { return time_; }
    // Stops every sound the instance started, fading out or at once.
    void stop_sounds(bool fade);

    void set_position(const math::Point2<float>& p) { position_ = p; }
    void set_position(float x, float y) { position_ = math::Point2<float>(x, y); }
    const math::Point2<float>& position() const { return position_; }
    void set_color(int red, int green, int blue, int alpha) { color_ = Brio::Color(red, green, blue, alpha); }
    Brio::Color color() const { return color_; }
    void set_mirrored(bool mirrored) { mirrored_ = mirrored; }
    bool mirrored() const { return mirrored_; }
    // Hangs this instance from the parent's named track; the parent must outlive it.
    void attach(AnimationRender* parent, const std::string& track) {
        parent_ = parent;
        parent_track_ = track;
    }
    void detach() {
        parent_ = nullptr;
        parent_track_.clear();
    }
    // An image drawn in place of the texture of that name in this instance's draws; the shared
    // animation keeps its own.
    void set_texture(const std::string& name, const boost::shared_ptr<Brio::Image>& image) {
        texture_overrides_[name] = image;
    }

    // Scale and mirroring, the position, then each parent's track, scale and position.
    math::Matrix4 get_transformation() const;
    // Where the animation's origin is drawn.
    math::Point2<float> origin() const;
    void render(Brio::Graphics& g);
    // For an instance that stands in one place frame after frame (a screen's backdrop): its
    // leading still chunks are drawn once into a picture that later frames copy
    // (`Animation::render_keeping_still_front`); without texture overrides or draw mode choices.
    void set_keep_still_front(bool keep);
    bool keeps_still_front() const { return still_front_ != nullptr; }
    // The screen box of the frame at the instance's time.
    FrameBox out_box() const;
    // The object under a point of the drawing context, or null.
    Object* hit_test(const math::Point2<float>& p, const HitPredicate& predicate = HitPredicate()) const;
    // The packed colour of the frame at a point relative to the position, unscaled.
    std::uint32_t pixel_at(const math::Point2<std::int32_t>& p) const;

    // Set directly by owners.
    float scale = 1;
    bool resume_sounds = true;
    std::int32_t draw_mode_override = -1;
    std::int32_t draw_mode_filter = -1;

    // Entries of the sounds started and not yet stopped or pruned.
    std::size_t playing_sound_count() const { return playing_sounds_.size(); }

private:
    struct PlayingSound {
        boost::weak_ptr<Animation::SoundInfo> cue;
        int handle = 0;
    };

    void start_cue(const boost::shared_ptr<Animation::SoundInfo>& cue);
    // Drops entries of non-looping sounds that have ended.
    void prune_ended_sounds();

    float time_ = 0;
    math::Point2<float> position_{0, 0};
    Brio::Color color_{255, 255, 255, 255};
    bool mirrored_ = false;
    boost::shared_ptr<Animation> animation_;
    AnimationRender* parent_ = nullptr;
    std::string parent_track_;
    std::vector<PlayingSound> playing_sounds_;
    std::map<std::string, boost::shared_ptr<Brio::Image>> texture_overrides_;
    std::unique_ptr<Animation::StillFront> still_front_;
};

}  // namespace quill::kestrel::a3d

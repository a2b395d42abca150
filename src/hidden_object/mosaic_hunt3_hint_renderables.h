// The hidden-object game's hint: a star flies from a start point to the hinted place leaving a
// trail of small animations, a hint animation plays there, then everything fades and the hint
// removes itself. The double hint also keeps a half-size copy of the hint animation on the
// start point, for hints that start from an inventory slot.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>

#include "adventure/objects/hint_renderables.h"
#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class Animation;
class AnimationRender;
}  // namespace quill::kestrel::a3d

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3HintRenderable : public wander_trail::BaseHintRenderable {
public:
    using RenderPtr = boost::shared_ptr<kestrel::a3d::AnimationRender>;
    using ResourcesPtr = boost::shared_ptr<GameResources>;

    static constexpr float kFlightDuration = 1.0f;
    static constexpr float kShowDuration = 5.0f;
    static constexpr float kTrailPeriod = 0.05f;
    static constexpr float kFadeDuration = 1.0f;

    MosaicHunt3HintRenderable();
    ~MosaicHunt3HintRenderable() override;

    // Builds the renders from "game/hint_anim", "_star" and "_track" (each may be missing); call
    // once, after the target is set.
    void init(const ResourcesPtr& resources);
    void set_start_point(const math::Point2<float>& point) { start_ = point; }
    const math::Point2<float>& start_point() const { return start_; }
    // The hint animation's scale; nothing before init.
    void set_scale(float scale);
    // The scene object pointed at: once it is gone, hidden or out of its scene (taken), the hint
    // fades at once instead of marking an empty place.
    void set_target_object(const boost::weak_ptr<wander_trail::RenderableSceneObject>& object) {
        target_object_ = object;
        follows_object_ = true;
    }

    const RenderPtr& main_render() const { return main_; }
    const RenderPtr& star_render() const { return star_; }
    const std::list<RenderPtr>& trail_renders() const { return trail_; }
    float flight_remaining() const { return flight_remaining_; }
    float show_remaining() const { return show_remaining_; }
    float fade_remaining() const { return fade_remaining_; }

protected:
    virtual void on_init(const ResourcesPtr& /*resources*/) {}
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    // White with the alpha of the fade, 0 to 255.
    int fade_alpha() const;

private:
    math::Point2<float> start_;
    boost::weak_ptr<wander_trail::RenderableSceneObject> target_object_;
    bool follows_object_ = false;
    float flight_duration_ = kFlightDuration;
    float flight_remaining_ = kFlightDuration;
    float show_remaining_ = kShowDuration;
    float trail_period_ = kTrailPeriod;
    float trail_timer_ = kTrailPeriod;
    float fade_remaining_ = kFadeDuration;
    RenderPtr main_;
    RenderPtr star_;
    boost::shared_ptr<kestrel::a3d::Animation> trail_animation_;
    std::list<RenderPtr> trail_;
};

class MosaicHunt3DoubleHintRenderable : public MosaicHunt3HintRenderable {
public:
    MosaicHunt3DoubleHintRenderable();
    ~MosaicHunt3DoubleHintRenderable() override;

    const RenderPtr& marker_render() const { return marker_; }

protected:
    void on_init(const ResourcesPtr& resources) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    RenderPtr marker_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

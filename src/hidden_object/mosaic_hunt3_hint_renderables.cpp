// The flying star hint and its double.
#include "hidden_object/mosaic_hunt3_hint_renderables.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "adventure/objects/renderable_scene_object.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

// Null without resources, so the renders can be built with no animation.
boost::shared_ptr<kestrel::a3d::Animation> hint_animation(const MosaicHunt3HintRenderable::ResourcesPtr& resources,
                                                          const char* name) {
    return resources ? resources->animation(name) : nullptr;
}

void hint_tint(kestrel::a3d::AnimationRender* render, int alpha) {
    if (render) render->set_color(255, 255, 255, alpha);
}

}  // namespace

MosaicHunt3HintRenderable::MosaicHunt3HintRenderable() = default;
MosaicHunt3HintRenderable::~MosaicHunt3HintRenderable() = default;

// The star exists from here on even if its animation is missing, so the flight keeps its timing.
// on_init comes last, when the common renders are ready; the double hint places its marker there,
// so the start point should be set before this call.
void MosaicHunt3HintRenderable::init(const ResourcesPtr& resources) {
    main_ = boost::make_shared<kestrel::a3d::AnimationRender>();
    star_ = boost::make_shared<kestrel::a3d::AnimationRender>();
    trail_animation_.reset();
    main_->set_animation(hint_animation(resources, "game/hint_anim"));
    star_->set_animation(hint_animation(resources, "game/hint_anim_star"));
    trail_animation_ = hint_animation(resources, "game/hint_anim_track");
    on_init(resources);
}

void MosaicHunt3HintRenderable::set_scale(float scale) {
    if (main_) main_->scale = scale;
}

// The clamp keeps the alpha within 0 to 255 and the added half rounds it: 0.5 seconds left gives
// 127.5 + 0.5, so 128.
int MosaicHunt3HintRenderable::fade_alpha() const {
    return static_cast<int>(std::clamp(fade_remaining_, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void MosaicHunt3HintRenderable::on_update(float seconds) {
    BaseHintRenderable::on_update(seconds);
    // follows_object_ tells a hint that never had an object from one whose object has died, since
    // the weak pointer locks to null in both cases.
    if (follows_object_ && !is_finishing()) {
        const auto target = target_object_.lock();
        if (!target || !target->owner_scene() || !target->is_visible()) finish();
    }
    // Read anew at each update, so both the flight and the hint animation follow a position that
    // moves.
    const math::Point2<float> target(static_cast<float>(position().x), static_cast<float>(position().y));
    if (flight_remaining_ > 0) {
        flight_remaining_ -= seconds;
        if (flight_remaining_ < 0) {
            flight_remaining_ = 0;
            star_.reset();
        } else if (star_) {
            // With 0.25 of 1 second left the progress is 0.75, so a star going from x 100 to x 500
            // is at 400.
            const float progress = 1 - flight_remaining_ / flight_duration_;
            star_->set_position(start_.x + (target.x - start_.x) * progress,
                                start_.y + (target.y - start_.y) * progress);
            star_->update(seconds);
            trail_timer_ -= seconds;
            // At most one mark is dropped per update, however long the step. Marks share the
            // animation, but each has its own render and so its own time, and stays where it was
            // dropped.
            if (trail_timer_ <= 0) {
                trail_timer_ = trail_period_;
                if (trail_animation_) {
                    auto mark = boost::make_shared<kestrel::a3d::AnimationRender>();
                    mark->set_animation(trail_animation_);
                    mark->set_position(star_->position());
                    trail_.push_back(mark);
                }
            }
        }
    }
    // While there is a star the hint animation neither plays nor uses up its show time; the 5
    // seconds start after the flight.
    if (!star_) {
        if (main_) {
            main_->set_position(target);
            main_->update(seconds);
        }
        if (show_remaining_ > 0) {
            show_remaining_ -= seconds;
            if (show_remaining_ <= 0) {
                show_remaining_ = 0;
                finish();
            }
        }
    }
    // Marks play out on their own time, also after the star has gone. erase returns the next mark,
    // so the iterator advances by hand only when nothing was erased.
    for (auto mark = trail_.begin(); mark != trail_.end();) {
        (*mark)->update(seconds);
        if ((*mark)->time() >= (*mark)->play_time()) mark = trail_.erase(mark);
        else ++mark;
    }
    // Finishing can begin in mid-flight, when the object is taken; the star and trail then keep
    // moving while they fade with the rest.
    if (!is_finishing()) return;
    fade_remaining_ -= seconds;
    if (fade_remaining_ <= 0) {
        remove();
        return;
    }
    const int alpha = fade_alpha();
    hint_tint(main_.get(), alpha);
    hint_tint(star_.get(), alpha);
    for (const RenderPtr& mark : trail_) hint_tint(mark.get(), alpha);
}

void MosaicHunt3HintRenderable::on_draw(Brio::Graphics& g) {
    // The hint animation gets its position only once the star is gone, so it is not drawn before
    // that.
    if (star_) star_->render(g);
    else if (main_) main_->render(g);
    for (const RenderPtr& mark : trail_) mark->render(g);
}

MosaicHunt3DoubleHintRenderable::MosaicHunt3DoubleHintRenderable() = default;
MosaicHunt3DoubleHintRenderable::~MosaicHunt3DoubleHintRenderable() = default;

void MosaicHunt3DoubleHintRenderable::on_init(const ResourcesPtr& resources) {
    marker_ = boost::make_shared<kestrel::a3d::AnimationRender>();
    marker_->set_animation(hint_animation(resources, "game/hint_anim"));
    marker_->set_position(start_point());
    marker_->scale = 0.5f;
}

// The start point is read at each update because a controller may move it with an inventory slot.
// The marker takes its alpha from the base's fade, which is why the base updates first; a removed
// hint is left untinted.
void MosaicHunt3DoubleHintRenderable::on_update(float seconds) {
    MosaicHunt3HintRenderable::on_update(seconds);
    if (!marker_) return;
    marker_->set_position(start_point());
    marker_->update(seconds);
    if (!is_removed() && is_finishing()) hint_tint(marker_.get(), fade_alpha());
}

void MosaicHunt3DoubleHintRenderable::on_draw(Brio::Graphics& g) {
    MosaicHunt3HintRenderable::on_draw(g);
    if (marker_) marker_->render(g);
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

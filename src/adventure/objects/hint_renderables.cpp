// The hint pointers and their mover.
#include "adventure/objects/hint_renderables.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/control.h"

namespace quill::wander_trail {

namespace {

// Draws and moves the pointers a hint shows. BaseHintRenderable holds the shared state: a
// position, a one-way finishing flag and the controllers that may move it. Derived classes run the
// base update first, so a controller such as MoveHintRenderableToObject has set the position
// before their own step. The two object rings then check their target and call finish() when it is
// gone, after which the fade in HintRenderable leads to remove().
boost::shared_ptr<Brio::Image> hint_sparkle_image(kestrel_game::logic::BaseGame* game) {
    if (!game || !game->resources()) return nullptr;
    return game->resources()->image("game/hint");
}

}  // namespace

// ---- BaseHintRenderable

BaseHintRenderable::~BaseHintRenderable() { controllers_.finish_all(); }

void BaseHintRenderable::add_controller(const boost::shared_ptr<kestrel_game::BaseController>& controller) {
    controllers_.add(controller);
}

// The hook runs on each call, even when the position is unchanged, so a subclass that mirrors the
// position elsewhere, as the 3D animation does, never lags behind it.
void BaseHintRenderable::set_position(const Point& position) {
    position_ = position;
    on_position_changed();
}

void BaseHintRenderable::on_update(float seconds) { controllers_.update(seconds); }

// ---- HintRenderable

void HintRenderable::on_update(float seconds) {
    BaseHintRenderable::on_update(seconds);
    // Half a radian a second, so a full turn takes about 12.6 seconds.
    rotation_ += seconds / 2;
    remaining_ -= seconds;
    // A looping ring is exempt, so only finish() can end it.
    if (remaining_ <= 0 && !looping_) {
        remove();
        return;
    }
    // Handled before the life curve below, which would otherwise set alpha afresh each update and
    // undo the fade. The fade goes on from the current alpha: a ring at 0.4 is gone after 0.4
    // seconds.
    if (is_finishing()) {
        alpha_ -= seconds;
        if (alpha_ <= 0) {
            alpha_ = 0;
            remove();
        }
        return;
    }
    // The part of the life already spent. With 20 seconds in all and 19 remaining it is 0.05, and
    // the fade-in gives alpha 0.5.
    const float done = 1.0f - remaining_ / duration_;
    if (done <= 0.1f) {
        alpha_ = done / 0.1f;
    } else if (done < 0.75f) {
        // The reset below leaves a looping ring 8.5 of its 20 seconds, so done goes back to 0.575,
        // between the two fades.
        alpha_ = 1.0f;
        // Halfway through the plateau, so a looping ring never leaves it.
        if (looping_) remaining_ = 0.425f * duration_;
    } else {
        // Falls from 1 at done 0.75 to 0 at done 1; at 0.9 it is 4 - 3.6 = 0.4.
        alpha_ = 4.0f - done / 0.25f;
    }
}

void HintRenderable::on_draw(Brio::Graphics& g) {
    // A count of 0 must stop here, since the step divides by it.
    if (!image_ || count_ == 0) return;
    // Takes off half the scaled picture, so that each sparkle's centre, not its corner, lies on
    // the circle.
    const float kx = position().x - image_->GetWidth() * scale_ / 2;
    const float ky = position().y - image_->GetHeight() * scale_ / 2;
    // The angle between neighbours in radians: 20 sparkles stand 18 degrees apart.
    const float step = 360.0f / static_cast<float>(count_) * static_cast<float>(M_PI) / 180.0f;
    for (unsigned i = 0; i < count_; ++i) {
        const float angle = step * static_cast<float>(i) + rotation_;
        const float x = kx + static_cast<float>(radius_) * std::cos(angle);
        const float y = ky + static_cast<float>(radius_) * std::sin(angle);
        kestrel::draw_image_scaled_with_alpha(image_.get(), &g, static_cast<int>(std::lround(x)),
                                              static_cast<int>(std::lround(y)), alpha_, scale_, 0);
    }
}

// ---- Animation3DHintRenderable

Animation3DHintRenderable::Animation3DHintRenderable(const boost::shared_ptr<kestrel::a3d::Animation>& animation)
    : render_(boost::make_shared<kestrel::a3d::AnimationRender>()) {
    render_->set_animation(animation);
}

Animation3DHintRenderable::~Animation3DHintRenderable() = default;

// Ends in one of two ways: the fade after finish() reaches zero, or the animation has played to
// its end, even if nobody finished it.
void Animation3DHintRenderable::on_update(float seconds) {
    BaseHintRenderable::on_update(seconds);
    if (is_finishing()) {
        const Brio::Color colour = render_->color();
        // The renderer's colour is the only store of the fade. Full alpha 255 with a step of 0.2
        // seconds becomes 0.8 and is written back as 204.
        const float alpha = static_cast<float>(colour.mAlpha) / 255.0f - seconds;
        if (alpha <= 0) {
            remove();
            // Leaves before a zero or negative alpha is written to the colour.
            return;
        }
        render_->set_color(colour.mRed, colour.mGreen, colour.mBlue, static_cast<int>(std::lround(alpha * 255)));
    }
    render_->update(seconds);
    if (!render_->has_animation() || render_->time() >= render_->play_time()) remove();
}

void Animation3DHintRenderable::on_draw(Brio::Graphics& g) { render_->render(g); }

void Animation3DHintRenderable::on_position_changed() {
    render_->set_position(static_cast<float>(position().x), static_cast<float>(position().y));
}

// ---- RenderableSceneObjectHintRenderable

RenderableSceneObjectHintRenderable::RenderableSceneObjectHintRenderable(
    const boost::weak_ptr<RenderableSceneObject>& object)
    : object_(object) {
    if (const auto target = object.lock()) {
        set_position(hint_point(*target));
        set_image(hint_sparkle_image(target->owner_scene() ? target->owner_scene()->game() : nullptr));
    }
}

// With no contour image the object's own box is used. An object at (100, 60) sized 40 by 20 with
// offset (5, 0) gives (125, 70).
BaseHintRenderable::Point RenderableSceneObjectHintRenderable::hint_point(const RenderableSceneObject& object) {
    const auto* material = dynamic_cast<const MaterialSceneObject*>(&object);
    const auto& contour = material ? material->contour_renderable() : nullptr;
    if (contour && contour->image()) {
        const Point at = contour->position();
        return Point(at.x + contour->image()->GetWidth() / 2 + object.hint_offset().x,
                     at.y + contour->image()->GetHeight() / 2 + object.hint_offset().y);
    }
    const Point at = object.position();
    return Point(at.x + object.dimensions().width / 2 + object.hint_offset().x,
                 at.y + object.dimensions().height / 2 + object.hint_offset().y);
}

// finish() only sets the flag here, so the fade starts at the next update. The flag is not taken
// back if the object shows again.
void RenderableSceneObjectHintRenderable::on_update(float seconds) {
    HintRenderable::on_update(seconds);
    const auto target = object_.lock();
    const auto* scene = target ? dynamic_cast<WanderTrailScene*>(target->owner_scene()) : nullptr;
    if (!target || !scene || !target->is_visible() || (scene->current_mini_game() && target->render_layer() == 0))
        finish();
}

// ---- InventoryItemSceneObjectHintRenderable

InventoryItemSceneObjectHintRenderable::InventoryItemSceneObjectHintRenderable(
    const boost::weak_ptr<InventorySlotGameObject>& item)
    : item_(item) {
    if (const auto target = item.lock()) set_image(hint_sparkle_image(target->game()));
    // Replaces the default radius of 125.
    set_radius(50);
    // Places the ring at once, so it need not wait for its first update.
    follow_slot();
}

void InventoryItemSceneObjectHintRenderable::on_update(float seconds) {
    HintRenderable::on_update(seconds);
    follow_slot();
}

// Only a lost item or game finishes the ring. When the inventory, its panel or a shown place is
// lacking, the position stays as it was and the next update tries again.
void InventoryItemSceneObjectHintRenderable::follow_slot() {
    const auto item = item_.lock();
    if (!item || !item->game()) {
        finish();
        return;
    }
    const auto inventory = find_inventory_game_object(*item->game());
    if (!inventory) return;
    const auto control = inventory->inventory_control().lock();
    const InventorySlotPlaces* places = slot_places(control.get());
    if (!places) return;
    // The place of the item's slot on the panel's shown page.
    const std::int32_t place = inventory->item_index(item->object_name()) - inventory->first_visible_slot();
    // Item index 7 with first visible slot 5 is place 2. An item that is not on top of its slot
    // has index -1, so it ends here too.
    if (place < 0 || place >= places->slots_count()) return;
    const Point panel = control->absolute_position();
    const Point slot = places->slot_position(static_cast<unsigned>(place));
    const auto size = places->slot_dimensions(static_cast<unsigned>(place));
    set_position(Point(panel.x + slot.x + size.width / 2, panel.y + slot.y + size.height / 2));
}

// ---- MoveHintRenderableToObject

MoveHintRenderableToObject::MoveHintRenderableToObject(const boost::weak_ptr<BaseHintRenderable>& hint,
                                                       const boost::weak_ptr<RenderableSceneObject>& target)
    : hint_(hint), target_(target) {
    // The start is taken once. Each update interpolates from it rather than from the current
    // position, so rounding does not add up.
    if (const auto shown = hint.lock())
        start_ = math::Point2<float>(static_cast<float>(shown->position().x), static_cast<float>(shown->position().y));
}

void MoveHintRenderableToObject::on_update(float seconds) {
    // Runs from 0 to 1 in half a second. The clamp makes the last step land exactly on the target,
    // because finish() here does not skip the move below.
    progress_ += seconds / 0.5f;
    if (progress_ >= 1.0f) {
        progress_ = 1.0f;
        finish();
    }
    // Held weakly, since the hint may itself own this controller through add_controller and a
    // strong pointer would then keep both alive.
    const auto hint = hint_.lock();
    if (!hint || hint->is_removed()) {
        finish();
        return;
    }
    const auto target = target_.lock();
    if (!target || !target->owner_scene() || !target->is_visible()) {
        finish();
        return;
    }
    // Read afresh each update, so a moving target is followed. From x 100 to a centre at 300,
    // progress 0.25 gives 150.
    const float gx = static_cast<float>(target->position().x) + static_cast<float>(target->dimensions().width) / 2;
    const float gy = static_cast<float>(target->position().y) + static_cast<float>(target->dimensions().height) / 2;
    hint->set_position(
        BaseHintRenderable::Point(static_cast<int>(std::lround(start_.x + (gx - start_.x) * progress_)),
                                  static_cast<int>(std::lround(start_.y + (gy - start_.y) * progress_))));
}

}  // namespace quill::wander_trail

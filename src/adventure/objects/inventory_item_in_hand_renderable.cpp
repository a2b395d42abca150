// The item in hand, its contour and pulse, and the target mark.
#include "adventure/objects/inventory_item_in_hand_renderable.h"

#include <algorithm>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Draws the held item's picture centred on the cursor, with a fading contour over it, and a
// separate mark that shrinks onto a target point. Updates only advance the timers, scale and
// alpha; drawing reads them and makes the picture and contour when first needed. The two item
// classes differ in where they look for the picture: the current scene's resources or the game's.
const char kTargetHintImage[] = "game/item_in_hand_target_hint";
const char kContourNode[] = "root/gui/contours/item_in_hand";

}  // namespace

InventoryItemInHandRenderable::InventoryItemInHandRenderable(const boost::shared_ptr<InventorySlotGameObject>& item,
                                                             const kestrel_game::logic::BaseInputHandler* handler,
                                                             bool contour_enabled)
    : item_(item), handler_(handler), contour_enabled_(contour_enabled) {}

InventoryItemInHandRenderable::~InventoryItemInHandRenderable() = default;

// Restarts the pulse from its beginning even if one is still running. The duration is set here
// before on_update divides by it.
void InventoryItemInHandRenderable::start_pulse() {
    pulse_duration_ = kPulseTime;
    pulse_left_ = kPulseTime;
    scale_ = 1.0f;
    pulse_to_ = 1.0f;
    pulse_from_ = 0.5f;
}

// Prefers a picture made for the hand and falls back to the plain inventory one: an item named
// "key" tries "inventory/key_in_hand", then "inventory/key". The result is null without an item, a
// handler or a WanderTrailScene with resources.
boost::shared_ptr<Brio::Image> InventoryItemInHandRenderable::item_image() const {
    const auto object = item();
    const auto* scene = handler_ ? dynamic_cast<const WanderTrailScene*>(handler_->scene()) : nullptr;
    if (!object || !scene || !scene->resources()) return nullptr;
    const std::string name = "inventory/" + object->object_name();
    if (auto in_hand = scene->resources()->resource(name + "_in_hand")) return in_hand;
    return scene->resources()->resource(name);
}

// Same names and fallback, but looked up through the item's game, so no scene is needed. Resources
// can be non-null only when the item is, which makes the later use of the object valid.
boost::shared_ptr<Brio::Image> GlobalInventoryItemInHandRenderable::item_image() const {
    const auto object = item();
    const kestrel_game::logic::BaseGame* game = object ? object->game() : nullptr;
    const auto resources = game ? game->resources() : nullptr;
    if (!resources) return nullptr;
    const std::string name = "inventory/" + object->object_name();
    if (auto in_hand = resources->image(name + "_in_hand")) return in_hand;
    return resources->image(name);
}

// Only a found picture is kept; while the lookup gives null, each call tries again. Once found, it
// stays for the life of this renderable.
const boost::shared_ptr<Brio::Image>& InventoryItemInHandRenderable::image() {
    if (!image_) image_ = item_image();
    return image_;
}

// The top left corner of the picture at full size, ignoring the pulse scale that on_draw applies.
// Without a picture it is the cursor itself.
math::Point2<int> InventoryItemInHandRenderable::image_position() {
    const math::Point2<int> cursor = handler_ ? handler_->position() : math::Point2<int>();
    const auto& picture = image();
    if (!picture) return cursor;
    return {cursor.x - picture->GetWidth() / 2, cursor.y - picture->GetHeight() / 2};
}

void InventoryItemInHandRenderable::on_update(float seconds) {
    if (pulse_left_ > 0) {
        // Clamping at zero makes t exactly 1 on the last step, whatever the frame length, and that
        // restores full scale. Halfway through, t is 0.5 and the scale is 0.5 + 0.5 * 0.5 = 0.75.
        pulse_left_ = std::max(0.0f, pulse_left_ - seconds);
        const float t = 1 - pulse_left_ / pulse_duration_;
        scale_ = t >= 1 ? 1.0f : pulse_from_ + (pulse_to_ - pulse_from_) * (1 - t);
    }
    if (!contour_enabled_) return;
    // The alpha moves at a fixed rate per second and stays within 0 to 1, so reversing
    // contour_shown_ in mid-fade continues from the current value without a jump.
    if (contour_shown_) contour_alpha_ = std::min(1.0f, contour_alpha_ + kContourFadeSpeed * seconds);
    else contour_alpha_ = std::max(0.0f, contour_alpha_ - kContourFadeSpeed * seconds);
}

// Needs image_ to be loaded already, which on_draw ensures by calling image() first. The settings
// node may override each default given here.
void InventoryItemInHandRenderable::make_contour() {
    if (!image_) return;
    kestrel::KestrelPropertyHolder settings(kContourNode, kestrel::kCommonPropertyManagerId);
    const Brio::Color color = settings.get_color("color", Brio::Color(255, 200, 100, 255));
    const int min_alpha = settings.get_int("min_alpha", 150);
    const int depth = settings.get_int("depth", 10);
    const bool colorize = settings.get_bool("colorize_min_alpha", true);
    const std::string type = settings.get_string("contour_type", "outside");
    // A type other than "inside" or "outside" selects kind 2.
    const int kind = type == "inside" ? 0 : type == "outside" ? 1 : 2;
    contour_image_ =
        kestrel_game::make_brush_image(*image_, color, kind, static_cast<std::uint8_t>(std::clamp(min_alpha, 0, 255)),
                                       depth, colorize, &contour_offset_);
}

void InventoryItemInHandRenderable::on_draw(Brio::Graphics& g) {
    const math::Point2<int> cursor = handler_ ? handler_->position() : math::Point2<int>();
    // With no picture, a red 50 by 50 square marks the cursor instead, and the graphics colour is
    // put back so that later drawing is unaffected.
    if (!image()) {
        const Brio::Color saved = g.GetColor();
        g.SetColor(Brio::Color(255, 0, 0, 255));
        g.FillRect(cursor.x - 25, cursor.y - 25, 50, 50);
        g.SetColor(saved);
        return;
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: 51 at scale 0.75 is 38.25, giving
    // 38. Half of the scaled size is then taken off the cursor, so the picture stays centred as it
    // pulses.
    const int w = static_cast<int>(static_cast<float>(image_->GetWidth()) * scale_ + 0.5f);
    const int h = static_cast<int>(static_cast<float>(image_->GetHeight()) * scale_ + 0.5f);
    g.DrawImage(image_.get(), cursor.x - w / 2, cursor.y - h / 2, w, h);
    // The alpha test keeps the contour drawn while it fades out after contour_shown_ is cleared.
    if (!contour_enabled_ || !(contour_shown_ || contour_alpha_ > 0)) return;
    if (!contour_image_) make_contour();
    if (!contour_image_) return;
    // The contour picture is centred by its own size, which may differ from the item's.
    const int cw = static_cast<int>(static_cast<float>(contour_image_->GetWidth()) * scale_ + 0.5f);
    const int ch = static_cast<int>(static_cast<float>(contour_image_->GetHeight()) * scale_ + 0.5f);
    kestrel::draw_image_scaled_with_alpha(contour_image_.get(), &g, cursor.x - cw / 2, cursor.y - ch / 2,
                                          contour_alpha_, scale_, g.GetDrawMode());
}

ItemInHandTargetHintRenderable::ItemInHandTargetHintRenderable(
    float duration, const math::Point2<int>& centre, const boost::shared_ptr<kestrel_game::GameResources>& resources)
    : ImageRenderable(resources ? resources->image(kTargetHintImage) : nullptr, 0),
      centre_(centre),
      duration_(duration),
      left_(duration) {
    // Written as !(duration > 0) so that NaN is refused along with zero and negative values. This
    // keeps on_update from dividing by such a duration.
    if (!image() || !(duration > 0)) remove();
}

ItemInHandTargetHintRenderable::~ItemInHandTargetHintRenderable() = default;

void ItemInHandTargetHintRenderable::on_update(float seconds) {
    if (is_removed() || !image()) return;
    left_ = std::max(0.0f, left_ - seconds);
    // The progress a runs from 0 to 1 while the mark shrinks and its alpha rises to one half. With
    // a duration of 2 and 1.5 left, a is 0.25, the scale 0.75 and the alpha 0.125.
    const float a = 1 - left_ / duration_;
    const float scale = 1 - a;
    set_scale(scale);
    set_alpha(a * 0.5f);
    const float w = static_cast<float>(image()->GetWidth());
    const float h = static_cast<float>(image()->GetHeight());
    // The position is a top left corner, so it is worked out again for each new scale to hold the
    // centre still: a width of 40 at scale 0.75 starts 15 left of the centre.
    set_position(math::Point2<int>(centre_.x - static_cast<int>(scale * w / 2 + 0.5f),
                                   centre_.y - static_cast<int>(scale * h / 2 + 0.5f)));
    if (a >= 1) remove();
}

}  // namespace quill::wander_trail

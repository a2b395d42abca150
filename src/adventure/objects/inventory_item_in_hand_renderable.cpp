// The item in hand and its target hint.
#include "adventure/objects/inventory_item_in_hand_renderable.h"

#include "adventure/objects/inventory_item_game_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/logic/base_scene.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::wander_trail {

namespace {

constexpr float kItemInHandPulseTime = 0.35f;
constexpr float kItemInHandPulseGrowth = 0.1f;
const char kItemInHandTargetHintImage[] = "game/item_in_hand_target_hint";

// From the resources of the game the handler's scene runs in (the item may be held by the
// inventory without being one of the game's objects).
boost::shared_ptr<Brio::Image> item_in_hand_image(const InventoryItemGameObject* item,
                                                  const kestrel_game::logic::BaseInputHandler* handler) {
    const kestrel_game::logic::BaseScene* scene = handler ? handler->scene() : nullptr;
    const kestrel_game::logic::BaseGame* game = scene ? scene->game() : nullptr;
    if (!item || !game || !game->session()) return nullptr;
    const auto& resources = game->session()->resources();
    return resources ? resources->image("inventory/" + item->item_name()) : nullptr;
}

}  // namespace

InventoryItemInHandRenderable::InventoryItemInHandRenderable(const boost::shared_ptr<InventoryItemGameObject>& item,
                                                             const kestrel_game::logic::BaseInputHandler* handler,
                                                             bool contour)
    : image_(item_in_hand_image(item.get(), handler)), handler_(handler), contour_(contour) {}

InventoryItemInHandRenderable::~InventoryItemInHandRenderable() = default;

math::Point2<int> InventoryItemInHandRenderable::image_position() const {
    const math::Point2<int> cursor = handler_ ? handler_->position() : math::Point2<int>();
    if (!image_) return cursor;
    return math::Point2<int>(cursor.x - image_->GetWidth() / 2, cursor.y - image_->GetHeight() / 2);
}

void InventoryItemInHandRenderable::start_target_pulse() { pulse_left_ = kItemInHandPulseTime; }

void InventoryItemInHandRenderable::on_update(float seconds) {
    if (pulse_left_ > 0) pulse_left_ = pulse_left_ > seconds ? pulse_left_ - seconds : 0;
}

void InventoryItemInHandRenderable::on_draw(Brio::Graphics& g) {
    if (!image_) return;
    const math::Point2<int> at = image_position();
    if (pulse_left_ <= 0) {
        g.DrawImage(image_.get(), at.x, at.y);
        return;
    }
    // Up and back down over the pulse: the scale peaks half way.
    const float done = 1 - pulse_left_ / kItemInHandPulseTime;
    const float rise = done < 0.5f ? done * 2 : (1 - done) * 2;
    const float scale = 1 + kItemInHandPulseGrowth * rise;
    const float grow_x = image_->GetWidth() * (scale - 1) / 2;
    const float grow_y = image_->GetHeight() * (scale - 1) / 2;
    kestrel::draw_image_scaled(image_.get(), &g, static_cast<int>(at.x - grow_x), static_cast<int>(at.y - grow_y),
                               Brio::Color(255, 255, 255, 255), scale, 0);
}

ItemInHandTargetHintRenderable::ItemInHandTargetHintRenderable(
    float duration, const math::Point2<int>& point, const boost::shared_ptr<kestrel_game::GameResources>& resources)
    : image_(resources ? resources->image(kItemInHandTargetHintImage) : nullptr), point_(point), left_(duration) {
    if (!image_ || !(duration > 0)) remove();
}

ItemInHandTargetHintRenderable::~ItemInHandTargetHintRenderable() = default;

void ItemInHandTargetHintRenderable::on_update(float seconds) {
    if (is_removed()) return;
    left_ -= seconds;
    if (left_ <= 0) remove();
}

void ItemInHandTargetHintRenderable::on_draw(Brio::Graphics& g) {
    if (!image_ || is_removed()) return;
    g.DrawImage(image_.get(), point_.x - image_->GetWidth() / 2, point_.y - image_->GetHeight() / 2);
}

}  // namespace quill::wander_trail

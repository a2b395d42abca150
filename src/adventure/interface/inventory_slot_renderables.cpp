// The inventory's slot renderables and the whirl flight into a slot.
#include "adventure/interface/inventory_slot_renderables.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_items_by_type_game_object.h"
#include "adventure/objects/items_by_type.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/whirl_move_image_renderable_controller.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Draws what stands in an inventory slot and the picture that whirls towards one. Slot renderables
// look up their picture while drawing, fit it into the slot rectangle and fall back to a red box
// with the object's name when there is none. Single items add the number of equal items at the
// lower right, and items by type add a strip with collected and wanted counts. The flight instead
// runs through updates: it starts a controller, waits for its completion, then reports arrival and
// removes itself.
const Brio::Color slot_white(255, 255, 255, 255);
const Brio::Color slot_red(255, 0, 0, 255);
const Brio::Color slot_black(0, 0, 0, 255);

Brio::Font& placeholder_font() {
    constexpr std::int32_t kAnsiCharset = 0;
    // Opened once for the program's life: it only serves missing pictures.
    static Brio::SysFont font(Brio::ImageHost::GetProcessHost(), "Courier New", 12, kAnsiCharset, false, false, false);
    return font;
}

// Adds a half and cuts the fraction off, so 10.4 gives 10 and 10.5 gives 11. This is meant for
// values that are not negative, as the cast cuts towards zero.
int rounded(float value) { return static_cast<int>(value + 0.5f); }

// Widens each char by itself, which is right for ASCII only; the callers here pass numbers turned
// into text.
std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

WanderTrailScene* current_scene_of(const kestrel_game::logic::BaseGame* game) {
    // A null game and a game of another class both end as null here. The result is a raw pointer,
    // so it is for use at once and not for keeping.
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game);
    return adventure ? adventure->current_scene().get() : nullptr;
}

boost::shared_ptr<Brio::Image> current_scene_resource(const kestrel_game::logic::BaseGame* game,
                                                      const std::string& name) {
    WanderTrailScene* scene = current_scene_of(game);
    // Looks only among the current scene's resources, so the answer can change when the scene
    // does.
    return scene && scene->resources() ? scene->resources()->resource(name) : nullptr;
}

boost::shared_ptr<kestrel_game::GameResources> game_resources(const kestrel_game::logic::BaseGame* game) {
    return game ? game->resources() : nullptr;
}

// The state is part of the path, so an item can have different properties, such as its picture, in
// each state.
std::string state_node(const InventorySlotGameObject& item) { return item.node_path() + "/states/" + item.state(); }

}  // namespace

// Slot rectangle --------------------------------------------------------------------------------

void InventorySlotRenderable::draw_fitted(Brio::Graphics& g, Brio::Image& picture) const {
    const float w = static_cast<float>(picture.GetWidth());
    const float h = static_cast<float>(picture.GetHeight());
    // The sizes are divisors below, so an empty picture has to leave here.
    if (w <= 0 || h <= 0) return;
    // The smaller ratio keeps the whole picture inside the slot with its proportions. A 100 x 50
    // picture in a 60 x 60 slot has ratios 0.6 and 1.2; it is drawn 60 x 30, and half of the spare
    // 30 pixels puts it 15 below the slot's top.
    const float s = std::min(dimensions_.width / w, dimensions_.height / h);
    const float fitted_w = w * s;
    const float fitted_h = h * s;
    const float x = position_.x + (dimensions_.width - fitted_w) * 0.5f;
    const float y = position_.y + (dimensions_.height - fitted_h) * 0.5f;
    kestrel::draw_image_scaled(&picture, &g, x, y, fitted_w / w, fitted_h / h, slot_white, g.GetDrawMode());
}

void InventorySlotRenderable::draw_placeholder(Brio::Graphics& g, const std::string& name) const {
    // The graphics object is shared with whatever draws next, so its colour is put back at the
    // end.
    const Brio::Color saved = g.GetColor();
    const int x = rounded(position_.x);
    const int y = rounded(position_.y);
    const int w = rounded(dimensions_.width);
    const int h = rounded(dimensions_.height);
    g.SetColor(slot_red);
    g.FillRect(x, y, w, h);
    kestrel::TextSpot text;
    text.set_position({x, y});
    text.set_dimensions({w, h});
    text.set_rect_alignment_hor(1);
    text.set_rect_alignment_ver(1);
    text.set_color(slot_black);
    text.set_font(&placeholder_font());
    text.set_text(name);
    text.draw(g);
    g.SetColor(saved);
}

// Items ----------------------------------------------------------------------------------------

InventorySlotItemRenderable::InventorySlotItemRenderable(const boost::shared_ptr<InventoryItemGameObject>& item)
    : item_(item) {
    kestrel::KestrelPropertyHolder holder("root/gui/inventory_multi_slot", kestrel::kLangPropertyManagerId);
    const std::string font = holder.get_string("font", "");
    // Without an item, a font name or a game, font_ stays null, and on_draw then shows no count.
    if (item && !font.empty())
        if (const auto resources = game_resources(item->game())) font_ = resources->font(font);
    color_ = holder.get_color("color", slot_black);
}

InventorySlotItemRenderable::~InventorySlotItemRenderable() = default;

boost::shared_ptr<Brio::Image> InventorySlotItemRenderable::make_picture() {
    const auto object = item();
    if (!object) return nullptr;
    kestrel::KestrelPropertyHolder holder(state_node(*object), object->scene_name());
    // A state that names no image of its own uses the picture called after the object.
    const std::string name = holder.get_string("image", "inventory/" + object->object_name());
    if (auto picture = current_scene_resource(object->game(), name)) return picture;
    // A red square is returned when the scene has no such picture, so here null means only that
    // the item is gone. The square is then kept like a real picture until the state changes.
    auto red = boost::make_shared<Brio::MemoryImage>();
    red->Create(50, 50);
    std::fill(red->GetBits(), red->GetBits() + 50 * 50, 0xFFFF0000u);
    // The pixels were written directly, so the image has to be told that they changed.
    red->MarkBitsChanged();
    return red;
}

void InventorySlotItemRenderable::on_draw(Brio::Graphics& g) {
    const auto object = item();
    if (!object) return;
    // The picture is looked up again only when the state differs from the one it was made for, or
    // while there is none.
    if (!picture_ || picture_state_ != object->state()) {
        picture_state_ = object->state();
        picture_ = make_picture();
    }
    if (picture_) draw_fitted(g, *picture_);
    else draw_placeholder(g, object->object_name());
    if (!font_) return;
    auto inventory = inventory_.lock();
    // The inventory is held weakly and searched for again once it has expired.
    if (!inventory && object->game()) {
        inventory = find_inventory_game_object(*object->game());
        inventory_ = inventory;
    }
    std::int32_t count = 0;
    const std::string slot_name = object->slot_name();
    // The count belongs to the inventory slot whose top item has the same slot name. The search
    // takes the first match and runs on each draw, so a change in the inventory shows without a
    // notice to this renderable.
    for (std::int32_t i = 0; inventory && i < inventory->items_count(); ++i) {
        const auto top = inventory->item_at(i).lock();
        if (top && top->slot_name() == slot_name) {
            count = inventory->slot_items_count(i);
            break;
        }
    }
    // A single item, or one not found in the inventory, carries no number.
    if (count <= 1) return;
    const std::u16string text = widened(std::to_string(count));
    // Right-aligned: with the slot at x 100, width 60 and a text 14 wide, the text starts at 146.
    const int x = rounded(position().x) + rounded(dimensions().width) - font_->StringWidth(text);
    // The y is a baseline that rests the line on the slot's bottom edge. With the bottom at 100,
    // ascent 12 and font height 16 it is 96, so the line reaches from 84 to 100.
    const int y = rounded(position().y) + rounded(dimensions().height) + font_->GetAscent() - font_->GetHeight();
    font_->DrawString(&g, x, y, text, color_, Brio::Rect());
}

GlobalInventorySlotItemRenderable::GlobalInventorySlotItemRenderable(
    const boost::shared_ptr<GlobalInventoryItemGameObject>& item)
    : InventorySlotItemRenderable(item), global_item_(item) {
    if (!item) return;
    picture_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(state_node(*item), item->scene_name());
    // The updater holds the item weakly, so it does not keep an item alive that the game has let
    // go.
    const boost::weak_ptr<GlobalInventoryItemGameObject> weak = item;
    picture_holder_->get_string(
        "image", "inventory/" + item->object_name(),
        properties::make_property_value_updater<std::string>([this, weak](const std::string& name) {
            const auto owner = weak.lock();
            const auto resources = owner ? game_resources(owner->game()) : nullptr;
            // Unlike a scene item's picture, this one comes from the game's resources and does not
            // depend on the current scene. If they are missing, the earlier picture stays.
            if (resources) global_picture_ = resources->image(name);
        }));
}

GlobalInventorySlotItemRenderable::~GlobalInventorySlotItemRenderable() = default;

// Returns what the updater last stored, which may be null.
boost::shared_ptr<Brio::Image> GlobalInventorySlotItemRenderable::make_picture() { return global_picture_; }

// The holder goes at removal and not at destruction, because others may still share the renderable
// after it has been removed.
void GlobalInventorySlotItemRenderable::on_remove() { picture_holder_.reset(); }

// By type --------------------------------------------------------------------------------------

InventorySlotItemsByTypeRenderable::InventorySlotItemsByTypeRenderable(
    const boost::shared_ptr<InventoryItemsByTypeGameObject>& item)
    : item_(item) {}

InventorySlotItemsByTypeRenderable::~InventorySlotItemsByTypeRenderable() = default;

void InventorySlotItemsByTypeRenderable::on_draw(Brio::Graphics& g) {
    if (!item_) return;
    // Tried again on each draw until the current scene has the picture; once found, it is kept.
    if (!picture_) picture_ = current_scene_resource(item_->game(), "inventory/" + item_->object_name());
    if (picture_) draw_fitted(g, *picture_);
    else draw_placeholder(g, item_->object_name());
    // The counter is set up on the first draw and not again, so a font missing at that moment
    // leaves this renderable without a counter.
    if (!counter_) {
        counter_ = std::make_shared<kestrel::TextSpot>();
        counter_->set_rect_alignment_hor(1);
        counter_->set_rect_alignment_ver(1);
        kestrel::KestrelPropertyHolder holder("root/gui/necessary_objects_by_type", kestrel::kLangPropertyManagerId);
        const std::string font = holder.get_string("font", "");
        counter_->set_color(holder.get_color("color", slot_black));
        back_color_ = holder.get_color("back_color", back_color_);
        if (const auto resources = game_resources(item_->game()); resources && !font.empty())
            font_ = resources->font(font);
        // The text spot gets a raw pointer; font_ keeps the font alive for it.
        counter_->set_font(font_.get());
    }
    if (!font_) return;
    const int height = font_->GetHeight();
    counter_->set_dimensions({rounded(dimensions().width), height});
    // The strip is one line high and lies along the slot's bottom: a slot at y 40 with height 60
    // and a 16 pixel font puts it at 84.
    counter_->set_position({rounded(position().x), rounded(position().y) + rounded(dimensions().height) - height});
    const ItemsByType* type = item_->items_by_type();
    // With no type data both numbers are 0.
    const std::int64_t remaining = type ? type->remaining() : 0;
    // The text is looked up in the skin only when the remaining number has changed, not on each
    // draw.
    if (remaining != shown_remaining_) {
        shown_remaining_ = remaining;
        const std::int64_t needed = type ? type->total() : 0;
        if (kestrel::Skin* texts = kestrel::skin())
            counter_->set_text(texts->string_value_or("root/tasks/by_type/@counter",
                                                      {{u"%current%", widened(std::to_string(needed - remaining))},
                                                       {u"%total%", widened(std::to_string(needed))}}));
    }
    const Brio::Color saved = g.GetColor();
    // The background is filled before the text so that the numbers stand out from the item's
    // picture; the colour is restored before the counter draws itself.
    g.SetColor(back_color_);
    const auto& box = counter_->rectangle();
    g.FillRect(box.min_x, box.min_y, box.width(), box.height());
    g.SetColor(saved);
    counter_->draw(g);
}

// Whirl flight ---------------------------------------------------------------------------------

WhirlFlyToInventorySlotRenderable::WhirlFlyToInventorySlotRenderable(const boost::shared_ptr<Brio::Image>& picture,
                                                                     const math::Point2<float>& start,
                                                                     const math::Point2<int>& target_position,
                                                                     const math::Dimensions2<int>& target_size)
    : target_position_(target_position),
      target_size_(target_size),
      image_(boost::make_shared<kestrel_game::ImageRenderable>(picture, 0)) {
    image_->set_position(start);
}

WhirlFlyToInventorySlotRenderable::~WhirlFlyToInventorySlotRenderable() = default;

void WhirlFlyToInventorySlotRenderable::on_update(float seconds) {
    if (is_removed()) return;
    // Arrival is handled one update after the controller completes. The completion only sets a
    // flag, which keeps the callback and the removal out of controllers_.update while it is still
    // running.
    if (arrived_) {
        call_on_arrive();
        remove();
        return;
    }
    // The whirl is made on the first update and not in the constructor, so the picture rests at
    // its start until updates begin.
    if (!started_) {
        started_ = true;
        auto whirl = boost::make_shared<WhirlMoveImageRenderableController>(image_, target_position_, target_size_, 1,
                                                                            kDuration);
        // Captures this, which holds because the controller is kept in this object's own
        // controllers_.
        whirl->set_completion([this]() { arrived_ = true; });
        controllers_.add(whirl);
    }
    controllers_.update(seconds);
}

// Ends a whirl still under way. A completion called from here sets only arrived_, and on_update
// returns at once for a removed flight, so an early removal does not report arrival through that
// path.
void WhirlFlyToInventorySlotRenderable::on_remove() { controllers_.finish_all(); }

void WhirlFlyToInventorySlotRenderable::on_draw(Brio::Graphics& g) { image_->draw(g); }

}  // namespace quill::wander_trail

// The dock-style inventory panel.
#include "adventure/interface/mac_os_like_inventory_control.h"

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Lays out and draws a dock-style inventory row from empty placeholder controls, one per slot.
// Updates keep the number of placeholders equal to the inventory's item count, and the panel moves
// and sizes them. Drawing then pairs placeholder i with item i, so the index is the only link
// between the two. The same placeholders answer where a slot is and which slot lies under a point.
// Events pass through the base class first and are then watched for the cursor entering the
// control.
boost::shared_ptr<kestrel_game::GameResources> resources_of(kestrel_game::logic::BaseGame* game) {
    return game ? game->resources() : nullptr;
}

}  // namespace

MacOSLikeInventoryControl::MacOSLikeInventoryControl(InventoryGameObject* inventory)
    : InventoryControl(inventory), panel_(path() + "/mac_os_like_panel", kestrel::kCommonPropertyManagerId) {
    holder().get_bool("inside_by_rect", false, properties::make_value_updater(&inside_by_rect_));
    panel_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(path() + "/mac_os_like_panel",
                                                                     kestrel::kCommonPropertyManagerId);
    panel_holder_->get_int("back_image_offset_y", 0, properties::make_value_updater(&back_image_offset_y_));
    // The panel is a member attached by address, so the control owns it and the destructor has to
    // detach it.
    add_child(&panel_);
    if (const auto resources = resources_of(game())) slot_back_ = resources->image("interface/inventory_slot_back");
}

MacOSLikeInventoryControl::~MacOSLikeInventoryControl() {
    // The base class destructor runs after this class's members are gone. The placeholders and the
    // panel are therefore detached here, while they still exist, so that no parent is left
    // pointing at a destroyed control.
    panel_holder_.reset();
    for (const auto& placeholder : placeholders_) placeholder->detach_from_parent();
    panel_.detach_from_parent();
}

// With three placeholders the indices run from 0 to 3, and index 3 takes the fallback branch of
// slot_position.
int MacOSLikeInventoryControl::slots_count() const { return static_cast<int>(placeholders_.size()) + 1; }

MacOSLikeInventoryControl::Point MacOSLikeInventoryControl::slot_position(unsigned index) const {
    if (index < placeholders_.size()) {
        // A placeholder's position is relative to the row, so the row's own position is added to
        // get coordinates within this control.
        const Point row = panel_.position();
        const Point at = placeholders_[index]->position();
        return {row.x + at.x, row.y + at.y};
    }
    // Half of this control's own size: 600 x 80 gives (300, 40).
    return {dimensions().width / 2, dimensions().height / 2};
}

MacOSLikeInventoryControl::Dimensions MacOSLikeInventoryControl::slot_dimensions(unsigned index) const {
    return index < placeholders_.size() ? placeholders_[index]->dimensions() : Dimensions();
}

int MacOSLikeInventoryControl::slot_index_at(const Point& point) const {
    // hit_test works in absolute coordinates while the point is relative to this control, so the
    // origin is added. is_cursor_over subtracts the same origin before it calls here.
    const Point origin = absolute_position();
    const Point window(point.x + origin.x, point.y + origin.y);
    for (std::size_t i = 0; i < placeholders_.size(); ++i)
        if (placeholders_[i]->hit_test(window)) return static_cast<int>(i);
    return -1;
}

bool MacOSLikeInventoryControl::is_cursor_over() const {
    const Point& cursor = cursor_position();
    if (!hit_test(cursor)) return false;
    // With "inside_by_rect" set, the gaps between the slots count as well; otherwise the cursor
    // has to be on a placeholder.
    if (inside_by_rect_) return true;
    const Point origin = absolute_position();
    return slot_index_at({cursor.x - origin.x, cursor.y - origin.y}) != -1;
}

void MacOSLikeInventoryControl::on_hovered_item_changed(const boost::weak_ptr<InventorySlotGameObject>& item) {
    InventoryControl::on_hovered_item_changed(item);
    // The lock keeps the item alive while its name is read. An item named "key" gives
    // "text(inventory, key, normal)".
    const auto hovered = item.lock();
    dispatch(kestrel_game::logic::SetCursorAction(hovered ? "text(inventory, " + hovered->object_name() + ", normal)"
                                                          : std::string("normal")));
}

kestrel::HandlingResult MacOSLikeInventoryControl::on_event(const kestrel::events::Event& event) {
    // The base class's result is returned unchanged, so the tracking of the cursor below never
    // alters whether the event counts as handled.
    const kestrel::HandlingResult result = InventoryControl::on_event(event);
    if (const auto* position = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        const bool inside = hit_test(position->position());
        // Dispatched only on the step from outside to inside; moves within the control and the
        // step out send nothing.
        if (!cursor_inside_ && inside)
            dispatch(kestrel_game::logic::BaseAction(kestrel_game::logic::action_names::activate_inventory));
        cursor_inside_ = inside;
    }
    return result;
}

void MacOSLikeInventoryControl::on_update(float /*seconds*/) {
    // Tried again on each update until the picture is there, since the resources may come later
    // than the control.
    if (!background_)
        if (const auto resources = resources_of(game())) background_ = resources->image("interface/inventory");
    const int count = inventory() ? inventory()->items_count() : 0;
    // Only the count is compared. An item exchanged for another keeps its placeholder, and on_draw
    // shows the newcomer because it asks the inventory by index each time.
    if (count == shown_count_) return;
    // The panel was given raw pointers, so it has to let go of the placeholders before the vector
    // destroys them.
    for (const auto& placeholder : placeholders_) placeholder->detach_from_parent();
    panel_.clear();
    placeholders_.clear();
    for (int i = 0; i < count; ++i) {
        placeholders_.push_back(std::make_shared<kestrel::Control>());
        panel_.add_control(placeholders_.back().get());
    }
    shown_count_ = count;
}

void MacOSLikeInventoryControl::on_draw(Brio::Graphics& g) {
    if (background_) kestrel::draw_image_opaque(background_.get(), &g, 0, back_image_offset_y_);
    if (!inventory()) return;
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game());
    WanderTrailScene* scene = adventure ? adventure->current_scene().get() : nullptr;
    const auto* input =
        scene ? dynamic_cast<const WanderTrailSceneInputHandler*>(scene->input_handler().get()) : nullptr;
    const boost::shared_ptr<InventorySlotGameObject> in_hand = input ? input->item_in_hand() : nullptr;
    const boost::shared_ptr<InventorySlotGameObject> flying_back = input ? input->item_flying_back().lock() : nullptr;
    // The inventory may have changed since the last update; the smaller count keeps both lookups
    // by index within range.
    const int shown = std::min(inventory()->items_count(), static_cast<int>(placeholders_.size()));
    for (int i = 0; i < shown; ++i) {
        const auto item = inventory()->item_at(i).lock();
        const auto renderable = make_slot_renderable(item);
        if (!renderable) continue;
        const kestrel::MacOSLikePanel::ItemRect rect =
            panel_.item_rect(placeholders_[static_cast<std::size_t>(i)].get());
        const Point row = panel_.position();
        // The row's position, its content offset and the slot's rectangle add up: 10, 5 and 40
        // place the slot at x = 55.
        const math::Point2<float> at(static_cast<float>(row.x) + panel_.content_offset().x + rect.x,
                                     static_cast<float>(row.y) + panel_.content_offset().y + rect.y);
        renderable->set_position(at);
        renderable->set_dimensions({rect.width, rect.height});
        // The size check guards the divisions below. A slot 60 wide over a background 50 wide is
        // drawn at scale 1.2.
        if (slot_back_ && slot_back_->GetWidth() > 0 && slot_back_->GetHeight() > 0)
            kestrel::draw_image_scaled(slot_back_.get(), &g, at.x, at.y,
                                       rect.width / static_cast<float>(slot_back_->GetWidth()),
                                       rect.height / static_cast<float>(slot_back_->GetHeight()),
                                       Brio::Color(255, 255, 255, 255), g.GetDrawMode());
        // An item in the hand or flying back is drawn elsewhere, so its slot shows just the
        // background. If both pointers are set, the item has to match both to be left out.
        const bool held =
            input && (in_hand || flying_back) && (!in_hand || in_hand == item) && (!flying_back || flying_back == item);
        if (!held) renderable->draw(g);
    }
}

}  // namespace quill::wander_trail

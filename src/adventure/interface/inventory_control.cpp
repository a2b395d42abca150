// The inventory panel: slots from the document, drawing a page, cursor crossings and clicks.
#include "adventure/interface/inventory_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/inventory_button.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/inventory_items_by_type_game_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;

// Shows one page of the inventory and turns cursor events into hover reports, item use and item
// placement. Slot spots come from the document, and on_draw pairs them with the inventory's items
// from first_visible_slot() on, keeping one renderable per shown item between frames. on_event
// tracks the cursor and passes presses to click(), which uses the item in hand, places the clicked
// item into circles or runs its click actions. Two kinds of index are in play: positions on the
// page and positions in the whole inventory, the latter being what slot_index_at returns.
WanderTrailScene* scene_of(kestrel_game::logic::BaseGame* game) {
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game);
    return adventure ? adventure->current_scene().get() : nullptr;
}

// Null without a scene or when its input handler is of another type; callers then treat the hand
// as empty.
WanderTrailSceneInputHandler* input_handler_of(WanderTrailScene* scene) {
    return scene ? dynamic_cast<WanderTrailSceneInputHandler*>(scene->input_handler().get()) : nullptr;
}

}  // namespace

const std::string& InventoryControl::default_path() {
    static const std::string path = "root/gui/interface/inventory";
    return path;
}

InventoryControl::InventoryControl(InventoryGameObject* inventory) : InventoryControl(inventory, default_path()) {}

InventoryControl::InventoryControl(InventoryGameObject* inventory, const std::string& path)
    : inventory_(inventory), path_(screen_node_path(path)) {
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, path_, Point(), Dimensions(),
                                                               kestrel::kCommonPropertyManagerId);
    // The returned count is ignored because the slots are built by the updater, which also handles
    // later edits of "slots_count".
    holder_->get_int("slots_count", 0,
                     properties::make_property_value_updater<int>([this](int count) { rebuild_slots(count); }));
}

// Slot holders were given this control, so they are released while it is still whole, and its own
// holder goes last.
InventoryControl::~InventoryControl() {
    renderables_.clear();
    slots_.clear();
    holder_.reset();
}

// A negative count gives no slots. Each slot is made anew, even those that existed before, and
// nodes count from 1: a count of 3 reads slot_1 to slot_3. SlotData lives on the heap, so the spot
// address given to its holder stays valid when the vector grows.
void InventoryControl::rebuild_slots(int count) {
    slots_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        auto slot = std::make_shared<SlotData>();
        slot->holder = std::make_shared<kestrel::PropertySpotHolder>(&slot->spot, this,
                                                                     path_ + "/slots/slot_" + std::to_string(i + 1),
                                                                     false, kestrel::kCommonPropertyManagerId);
        slots_[i] = slot;
    }
}

kestrel_game::logic::BaseGame* InventoryControl::game() const { return inventory_ ? inventory_->game() : nullptr; }

// Without a game or a running session the message is dropped.
void InventoryControl::dispatch(const kestrel_game::logic::BaseAction& message) const {
    kestrel_game::logic::BaseGame* running = game();
    if (running && running->session()) running->action_dispatcher().dispatch(message);
}

int InventoryControl::slots_count() const { return static_cast<int>(slots_.size()); }

// Takes an inventory index and wraps it onto the page: with 6 slots, index 8 gives the slot at 2.
// That is where the item is drawn when the first visible slot is a multiple of the slot count. The
// empty check also prevents a modulo by zero.
InventoryControl::Point InventoryControl::slot_position(unsigned index) const {
    if (slots_.empty()) return Point();
    return slots_[index % slots_.size()]->spot.position();
}

InventoryControl::Dimensions InventoryControl::slot_dimensions(unsigned index) const {
    if (slots_.empty()) return Dimensions();
    return slots_[index % slots_.size()]->spot.dimensions();
}

// The point is relative to the control. The result is an inventory index: with first at 6, a hit
// on the third slot gives 8. It may lie past the last item when the slot is empty, so callers
// check it against items_count(); -1 means no slot.
int InventoryControl::slot_index_at(const Point& point) const {
    const int first = inventory_ ? inventory_->first_visible_slot() : 0;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]->spot.rectangle().contains(point)) return first + static_cast<int>(i);
    return -1;
}

// Transparent pixels of the background do not count as the panel. The picture is drawn at the
// control's origin, so the offset from there is the pixel to read; the range check covers a
// control larger than its picture. Until a picture is loaded, the whole rectangle counts.
bool InventoryControl::is_cursor_over() const {
    if (!hit_test(cursor_)) return false;
    if (!background_) return true;
    const Point origin = absolute_position();
    const int x = cursor_.x - origin.x;
    const int y = cursor_.y - origin.y;
    if (x < 0 || y < 0 || x >= background_->GetWidth() || y >= background_->GetHeight()) return false;
    return background_->GetPixel(x, y).GetAlpha() != 0;
}

// Does nothing here; overrides receive an empty pointer when no item is under the cursor.
void InventoryControl::on_hovered_item_changed(const boost::weak_ptr<InventorySlotGameObject>& /*item*/) {}

void InventoryControl::find_background() {
    if (background_) return;
    kestrel_game::logic::BaseGame* running = game();
    if (running && running->resources())
        background_ = running->resources()->image(screen_node_path("interface/inventory"));
}

// The first matching type wins, with global items tested before ordinary ones. Other types give
// null, and on_draw leaves their slot blank.
boost::shared_ptr<InventorySlotRenderable> InventoryControl::make_slot_renderable(const ItemPtr& object) {
    if (const auto global = boost::dynamic_pointer_cast<GlobalInventoryItemGameObject>(object))
        return boost::make_shared<GlobalInventorySlotItemRenderable>(global);
    if (const auto item = boost::dynamic_pointer_cast<InventoryItemGameObject>(object))
        return boost::make_shared<InventorySlotItemRenderable>(item);
    if (const auto by_type = boost::dynamic_pointer_cast<InventoryItemsByTypeGameObject>(object))
        return boost::make_shared<InventorySlotItemsByTypeRenderable>(by_type);
    return nullptr;
}

void InventoryControl::on_draw(Brio::Graphics& g) {
    ProfileScope profile("InventoryControl::on_draw");
    find_background();
    if (background_) kestrel::draw_image_opaque(background_.get(), &g, 0, 0);
    // Renderables are carried over from the last frame by item. Those not moved back below are
    // released with previous when the draw ends, so items that left the page lose theirs. The
    // clear is needed because a moved-from map has no guaranteed contents.
    auto previous = std::move(renderables_);
    renderables_.clear();
    if (!inventory_) return;
    const int first = inventory_->first_visible_slot();
    // With 8 items, first at 6 and 6 slots, 2 are drawn. With 3 items and first at 6 the
    // difference is -3, which the max turns into 0.
    const int visible = std::min(std::max(0, inventory_->items_count() - first), slots_count());
    for (int i = 0; i < visible; ++i) {
        const ItemPtr object = inventory_->item_at(first + i).lock();
        if (!object) continue;
        const auto kept = previous.find(object);
        boost::shared_ptr<InventorySlotRenderable> renderable =
            kept != previous.end() ? kept->second : make_slot_renderable(object);
        if (!renderable) continue;
        const Point at = slots_[static_cast<std::size_t>(i)]->spot.position();
        const Dimensions size = slots_[static_cast<std::size_t>(i)]->spot.dimensions();
        renderable->set_position({static_cast<float>(at.x), static_cast<float>(at.y)});
        renderable->set_dimensions({static_cast<float>(size.width), static_cast<float>(size.height)});
        // Kept for the next frame and for put_into_circles, which draws the clicked item's picture
        // from it.
        renderables_[object] = renderable;
        renderable->draw(g);
    }
}

kestrel::VotingResult InventoryControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult InventoryControl::on_event(const kestrel::events::Event& event) {
    const kestrel::Control* handler = event.handler();
    // Events taken by the inventory button still come through, so the panel keeps tracking the
    // cursor while it is over that button; those taken by any other control are ignored.
    const bool button_handled = handler && dynamic_cast<const InventoryButton*>(handler);
    if (handler && !button_handled) return false;
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        cursor_ = cursor->position();
        int new_index = -1;
        const bool inside = hit_test(cursor_);
        if (inside) {
            const Point origin = absolute_position();
            new_index = slot_index_at({cursor_.x - origin.x, cursor_.y - origin.y});
        }
        // Over the button the rectangle alone decides, so a transparent part of the background
        // there does not count as leaving the panel.
        const bool over = button_handled ? inside : is_cursor_over();
        if (over && !cursor_inside_) {
            cursor_inside_ = true;
            dispatch(kestrel_game::logic::SetCursorAction("normal"));
        } else if (!over && cursor_inside_) {
            cursor_inside_ = false;
            dispatch(kestrel_game::logic::BaseAction(names::deactivate_inventory));
        }
        if (new_index != hovered_index_) {
            hovered_index_ = new_index;
            // The cast turns -1 into a huge number, so one comparison rejects both "no slot" and
            // an empty slot past the last item.
            const bool shown =
                inventory_ && static_cast<unsigned>(new_index) < static_cast<unsigned>(inventory_->items_count());
            on_hovered_item_changed(shown ? inventory_->item_at(new_index)
                                          : boost::weak_ptr<InventorySlotGameObject>());
        }
        return over;
    }
    // A press or release the button has claimed does nothing here.
    if (handler) return false;
    if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        click(cursor->position());
        // The click has already run by now; this only decides whether the press is claimed, using
        // the position stored by the latest position event.
        return is_cursor_over();
    }
    if (dynamic_cast<const kestrel::SelectReleaseEvent*>(&event)) return hit_test(cursor->position());
    return false;
}

void InventoryControl::click(const Point& position) {
    if (!inventory_) return;
    const Point origin = absolute_position();
    const int index = slot_index_at({position.x - origin.x, position.y - origin.y});
    // As in on_event, the unsigned comparison rejects -1 and empty slots together.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(inventory_->items_count())) return;
    const ItemPtr object = inventory_->item_at(index).lock();
    if (!object) return;
    WanderTrailScene* scene = scene_of(object->game());
    WanderTrailSceneInputHandler* input = input_handler_of(scene);
    // With an item in hand, the click either uses it on a different item or, on an item of the
    // same name, just puts it back. In both cases the hand is emptied and the cursor reset, and
    // the clicked item's own actions do not run.
    if (input && input->item_in_hand()) {
        const auto clicked = boost::dynamic_pointer_cast<InventoryItemGameObject>(object);
        if (clicked && clicked->object_name() != input->item_in_hand()->object_name())
            input->use_item_in_hand(input->item_in_hand(), clicked->scene_object());
        input->reset_item_in_hand(true);
        dispatch(kestrel_game::logic::SetCursorAction("normal"));
        return;
    }
    // Placing into circles comes first; the item's click actions run only when no circles object
    // took it.
    if (!put_into_circles(object) && scene) dispatch_custom_actions(object->click_actions(), *scene);
}

// Returns true once the item has been handed over and removed from the inventory. Only ordinary
// items with a scene object qualify, and the first enabled circles object that lists the item's
// name takes it, being opened first if closed.
bool InventoryControl::put_into_circles(const ItemPtr& object) {
    const auto item = boost::dynamic_pointer_cast<InventoryItemGameObject>(object);
    if (!item || !item->scene_object()) return false;
    const auto scene_object = item->scene_object();
    WanderTrailScene* scene = scene_of(item->game());
    if (!scene) return false;
    for (std::int32_t index = 0; index < scene->object_count(); ++index) {
        const auto circles = boost::dynamic_pointer_cast<CirclesSceneObject>(scene->object_at(index).lock());
        if (!circles || !circles->is_enabled() || !circles->is_item(scene_object->name())) continue;
        if (!circles->is_open()) circles->open();
        // A renderable exists only if the item was on the page at the last draw; otherwise the
        // item is handed over without a picture.
        const auto found = renderables_.find(object);
        if (found != renderables_.end()) {
            InventorySlotRenderable& renderable = *found->second;
            const math::Point2<float> at = renderable.position();
            // The image is just as big as the slot, so the item must be drawn at its corner; at
            // the slot's own position it would fall partly or wholly outside.
            renderable.set_position({0, 0});
            auto picture = boost::make_shared<Brio::MemoryImage>();
            // Adding 0.5 before the cast rounds to the nearest pixel: 63.6 becomes 64, not 63.
            picture->Create(static_cast<int>(renderable.dimensions().width + 0.5f),
                            static_cast<int>(renderable.dimensions().height + 0.5f));
            picture->Clear();
            {
                // The inner scope ends the Graphics before the picture is passed on.
                Brio::Graphics g(picture.get());
                renderable.draw(g);
            }
            const Point corner(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
            renderable.set_position({static_cast<float>(corner.x), static_cast<float>(corner.y)});
            const Point origin = absolute_position();
            // The slot position is relative to the panel, so the panel's origin is added: an
            // origin of (100, 500) and a corner of (20, 10) give (120, 510).
            circles->take_with_image(scene_object, picture, {origin.x + corner.x, origin.y + corner.y});
        } else {
            circles->take(scene_object, true);
        }
        inventory_->remove_item_by_name(object->object_name());
        return true;
    }
    return false;
}

}  // namespace quill::wander_trail

// The scene input handler: hover, presses, releases, the item and the object in hand.
#include "adventure/core/wander_trail_scene_input_handler.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <climits>
#include <vector>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/picture_tests.h"
#include "adventure/core/scene_object_finders.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/deep_level_order.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/fly_back_renderables.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_in_hand_renderable.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/script_scene_object.h"
#include "framework/graphics/image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Turns mouse moves, presses and releases over an adventure scene into hover effects, cursor
// changes, object clicks, scene exits and the use of whatever the player carries. The hand has two
// separate slots: an inventory item, which arrives by a dispatcher message, and a scene object,
// which a press picks up. A mouse move finds and stores the item's target, and a later press or
// release uses that stored target without a new search. Item use and the reset action just set a
// flag, and the next update clears the item and flies it back to the inventory. Press and release
// share short-lived flags, so one click does not act twice.
QUILL_REGISTER_FACTORY(quill::wander_trail::WanderTrailSceneInputHandler)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

namespace {

constexpr std::int32_t kInputHandlerVersion = 1;
constexpr char kInputHandlerNode[] = "root/common/input_handler";
constexpr char kContainerFaderName[] = "container/fader";

// The object is being dropped, turned or faded, so it takes no click; a drop started with
// "click_enabled" still takes one unless `drop_blocks` says otherwise.
bool object_busy(WanderTrailScene& scene, const MaterialSceneObject* object, bool drop_blocks) {
    // The two modes differ for a drop that allows clicks: hovering and item targeting pass true
    // for `drop_blocks` and treat the object as busy, while a press passes false and may still
    // click it. Turning and fading block in both modes.
    bool click_enabled = false;
    if (scene.drop_controller().is_dropping(object, &click_enabled) && (drop_blocks || !click_enabled)) return true;
    return scene.rotation_controller().is_rotating(object) || scene.visibility_fader().is_fading(object);
}

// The fader may exist while no container is open, so its non-empty container name is the test, not
// its presence.
bool container_open(const WanderTrailScene& scene) {
    const auto fader = find_container_fader(scene);
    return fader && !fader->container_name().empty();
}

}  // namespace

WanderTrailSceneInputHandler::WanderTrailSceneInputHandler() = default;

WanderTrailSceneInputHandler::~WanderTrailSceneInputHandler() = default;

io::OStream& WanderTrailSceneInputHandler::save(io::OStream& out) const {
    // The version goes first because load() uses it to decide what to read. Of the two lock
    // counters, just the one driven by "enable_input" actions is stored; `input_lock_count_` is
    // left out.
    out.write_int(kInputHandlerVersion);
    out.write_int(action_input_lock_count_);
    return out;
}

io::IStream& WanderTrailSceneInputHandler::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // A version below 1 leaves the counter as it was and reads nothing more. A field added to
    // save() needs a higher version and its own test here, or older saves would be read past their
    // data.
    if (version >= 1) in.read_int(action_input_lock_count_);
    // A count written before the clamp may be negative; it would keep the input on.
    if (action_input_lock_count_ < 0) action_input_lock_count_ = 0;
    return in;
}

std::string WanderTrailSceneInputHandler::item_in_hand_name() const {
    return item_in_hand_ ? item_in_hand_->item_name() : std::string();
}

boost::shared_ptr<ObjectInHandSceneObject> WanderTrailSceneInputHandler::object_in_hand() const {
    return object_in_hand_.lock();
}

WanderTrailScene* WanderTrailSceneInputHandler::owner() const { return dynamic_cast<WanderTrailScene*>(scene()); }

// Without a scene or its resources the answer is false. With 3 of 5 resources loaded it is also
// false: presses and releases are then dropped, and hovering falls back to the normal cursor.
bool WanderTrailSceneInputHandler::scene_ready() const {
    const WanderTrailScene* scene = owner();
    return scene && scene->resources() && scene->resources()->loaded_count() == scene->resources()->resource_count();
}

// A missing scene or game counts as "not changing", so a false result does not prove that owner()
// is non-null; on_mouse_move() tests the scene separately for that reason.
bool WanderTrailSceneInputHandler::changing_scene() const {
    const WanderTrailScene* scene = owner();
    const WanderTrailGame* game = scene ? scene->owner_wander_trail_game() : nullptr;
    return game && game->is_changing_scene();
}

// An open container hides the exits behind it, so the result is empty even when the cursor is
// inside an exit rectangle. Hovering passes false for `evaluate_anew`, while a press passes true
// before it acts on the exit.
std::string WanderTrailSceneInputHandler::exit_under_cursor(bool evaluate_anew) const {
    WanderTrailScene* scene = owner();
    if (!scene) return std::string();
    const std::string exit = scene->exit_rects().exit_rect_inside(position(), evaluate_anew);
    return exit.empty() || container_open(*scene) ? std::string() : exit;
}

void WanderTrailSceneInputHandler::set_cursor(const std::string& cursor) {
    // Mouse moves ask for the same cursor again and again, so only a change is dispatched.
    // Clearing `cursor_name_` elsewhere forces the next non-empty cursor to be sent, even if it
    // has the same name as before.
    if (cursor == cursor_name_) return;
    cursor_name_ = cursor;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::SetCursorAction(cursor));
}

void WanderTrailSceneInputHandler::add_renderable(const RenderablePtr& renderable, std::int32_t kind,
                                                  std::int32_t layer) {
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(renderable, kind, layer));
}

void WanderTrailSceneInputHandler::on_game_attached() {
    BaseInputHandler::on_game_attached();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        // The handler captures a raw `this`, so these connections must not outlive the object's
        // time in the game; on_game_detached() resets them.
        const kestrel_game::logic::ActionHandler handler = [this](const kestrel_game::logic::BaseAction& message) {
            handle_message(message);
        };
        connections_->connect(names::take_item_from_inventory, handler);
        connections_->connect(names::custom_action, handler);
    }
    properties_ = std::make_shared<kestrel::KestrelPropertyHolder>(
        kInputHandlerNode, kestrel_game::logic::shared_names::common_property_manager_id);
    properties_->get_bool("contour_for_item_in_hand", false,
                          properties::make_value_updater<bool>(&contour_for_item_in_hand_));
    // The task objects are looked up on the first update instead of here, because the flag merely
    // asks on_update() to call find_task_objects().
    task_objects_stale_ = true;
}

void WanderTrailSceneInputHandler::on_game_detached() {
    BaseInputHandler::on_game_detached();
    properties_.reset();
    cursor_name_.clear();
    if (target_hint_renderable_) target_hint_renderable_->remove();
    target_hint_renderable_.reset();
    if (object_fly_back_renderable_) object_fly_back_renderable_->remove();
    object_fly_back_renderable_.reset();
    // False means no flight back: starting one here would add a new renderable while the others
    // are being taken down. The call also removes a flight that is already under way.
    reset_item_in_hand(false);
    connections_.reset();
}

void WanderTrailSceneInputHandler::handle_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::take_item_from_inventory) {
        // The message id decides which type the static_cast may use, so each id must be tested
        // before its cast. An object that is null or not an inventory item leaves the hand
        // unchanged.
        const auto& take = static_cast<const kestrel_game::logic::ObjectAction&>(message);
        if (auto item = boost::dynamic_pointer_cast<InventoryItemGameObject>(take.object)) take_item_in_hand(item);
        return;
    }
    if (message.id != names::custom_action) return;
    const Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    if (action.name() == "reset_item_in_hand") {
        // The reset is only noted here, as the action can be one of those that use_item_in_hand()
        // dispatches while it still works with the item. on_update() does the actual reset, and
        // until then presses and releases treat the hand as empty of items.
        reset_item_pending_ = true;
    } else if (action.name() == "enable_input") {
        const auto enable = action.params().find("enable");
        // Any value other than "true" adds a lock, and an action without the "enable" parameter
        // changes nothing.
        if (enable != action.params().end()) change_input_lock(enable->second == "true", true);
    }
}

// Locks are counted, so nested ones need as many unlocks: two locks give 2, and one unlock leaves
// 1. Actions and object locks have separate counters, so neither side can undo a lock the other
// one set. A surplus unlock is logged and leaves the counter at 0, since a negative value would
// swallow the next lock.
void WanderTrailSceneInputHandler::change_input_lock(bool enable, bool by_action) {
    std::int32_t& count = by_action ? action_input_lock_count_ : input_lock_count_;
    if (enable && count <= 0) {
        log_warning().open() << "An input unlock without a lock to undo is ignored ("
                             << (by_action ? "enable_input" : "object lock") << ")\n";
        count = 0;
        return;
    }
    count += enable ? -1 : 1;
}

void WanderTrailSceneInputHandler::find_task_objects() {
    // The flag is cleared before the scene test, so a call without a scene leaves the three
    // pointers empty and does not repeat the search on each update.
    task_objects_stale_ = false;
    by_name_task_.reset();
    by_type_task_.reset();
    by_contour_task_.reset();
    const kestrel_game::logic::BaseScene* scene = this->scene();
    if (!scene) return;
    by_name_task_ = find_task_of(*scene, FindTaskSceneObject::Kind::by_name);
    by_type_task_ = find_task_of(*scene, FindTaskSceneObject::Kind::by_type);
    by_contour_task_ = find_task_of(*scene, FindTaskSceneObject::Kind::by_contour);
}

void WanderTrailSceneInputHandler::on_update(float /*seconds*/) {
    if (task_objects_stale_) find_task_objects();
    // The flag is cleared and the reset done before the finished flights are checked below, so a
    // flight that is over as soon as it is created is dropped in this same update.
    if (reset_item_pending_) {
        reset_item_pending_ = false;
        reset_item_in_hand(true);
    }
    if (fly_back_renderable_ && fly_back_renderable_->is_removed()) {
        fly_back_renderable_.reset();
        // The item counts as flying back just as long as its renderable lives, so both pointers
        // are cleared together.
        item_flying_back_.reset();
    }
    if (object_fly_back_renderable_ && object_fly_back_renderable_->is_removed()) object_fly_back_renderable_.reset();
    // A taken object lives on in the inventory, but is no longer under the cursor.
    if (const ObjectPtr hovered = hovered_object_.lock())
        if (hovered->scene() != scene()) hovered_object_.reset();
    // update_item_in_hand_hover() shows no new hint while this pointer is set, so it must be
    // dropped once the old hint has ended.
    if (target_hint_renderable_ && target_hint_renderable_->is_removed()) target_hint_renderable_.reset();
}

void WanderTrailSceneInputHandler::on_mouse_move(bool over_interface) {
    if (over_interface) {
        // This runs before the lock test, so even with locked input the interface makes the
        // handler forget what was under the cursor. Otherwise a later press could use the item on
        // a target the cursor has left.
        cursor_name_.clear();
        item_target_.reset();
        hovered_object_.reset();
    }
    if (input_locked() || changing_scene()) return;
    WanderTrailScene* scene = owner();
    if (!scene) return;
    if (over_interface) {
        if (!item_in_hand_) {
            // If no object is found, the cursor is left alone instead of being set back to normal.
            if (const ObjectPtr object = find_object_at(*scene, position(), nullptr, true))
                set_cursor(object->cursor());
        } else {
            update_item_in_hand_hover(true);
        }
        return;
    }
    for (std::int32_t index = 0; index < scene->script_objects_count(); ++index)
        if (const auto script = scene->script_object_at(index).lock()) script->on_mouse_move(position());
    // The two hover methods dereference owner() without a test and rely on the scene check above.
    if (!item_in_hand_) hover_without_item();
    else hover_with_item();
}

void WanderTrailSceneInputHandler::hover_without_item() {
    WanderTrailScene& scene = *owner();
    std::string wanted = kestrel_game::logic::shared_names::normal_cursor;
    if (scene_ready()) {
        if (const auto held = object_in_hand()) {
            // The picture follows the cursor while the object's own position stays at the place it
            // was taken from, which on_lb_up() and release_object_in_hand() still need. With a
            // grab offset of (40, 30) and the cursor at (200, 150), the picture goes to (160,
            // 120).
            if (const auto& renderable = held->renderable())
                renderable->set_position(Point(position().x - grab_offset_.x, position().y - grab_offset_.y));
            wanted = held->cursor();
        } else {
            // An exit takes precedence over objects beneath it, in the same order as in
            // on_lb_down(), so the cursor shown matches what a press will do.
            const std::string exit = exit_under_cursor(false);
            if (!exit.empty()) {
                wanted = scene.exit_rects().cursor(exit);
            } else {
                ObjectPtr found = find_object_at(scene, position(), nullptr, false);
                // An object in flight, turning or fading is passed over: no hover, no cursor of its
                // own, as a press on it does nothing either.
                if (found && object_busy(scene, found.get(), true)) found.reset();
                if (found) {
                    wanted = found->cursor();
                    const auto container = boost::dynamic_pointer_cast<ContainerSceneObject>(found);
                    // A container with a special cursor of its own keeps it; "open_container"
                    // replaces just the normal cursor, and just for an enabled container.
                    if (wanted == kestrel_game::logic::shared_names::normal_cursor && container &&
                        container->is_enabled())
                        wanted = "open_container";
                }
                const ObjectPtr previous = hovered_object_.lock();
                // The old object is left before the new one is entered. Neither call is made while
                // the cursor stays on the same object.
                if (previous && previous != found) previous->on_mouse_leave();
                if (found && found != previous) found->on_mouse_enter();
                hovered_object_ = found;
            }
        }
    }
    set_cursor(wanted);
}

void WanderTrailSceneInputHandler::hover_with_item() {
    WanderTrailScene& scene = *owner();
    const ObjectPtr old_target = item_target_.lock();
    const ObjectPtr new_target = find_object_for_use_item_in_hand();
    if (new_target != old_target) {
        // While either object is busy the stored target stays as it is and no leave or over
        // actions run. Since `item_target_` still holds the old one, a later mouse move compares
        // again and makes the switch once both are at rest.
        const bool keep = (new_target && object_busy(scene, new_target.get(), true)) ||
                          (old_target && object_busy(scene, old_target.get(), true));
        if (!keep) {
            item_target_ = new_target;
            // The local copy keeps the item and its action lists alive while the leave actions
            // run. Those actions may put another item in the hand or empty it, so the over actions
            // run only if the same item is still held.
            const ItemPtr item = item_in_hand_;
            if (old_target) {
                const auto leave = item->leave_actions().find(old_target->name());
                if (leave != item->leave_actions().end()) dispatch_custom_actions(leave->second, scene);
            }
            if (new_target && item_in_hand_ == item) {
                const auto over = item->over_actions().find(new_target->name());
                if (over != item->over_actions().end()) dispatch_custom_actions(over->second, scene);
            }
        }
    }
    // Containers get no contour, as they are targets for opening and not for the item's own
    // actions. The renderable is tested here because the actions above may have changed the hand.
    if (item_in_hand_renderable_)
        item_in_hand_renderable_->set_contour_shown(new_target &&
                                                    !boost::dynamic_pointer_cast<ContainerSceneObject>(new_target));
    update_item_in_hand_hover(false);
}

void WanderTrailSceneInputHandler::on_lb_down(bool over_interface) {
    // scene_ready() is false without a scene, so the dereference of owner() below relies on this
    // line.
    if (input_locked() || !scene_ready() || changing_scene()) return;
    WanderTrailScene& scene = *owner();
    if (over_interface) {
        // Over the interface a press only clicks the object found: it picks nothing up, uses no
        // item and is not counted as a miss.
        if (const ObjectPtr object = find_object_at(scene, position(), nullptr, true)) object->on_click(position());
        return;
    }
    for (std::int32_t index = 0; index < scene.script_objects_count(); ++index)
        if (const auto script = scene.script_object_at(index).lock()) script->on_lb_down(position());
    bool consumed = false;
    bool miss = false;
    pressed_object_.reset();
    ObjectPtr clicked;
    if (const auto held = object_in_hand()) {
        // A second press tries to put the carried object down. If that fails, the flag tells the
        // on_lb_up() of this same click to keep the object in the hand and not try again.
        if (release_object_in_hand()) object_in_hand_.reset();
        else object_release_blocked_ = 1;
        // An item waiting for its reset no longer counts as held, so a press that comes before the
        // next update goes to exits and objects.
        consumed = true;
    } else if (!item_in_hand_ || reset_item_pending_) {
        const std::string exit = exit_under_cursor(true);
        if (!exit.empty()) {
            press_exit(exit);
            // Leaving through an exit is no miss: the click penalty does not count it either.
            consumed = true;
        } else {
            clicked = press_object(consumed, miss);
        }
    } else {
        // Tells the coming release that this click has already used the item. An item taken into
        // the hand after the press leaves the flag unset, so it is used on release, which makes
        // dragging from the inventory work.
        item_used_on_press_ = true;
        use_item_on_target();
        consumed = true;
    }
    // A press on a busy object has already set `miss`. Otherwise is_miss() judges the click,
    // unless an exit, a pick-up or the thing in hand has consumed it.
    if (!consumed && !miss) miss = is_miss(clicked);
    if (miss) on_miss_click();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::ObjectAction(names::lb_down, clicked));
}

void WanderTrailSceneInputHandler::press_exit(const std::string& exit) {
    WanderTrailScene& scene = *owner();
    // The exit's own actions are dispatched ahead of the scene change, while the scene being left
    // is still the current one.
    if (const auto* actions = scene.exit_rects().exit_actions(exit))
        if (!actions->empty()) dispatch_custom_actions(*actions, scene);
    Action change("change_scene");
    change.set_param("name", scene.exit_rects().exit_to_scene(exit));
    change.set_param("effect", scene.exit_rects().change_scene_effect(exit));
    change.set_param("start_new", "false");
    change.set_param("action_delay", -1.0f);
    dispatch_custom_actions(std::vector<Action>{change}, scene);
}

WanderTrailSceneInputHandler::ObjectPtr WanderTrailSceneInputHandler::press_object(bool& consumed, bool& miss) {
    WanderTrailScene& scene = *owner();
    const ObjectPtr clicked = find_object_at(scene, position(), nullptr, false);
    if (!clicked) return clicked;
    // A busy object gets no on_click() and is not stored as pressed, but it is still returned, so
    // the "lb_down" message names it although the press is a miss.
    if (object_busy(scene, clicked.get(), false)) {
        miss = true;
        return clicked;
    }
    clicked->on_click(position());
    // Remembered so that the release goes to this object even if the cursor has moved off it by
    // then.
    pressed_object_ = clicked;
    if (const auto carried = boost::dynamic_pointer_cast<ObjectInHandSceneObject>(clicked)) {
        // The object is clicked first, and its conditions are tested afterwards. When it can't be
        // taken, a click that ran its refusal actions is consumed; if there were none to run,
        // is_miss() decides.
        if (carried->scene_object_conditions_hold()) {
            pick_up(carried);
            consumed = true;
        } else if (carried->run_cant_take_actions()) {
            consumed = true;
        }
    }
    return clicked;
}

void WanderTrailSceneInputHandler::pick_up(const boost::shared_ptr<ObjectInHandSceneObject>& object) {
    // The state must be read before it is replaced by "in_hand", as release_object_in_hand()
    // restores it from here.
    object_in_hand_state_ = object->state();
    object->set_state("in_hand");
    object_in_hand_ = object;
    const Point at = object->position();
    grab_offset_ = Point(position().x - at.x, position().y - at.y);
    if (const auto& renderable = object->renderable()) {
        renderable->set_level(INT_MAX);
        const auto size = renderable->dimensions();
        // An object with a picture is held by its middle instead of by the point where it was
        // grabbed: a picture of 80 by 60 gives the offset (40, 30). The offset computed before
        // remains for an object without one.
        grab_offset_ = Point(size.width / 2, size.height / 2);
        renderable->set_position(Point(position().x - grab_offset_.x, position().y - grab_offset_.y));
    }
}

bool WanderTrailSceneInputHandler::is_miss(const ObjectPtr& clicked) const {
    if (!clicked) return true;
    // This comes before the task test, so an object whose current state has actions is a hit even
    // if no find task asks for it. The container fader is exempt as well.
    if (!clicked->current_state_data().actions.empty() || clicked->name() == kContainerFaderName) return false;
    // An object a find task lists is a hit only for the task of its own kind.
    const boost::weak_ptr<FindTaskSceneObject>* task = nullptr;
    if (boost::dynamic_pointer_cast<ItemByNameSceneObject>(clicked)) task = &by_name_task_;
    else if (boost::dynamic_pointer_cast<ItemByTypeSceneObject>(clicked)) task = &by_type_task_;
    else if (boost::dynamic_pointer_cast<ItemByContourSceneObject>(clicked)) task = &by_contour_task_;
    if (task) {
        const auto listing = task->lock();
        // Without a task of the matching kind in the scene, a find-task item counts as a miss.
        return !listing || !listing->asks_for(*clicked);
    }
    if (const auto item = boost::dynamic_pointer_cast<InventoryItemSceneObject>(clicked)) return !item->can_take();
    return true;
}

void WanderTrailSceneInputHandler::on_lb_up(bool over_interface) {
    if (over_interface && pressed_object_.expired()) return;
    // The flag is read and cleared before the lock test. If input was locked between press and
    // release, a leftover flag would otherwise stop a later item from being used on release.
    const bool used_on_press = item_used_on_press_;
    item_used_on_press_ = false;
    if (input_locked() || !scene_ready()) return;
    WanderTrailScene& scene = *owner();
    for (std::int32_t index = 0; index < scene.script_objects_count(); ++index)
        if (const auto script = scene.script_object_at(index).lock()) script->on_lb_up(position());
    bool drop = true;
    const auto held = object_in_hand();
    if (!item_in_hand_ || reset_item_pending_) {
        // The held object is excluded from the search, or it would be found under the cursor
        // instead of what lies below it.
        const ObjectPtr under = find_object_at(scene, position(), held.get(), false);
        if (const ObjectPtr pressed = pressed_object_.lock()) pressed->on_release(position());
        else if (under) under->on_release(position());
        if (held) {
            const Point at = held->position();
            // An object without "dimensions" of its own measures as its picture.
            auto size = held->dimensions();
            if ((size.width <= 0 || size.height <= 0) && held->renderable()) size = held->renderable()->dimensions();
            // The box is the place the object was taken from, with the right and bottom edges
            // outside: at (100, 50) and 40 by 30, a release at (139, 79) is inside and one at
            // (140, 60) is not. Releasing inside keeps the object in hand, to be put down by a
            // second press; releasing outside ends a drag and tries to put it down.
            const bool inside = position().x >= at.x && position().x < at.x + size.width && position().y >= at.y &&
                                position().y < at.y + size.height;
            if (object_release_blocked_ || inside) drop = false;
            else drop = release_object_in_hand();
        }
    } else if (!used_on_press) {
        use_item_on_target();
    }
    // Both values belong to a single click, so they are cleared for the next press.
    object_release_blocked_ = 0;
    pressed_object_.reset();
    if (drop) object_in_hand_.reset();
}

void WanderTrailSceneInputHandler::take_item_in_hand(const ItemPtr& item) {
    // The picture of a previous item is removed first, so two items are not shown at the cursor. A
    // null item then just empties the hand.
    if (item_in_hand_renderable_) item_in_hand_renderable_->remove();
    item_in_hand_ = item;
    if (!item) {
        item_in_hand_renderable_.reset();
        return;
    }
    if (boost::dynamic_pointer_cast<GlobalInventoryItemGameObject>(item))
        item_in_hand_renderable_ =
            boost::make_shared<GlobalInventoryItemInHandRenderable>(item, this, contour_for_item_in_hand_);
    else
        item_in_hand_renderable_ =
            boost::make_shared<InventoryItemInHandRenderable>(item, this, contour_for_item_in_hand_);
    add_renderable(item_in_hand_renderable_, 2, 3);
}

void WanderTrailSceneInputHandler::reset_item_in_hand(bool fly_back) {
    // An earlier flight is ended first, so there is one at most, and `item_flying_back_` does not
    // go on naming the earlier item.
    item_flying_back_.reset();
    if (fly_back_renderable_) fly_back_renderable_->remove();
    fly_back_renderable_.reset();
    if (item_in_hand_renderable_) {
        const auto& image = item_in_hand_renderable_->image();
        const kestrel_game::logic::BaseGame* game = scene() ? scene()->game() : nullptr;
        if (fly_back && image && game && item_in_hand_) {
            // The flight starts with the picture centred on the cursor: for a 64 by 64 image and
            // the cursor at (300, 200) it starts at (268, 168). Without an image, a game or an
            // inventory, the item leaves the hand with no flight.
            const Point start(position().x - image->GetWidth() / 2, position().y - image->GetHeight() / 2);
            if (const auto inventory = find_inventory_game_object(*game)) {
                fly_back_renderable_ = create_fly_back_renderable(image, start, inventory, item_in_hand_->item_name());
                // A flight that is already over when created is neither shown nor given a sound,
                // and no item is marked as flying.
                if (fly_back_renderable_ && !fly_back_renderable_->is_removed()) {
                    add_renderable(fly_back_renderable_, 2, 3);
                    item_flying_back_ = item_in_hand_;
                    load_sound_by_name("item_in_hand_fly_back");
                }
            }
        }
        item_in_hand_renderable_->remove();
        item_in_hand_renderable_.reset();
    }
    // The item is released last, because the flight above needs its name and pointer.
    item_in_hand_.reset();
    item_target_.reset();
}

WanderTrailSceneInputHandler::RenderablePtr WanderTrailSceneInputHandler::create_fly_back_renderable(
    const boost::shared_ptr<Brio::Image>& image, const Point& start,
    const boost::shared_ptr<InventoryGameObject>& inventory, const std::string& item_name) {
    return boost::make_shared<InventoryItemFlyBackRenderable>(image, start, inventory, item_name);
}

// Collects the objects the item could act on, orders them by level, and returns the first that the
// item's picture overlaps and that nothing covers. The test uses the whole picture and not just
// the cursor point. It returns null without an item, a picture or a fitting object.
WanderTrailSceneInputHandler::ObjectPtr WanderTrailSceneInputHandler::find_object_for_use_item_in_hand() {
    ProfileScope profile("WanderTrailSceneInputHandler::find_object_for_use_item_in_hand");
    WanderTrailScene* scene = owner();
    if (!scene || !item_in_hand_) return nullptr;
    const auto fader = find_container_fader(*scene);
    const auto usable = [&](const MaterialSceneObject& object) {
        return object.is_visible() && is_below(fader, object) && object_reachable(*scene, object);
    };
    std::vector<ObjectPtr> candidates;
    for (const auto& entry : item_in_hand_->use_actions()) {
        // This search runs on each mouse move with an item, so name lookups are cached. The
        // entries are weak and do not keep an object alive.
        const auto cached = target_cache_.find(entry.first);
        ObjectPtr object;
        if (cached != target_cache_.end()) {
            object = cached->second.lock();
        } else {
            object = scene->find_object(entry.first);
            target_cache_[entry.first] = object;
        }
        if (!object || !usable(*object)) continue;
        if (const auto item = boost::dynamic_pointer_cast<InventoryItemSceneObject>(object))
            if (!item->can_take()) continue;
        candidates.push_back(object);
    }
    // Enabled containers are candidates even when the item has no action for them, because using
    // an item on one opens it. One that is also named in the use actions may be listed twice,
    // which does not change the result.
    for (std::int32_t index = 0; index < scene->objects_count(); ++index) {
        const auto container = boost::dynamic_pointer_cast<ContainerSceneObject>(scene->object_at(index).lock());
        if (container && container->is_enabled() && usable(*container)) candidates.push_back(container);
    }
    if (candidates.empty() || !item_in_hand_renderable_ || !item_in_hand_renderable_->image()) return nullptr;
    std::stable_sort(candidates.begin(), candidates.end(), DeepLevelOrder(true));
    Brio::Image& image = *item_in_hand_renderable_->image();
    const Point at = item_in_hand_renderable_->image_position();
    std::vector<boost::shared_ptr<RenderableSceneObject>> objects;
    for (const ObjectPtr& candidate : candidates) {
        if (!item_overlaps_object(image, at, *candidate)) continue;
        // The list for the cover test is filled at the first overlap and reused for later
        // candidates, so a move that overlaps nothing skips the work.
        if (objects.empty())
            for (std::int32_t index = 0; index < scene->objects_count(); ++index)
                objects.push_back(scene->object_at(index).lock());
        if (is_uncovered(objects, *candidate)) return candidate;
    }
    return nullptr;
}

void WanderTrailSceneInputHandler::use_item_on_target() { use_item_in_hand(item_in_hand_, item_target_.lock()); }

void WanderTrailSceneInputHandler::use_item_in_hand(const ItemPtr& item, const ObjectPtr& target) {
    ProfileScope profile("WanderTrailSceneInputHandler::use_item_in_hand");
    WanderTrailScene* scene = owner();
    if (!scene || !item) return;
    const auto inventory_item = boost::dynamic_pointer_cast<InventoryItemSceneObject>(target);
    // A plain container is opened and the item stays in the hand, so it can be used on something
    // inside. Its use actions, including "any_click", do not run.
    if (target && !inventory_item && boost::dynamic_pointer_cast<ContainerSceneObject>(target)) {
        reset_item_pending_ = false;
        Action open("open_container");
        open.set_param("name", target->name());
        dispatch_custom_actions(std::vector<Action>{open}, *scene);
        return;
    }
    if (inventory_item && inventory_item->scene())
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(kestrel_game::logic::ObjectAction(names::click_inventory_item, inventory_item));
    const auto& uses = item->use_actions();
    const auto entry = target ? uses.find(target->name()) : uses.end();
    // The item stays in hand only if it has actions for this target and neither removal rule
    // applies; a click on nothing or on an unlisted target sends it back. The flag must be set
    // before the dispatches below, or it would overwrite a "reset_item_in_hand" among their
    // actions.
    reset_item_pending_ = !target || entry == uses.end() || item->removes_after_use(target->name()) ||
                          item->removes_from_inventory(target->name());
    // "default" steps in when there is no target or the item has no entry for it. For an item
    // listing just "door", a click on "window" runs "default" and the item returns at the next
    // update.
    const auto chosen = entry != uses.end() ? entry : uses.find("default");
    if (chosen != uses.end()) {
        // A copy, so the appended removal does not end up in the item's own list and run again on
        // later uses.
        std::vector<Action> actions = chosen->second;
        if (target && item->removes_from_inventory(target->name())) {
            Action remove("remove_from_inventory");
            remove.set_param("name", item->item_name());
            actions.push_back(remove);
        }
        dispatch_custom_actions(actions, *scene);
    }
    // These run in addition to the chosen actions and after them, whether or not there was a
    // target.
    const auto any_click = uses.find("any_click");
    if (any_click != uses.end()) dispatch_custom_actions(any_click->second, *scene);
}

void WanderTrailSceneInputHandler::update_item_in_hand_hover(bool over_interface) {
    if (over_interface) {
        if (target_hint_renderable_) target_hint_renderable_->remove();
        target_hint_renderable_.reset();
        return;
    }
    // One hint at a time: while it is shown, further mouse moves over a target do not restart it,
    // its sound or the pulse.
    if (target_hint_renderable_ || !item_in_hand_) return;
    const ObjectPtr target = item_target_.lock();
    if (!target) return;
    const auto entry = item_in_hand_->use_actions().find(target->name());
    // The hint promises an effect, so a target without an entry, or with an empty one, gets none.
    // That covers containers that are targets merely because they can be opened.
    if (entry == item_in_hand_->use_actions().end() || entry->second.empty()) return;
    const WanderTrailScene* scene = owner();
    target_hint_renderable_ = boost::make_shared<ItemInHandTargetHintRenderable>(
        kTargetHintTime, position(), scene ? scene->game_resources() : nullptr);
    target_hint_renderable_->set_level(INT_MAX);
    if (item_in_hand_renderable_) item_in_hand_renderable_->start_pulse();
    add_renderable(target_hint_renderable_, 0, 0);
    load_sound_by_name("item_in_hand_target_hint");
}

void WanderTrailSceneInputHandler::on_miss_click() { load_sound_by_name("miss_click"); }

// Returns true when the object has left the hand and the caller must reset `object_in_hand_`. When
// use() refuses, the result is false and the object keeps its "in_hand" state.
bool WanderTrailSceneInputHandler::release_object_in_hand() {
    if (object_fly_back_renderable_) object_fly_back_renderable_->remove();
    object_fly_back_renderable_.reset();
    const auto held = object_in_hand();
    if (!held || !held->use()) return false;
    const auto renderable = held->renderable();
    if (!renderable) return true;
    if (held->place_back()) {
        // Start and level are read from the carried picture before the state is restored, as the
        // renderable is fetched anew afterwards and need not be the same one. The flight then runs
        // from the cursor's place to the object's own unchanged position.
        const Point start = renderable->position();
        const Point end = held->position();
        const std::int32_t level = renderable->level();
        held->set_state(object_in_hand_state_);
        const auto& now = held->renderable();
        // If the restored state shows no picture, there is nothing to fly and the object is simply
        // back in place.
        if (now && now->is_visible()) {
            object_fly_back_renderable_ = boost::make_shared<ObjectInHandFlyBackRenderable>(now, start, end);
            if (!object_fly_back_renderable_->is_removed()) {
                object_fly_back_renderable_->set_level(level);
                add_renderable(object_fly_back_renderable_, 2, 3);
            }
        }
    } else {
        // Here the object stays where it was let go: the carried picture's position becomes the
        // object's own, which carrying had left untouched.
        held->set_position(renderable->position());
        held->set_position_set(true);
        held->set_state(object_in_hand_state_);
    }
    return true;
}

}  // namespace quill::wander_trail

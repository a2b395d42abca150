// The circles puzzle: its settings, messages, takes, completion and record.
#include "adventure/objects/circles_scene_object.h"

#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/circles_control.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

// Collects a list of named items into a ring and runs scripted actions on each take, on a hint
// click and on completion. Attaching binds the settings, creates the ring control and connects the
// messages; clicks and custom actions then lead to take. A flying take parks the object in
// in_flight_ until the control reports the landing, which re-enters take as an instant one. An
// instant take records the object and checks for completion, while on_update later removes taken
// objects from the scene and finishes the puzzle.
QUILL_REGISTER_FACTORY(quill::wander_trail::CirclesSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

constexpr char kCommonCirclesPath[] = "root/gui/circles";

// Returns false and leaves value untouched when the key is missing. A key with empty text still
// counts as found, which open_circles and close_circles rely on to address rings without naming
// one.
bool circles_action_text(const Action& action, const char* key, std::string& value) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    value = found->second;
    return true;
}

std::vector<std::string> circles_action_names(const std::string& text) {
    std::vector<std::string> list;
    ::sun_vale::split_semicolon_list(list, text.c_str());
    return list;
}

bool circles_name_listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Binds the node's "actions" into the list of the item data, which the binding holds weakly.
std::shared_ptr<kestrel::KestrelPropertyHolder> bind_circles_actions(
    const std::string& path, const std::string& manager_id, const std::weak_ptr<CirclesSceneObject::ItemData>& data,
    CirclesSceneObject::Actions CirclesSceneObject::ItemData::*list) {
    // The item data owns this holder and the holder's binding keeps the callback, so a strong
    // pointer in the callback would close an ownership cycle and the data would never be freed.
    auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    holder->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([data, path, manager_id, list](const std::string& value) {
            if (const auto target = data.lock()) read_scene_actions(value, path, manager_id, (*target).*list);
        }));
    return holder;
}

// A new item's hint node starts with "hint_object" at the item itself, for the designers.
void seed_circles_hint(kestrel::KestrelPropertyHolder& hint_holder, const std::string& path,
                       const std::string& manager_id, const std::string& item) {
    properties::Properties* node = hint_holder.node();
    // An "actions" property of the node's own, even an empty one, means the hint was already set
    // up, and it is left as it is.
    if (node && node->own_property("actions")) return;
    hint_holder.get_string("actions", "hint_object");
    std::vector<Action> list;
    read_scene_actions("hint_object", path, manager_id, list);
    // The parsed action is needed for the address of its own property node, so anything but a
    // single hint_object ends the seeding here.
    if (list.size() != 1 || list.front().name() != "hint_object") return;
    std::string base, manager;
    if (!circles_action_text(list.front(), "prop_base", base) ||
        !circles_action_text(list.front(), "property_manager_id", manager))
        return;
    kestrel::KestrelPropertyHolder action_node(base, manager);
    action_node.get_string("name", item);
    if (properties::Properties* action_props = action_node.node())
        if (properties::Property* name = action_props->own_property("name")) name->set_value(item);
}

}  // namespace

CirclesSceneObject::CirclesSceneObject() = default;

CirclesSceneObject::CirclesSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}

CirclesSceneObject::~CirclesSceneObject() = default;

// Writes a version number first, then the fields in the order load reads them; a change to one
// method needs the same change in the other. Flying objects are stored as a plain list, so a
// flight interrupted by the save can be landed on the next attach.
io::OStream& CirclesSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    MaterialSceneObject::save(out);
    io::write_item(out, taken_);
    io::write_item(out, to_remove_);
    io::write_item(out, std::vector<ObjectPtr>(in_flight_.begin(), in_flight_.end()));
    out.write_bool(enabled_);
    out.write_bool(complete_pending_);
    out.write_bool(completed_);
    return out;
}

io::IStream& CirclesSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    io::read_item(in, taken_);
    io::read_item(in, to_remove_);
    std::vector<ObjectPtr> flying;
    io::read_item(in, flying);
    in_flight_.clear();
    for (const ObjectPtr& object : flying)
        if (object) in_flight_.insert(object);
    in.read_bool(enabled_);
    in.read_bool(complete_pending_);
    // Records of version 0 end before this flag, so it is read from version 1 on and is false
    // otherwise.
    completed_ = false;
    if (version > 0) in.read_bool(completed_);
    return in;
}

// ---- attach and detach

void CirclesSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    if (!scene()) return;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_message(message); };
        connections_->connect(names::click_material_object, handler);
        connections_->connect(names::container_fader_attached, handler);
        connections_->connect(names::custom_action, handler);
    }
    const std::string manager_id = scene()->name();
    const std::string path = property_path() + "/circles";
    // The holder must be stored before "items" is bound below, because read_items returns early
    // while circles_holder_ is null.
    circles_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    circles_holder_->set_template(kCommonCirclesPath, kestrel::kCommonPropertyManagerId);
    circles_holder_->get_point("position_offset", position_offset_, properties::make_value_updater(&position_offset_));
    circles_holder_->get_string(
        "items", "",
        properties::make_property_value_updater<std::string>([this](const std::string& value) { read_items(value); }));

    const std::string complete_path = path + "/on_complete";
    on_complete_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(complete_path, manager_id);
    on_complete_holder_->get_string("actions", "",
                                    properties::make_property_value_updater<std::string>(
                                        [this, complete_path, manager_id](const std::string& value) {
                                            read_scene_actions(value, complete_path, manager_id, on_complete_actions_);
                                        }));

    // The control has to exist before the bindings below, which take a weak reference to it and
    // pass the values on to its setters.
    control_ = std::make_shared<CirclesControl>(this);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::AttachControlAction(control_.get(), 0, 0));
    const std::weak_ptr<CirclesControl> control = control_;
    // The inner callback copies the weak pointer, since the local one is gone when a property
    // changes later. After a detach has released the control the lock fails and the change is
    // ignored.
    const auto bind_float = [this, &control](const char* key, float fallback, void (CirclesControl::*setter)(float)) {
        circles_holder_->get_float(key, fallback,
                                   properties::make_property_value_updater<float>([control, setter](float v) {
                                       if (const auto target = control.lock()) ((*target).*setter)(v);
                                   }));
    };
    bind_float("angle", 0.0f, &CirclesControl::set_angle);
    // This fallback is pi / 4, or 45 degrees, so eight slots would make a full turn.
    bind_float("angle_between_circles", 0.7853982f, &CirclesControl::set_angle_between_circles);
    bind_float("open_time", 1.0f, &CirclesControl::set_open_time);
    bind_float("close_time", 1.0f, &CirclesControl::set_close_time);

    // Flights a save or a detach cut short land at once.
    const InsertionOrderedSet<ObjectPtr> flying = std::move(in_flight_);
    // A moved-from container has no promised content, so it is cleared before use.
    in_flight_.clear();
    // This has to come after the items are read. take looks up the item's actions and scans items_
    // for missing names; with an empty list it would find none missing and mark the puzzle
    // complete.
    for (const ObjectPtr& object : flying) take(object, true);
}

// Rebuilds the item data from scratch whenever the "items" text changes; takes already recorded in
// taken_ stay. An item "key" gets its actions from the nodes ".../circles/items/key/on_take" and
// ".../circles/items/key/on_hint". A name listed twice keeps one data entry, and one take
// satisfies both places.
void CirclesSceneObject::read_items(const std::string& value) {
    items_ = circles_action_names(value);
    item_data_.clear();
    if (!scene() || !circles_holder_) return;
    const std::string manager_id = scene()->name();
    const std::string base = property_path() + "/circles/items/";
    const bool design = is_design_mode();
    for (const std::string& item : items_) {
        auto data = std::make_shared<ItemData>();
        item_data_[item] = data;
        const std::string take_path = base + item + "/on_take";
        data->take_holder = bind_circles_actions(take_path, manager_id, data, &ItemData::take_actions);
        const std::string hint_path = base + item + "/on_hint";
        // Seeding comes before the hint binding below, so that the binding reads the seeded
        // actions.
        if (design) {
            kestrel::KestrelPropertyHolder hint_node(hint_path, manager_id);
            seed_circles_hint(hint_node, hint_path, manager_id, item);
        }
        data->hint_holder = bind_circles_actions(hint_path, manager_id, data, &ItemData::hint_actions);
    }
}

void CirclesSceneObject::load_properties() {
    MaterialSceneObject::load_properties();
    // There is no control before the attach or after the detach, so this can be reached without
    // one.
    if (control_) control_->load_properties();
}

// Drops what on_game_attached built, but keeps taken_, to_remove_ and in_flight_. The next attach
// can then land the flights that were still under way.
void CirclesSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    control_.reset();
    on_complete_holder_.reset();
    circles_holder_.reset();
    item_data_.clear();
    connections_.reset();
}

// ---- the ring

void CirclesSceneObject::open() {
    // A disabled ring ignores both open and close, so code that disables it must close it first.
    if (enabled_ && control_) control_->open();
}

void CirclesSceneObject::close() {
    if (enabled_ && control_) control_->close();
}

// True just for a fully opened ring; one still opening counts as not open. Callers may then call
// open again, which the control ignores while opening.
bool CirclesSceneObject::is_open() const { return control_ && control_->state() == CirclesControl::opened; }

bool CirclesSceneObject::is_item(const std::string& name) const { return circles_name_listed(items_, name); }

CirclesSceneObject::ObjectPtr CirclesSceneObject::taken_object(const std::string& name) const {
    const auto found = taken_.find(name);
    return found == taken_.end() ? nullptr : found->second;
}

// ---- takes

void CirclesSceneObject::take(const ObjectPtr& object, bool instantly) {
    if (!object || !enabled_ || complete_pending_ || completed_) return;
    if (!instantly) {
        // Registered before the flight starts, because a control may report the landing at once,
        // as the base control does. In the other order flight_landed would erase nothing and the
        // object would stay listed as flying.
        in_flight_.insert(object);
        object->hide();
        // Without a control the object waits in in_flight_ until the next attach lands it.
        if (control_) control_->take_object(object, [this](const ObjectPtr& landed) { flight_landed(landed); });
        return;
    }
    taken_[object->name()] = object;
    // The object leaves the scene in the next on_update, not here, so it is still there while its
    // take actions are dispatched.
    to_remove_.push_back(object);
    const auto data = item_data_.find(object->name());
    if (data != item_data_.end())
        if (auto* owner = wander_trail_scene()) dispatch_custom_actions(data->second->take_actions, *owner);
    // Assumes completion and withdraws it at the first missing name. With items a, b and c and
    // takes of a and c, b clears the flag; the take of b leaves it set, and on_update finishes the
    // puzzle.
    complete_pending_ = true;
    for (const std::string& item : items_)
        if (!taken_.count(item)) {
            complete_pending_ = false;
            break;
        }
}

// Same course as a flying take, but the caller supplies the picture and its starting point, and
// the flags are checked when the object lands.
void CirclesSceneObject::take_with_image(const ObjectPtr& object, const boost::shared_ptr<Brio::Image>& image,
                                         const Point& start) {
    if (!object) return;
    in_flight_.insert(object);
    object->hide();
    if (control_) control_->take_item(object, image, start, [this](const ObjectPtr& landed) { flight_landed(landed); });
}

void CirclesSceneObject::flight_landed(const ObjectPtr& object) {
    // Erased before the take, so a save or attach that follows does not land the same object
    // again.
    in_flight_.erase(object);
    take(object, true);
}

// Gives a hint for a listed item that is not yet taken. Unknown names and filled slots do nothing.
void CirclesSceneObject::click_circle(const std::string& item_name) {
    if (!is_item(item_name) || taken_object(item_name)) return;
    const auto data = item_data_.find(item_name);
    if (data == item_data_.end()) return;
    if (auto* owner = wander_trail_scene()) dispatch_custom_actions(data->second->hint_actions, *owner);
}

void CirclesSceneObject::on_click(const Point& point) {
    MaterialSceneObject::on_click(point);
    if (!control_) return;
    const int state = control_->state();
    // A click during the animation asks for the opposite direction: a closing ring opens again,
    // and an opening one is told to close.
    if (state == CirclesControl::closed || state == CirclesControl::closing) open();
    else close();
}

void CirclesSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    if (!to_remove_.empty()) {
        // The list is moved out first, so objects taken while the removal runs go into a fresh
        // list and wait for the next update. The local list also keeps the objects alive through
        // the loop.
        const std::list<ObjectPtr> leaving = std::move(to_remove_);
        to_remove_.clear();
        if (kestrel_game::logic::BaseScene* owner = scene())
            for (const ObjectPtr& object : leaving) owner->remove_object(object.get());
    }
    if (complete_pending_ && !completed_) {
        complete_pending_ = false;
        if (auto* owner = wander_trail_scene()) dispatch_custom_actions(on_complete_actions_, *owner);
        // Must come before enabled_ is cleared, since close does nothing on a disabled ring and
        // the circles would stay out.
        close();
        enabled_ = false;
        completed_ = true;
    }
}

// ---- messages

void CirclesSceneObject::handle_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::container_fader_attached) {
        close();
    } else if (message.id == names::click_material_object) {
        const auto object = boost::dynamic_pointer_cast<MaterialSceneObject>(
            static_cast<const kestrel_game::logic::ObjectAction&>(message).object);
        // Inventory items are left out here even when their name is listed; a click on one does
        // not start a take.
        if (!object || !is_item(object->name()) || boost::dynamic_pointer_cast<InventoryItemSceneObject>(object))
            return;
        if (!is_open()) open();
        take(object, false);
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

// Carries out the custom actions this ring understands and ignores other kinds. An action lacking
// a parameter it needs is dropped whole, before anything changes.
void CirclesSceneObject::run_custom_action(const Action& action) {
    const std::string& kind = action.name();
    std::string list;
    if (kind == "take_object") {
        std::string instantly;
        if (!circles_action_text(action, "name", list) || !circles_action_text(action, "instantly", instantly)) return;
        auto* owner = wander_trail_scene();
        if (!owner) return;
        for (const std::string& name : circles_action_names(list)) {
            const ObjectPtr object = owner->find_object(name);
            // Names not in the scene, not listed here or already taken are skipped one by one, so
            // "key;lamp" still takes the lamp when the key is gone.
            if (!object || !is_item(name) || taken_object(name)) continue;
            if (!is_open()) open();
            // Just the exact text "true" takes at once; any other value makes the object fly.
            take(object, instantly == "true");
        }
    } else if (kind == "enable_circles") {
        std::string enable;
        if (!circles_action_text(action, "name", list) || !circles_action_text(action, "enable", enable)) return;
        if (!circles_name_listed(circles_action_names(list), name())) return;
        // Closes while the ring may still be enabled, for the same reason as on completion. This
        // happens for either value of "enable", so enabling an open ring folds it too.
        close();
        // A completed puzzle stays disabled whatever the action asks.
        enabled_ = enable == "true" && !completed_;
    } else if (kind == "open_circles" || kind == "close_circles") {
        if (!circles_action_text(action, "name", list)) return;
        const std::vector<std::string> names_listed = circles_action_names(list);
        // An empty list addresses every circles object that receives the action, while
        // enable_circles above needs this ring's name in the list.
        if (!names_listed.empty() && !circles_name_listed(names_listed, name())) return;
        if (kind == "open_circles") open();
        else close();
    }
}

}  // namespace quill::wander_trail

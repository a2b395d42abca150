// The inventory-item task: its list, counts, record and panel.
#include "adventure/interface/inventory_item_task_game_object.h"

#include <algorithm>
#include <map>

#include "adventure/core/scene_utilities.h"
#include "adventure/interface/inventory_item_task_control.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps the list of wanted items and counts it down as the game reports items taken. Actions from
// the dispatcher arrive in on_action, which either replaces the list, lowers a count, or shows and
// hides the panel. The panel keeps no copy of the counts: changes here mark it dirty and it reads
// the entries back on its next update. Panel and connections exist only between on_game_attached
// and on_game_detached, and only when the game has a session, so control_ may be null at other
// times.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemTaskGameObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

constexpr char kItemTaskMode[] = "inventory_item_task";

}  // namespace

InventoryItemTaskGameObject::InventoryItemTaskGameObject()
    : control_detached_(!interface_mode_enabled(kItemTaskMode)) {}

InventoryItemTaskGameObject::~InventoryItemTaskGameObject() = default;

io::OStream& InventoryItemTaskGameObject::save(io::OStream& out) const {
    // The order and width of these writes must match load step by step, including the zero written
    // before each entry.
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(view_type_));
    out.write_int(static_cast<std::int32_t>(entries_.size()));
    for (const Entry& entry : entries_) {
        out.write_int(std::int32_t{0});
        out.write_std_string(entry.name);
        out.write_int(static_cast<std::int32_t>(entry.remaining));
        out.write_int(static_cast<std::int32_t>(entry.total));
    }
    out.write_bool(control_detached_);
    return out;
}

io::IStream& InventoryItemTaskGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read to move past it; the layout that follows does not depend on its value.
    in.read_int(version);
    std::int32_t view = 0;
    in.read_int(view);
    view_type_ = static_cast<std::uint32_t>(view);
    entries_.clear();
    std::int32_t count = 0;
    // Entries are read only after a good count, and the loop also ends as soon as the stream
    // fails, so a large count on a short stream does not run on.
    if (in.read_count(count, false))
        for (std::int32_t i = 0; i < count && in; ++i) {
            Entry entry;
            std::int32_t entry_version = 0;
            std::int32_t remaining = 0;
            std::int32_t total = 0;
            in.read_int(entry_version);
            in.read_string(entry.name);
            in.read_int(remaining);
            in.read_int(total);
            entry.remaining = static_cast<std::uint32_t>(remaining);
            entry.total = static_cast<std::uint32_t>(total);
            // An entry cut off by the end of the data is dropped instead of being kept half
            // filled.
            if (in) entries_.push_back(entry);
        }
    in.read_bool(control_detached_);
    // Loading may happen while the panel exists; it then still shows the old entries until it is
    // rebuilt.
    if (control_) control_->mark_dirty();
    return in;
}

void InventoryItemTaskGameObject::on_game_attached() {
    if (!game() || !game()->session()) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&game()->action_dispatcher());
    // The handler holds a raw this, so the connections must not outlive the object; connections_
    // is owned here and dropped on detach.
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
    connections_->connect(names::take_inventory_item, handler);
    connections_->connect(names::custom_action, handler);
    control_ = std::make_shared<InventoryItemTaskControl>(this);
    // The panel is made even when it is not to be shown, so that a later mode switch only has to
    // attach it.
    if (!control_detached_) attach_control();
}

void InventoryItemTaskGameObject::on_game_detached() {
    // The panel keeps a raw pointer to this task, and its game may be gone after this call, so it
    // is dropped here and made anew on the next attach.
    control_.reset();
    connections_.reset();
}

void InventoryItemTaskGameObject::attach_control() {
    // The action carries a raw pointer; control_ remains the owner here, and it is what keeps the
    // panel alive while it is attached.
    if (control_ && game() && game()->session())
        game()->action_dispatcher().dispatch(kestrel_game::logic::AttachControlAction(control_.get(), 1, 0));
}

void InventoryItemTaskGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    // The id tells which message type arrived, so it has to be compared before each static_cast.
    if (message.id == names::take_inventory_item) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // A taken object that is not an inventory slot object does not count towards the task.
        if (const auto item = boost::dynamic_pointer_cast<InventorySlotGameObject>(object)) take(item->slot_name());
        return;
    }
    if (message.id != names::custom_action) return;
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    if (action.name() == "inventory_item_task") {
        std::string item_names;
        std::string view_type;
        // Both parameters are required; if one is missing, the current list stays as it was.
        if (action.get_string_param("item_names", item_names) && action.get_string_param("view_type", view_type))
            set_task(item_names, view_type);
    } else if (action.name() == "switch_interface_mode") {
        std::string modes;
        // switch_interface_mode uses control_ without a test, so the test belongs here.
        if (control_ && action.get_string_param("mode", modes)) switch_interface_mode(modes);
    }
}

void InventoryItemTaskGameObject::set_task(const std::string& item_names, const std::string& view_type) {
    entries_.clear();
    std::vector<std::string> names_list;
    sun_vale::split_semicolon_list(names_list, item_names.c_str());
    // Counts first, then builds entries by walking the names again. For key, coin, key the counts
    // are key 2 and coin 1; the walk adds key 2 of 2 and coin 1 of 1, and the third name finds
    // nothing because key was erased after its first use.
    std::map<std::string, std::uint32_t> counts;
    for (const std::string& name : names_list) ++counts[name];
    // In the order each name first appears.
    for (const std::string& name : names_list) {
        const auto found = counts.find(name);
        if (found == counts.end()) continue;
        entries_.push_back(Entry{name, found->second, found->second});
        counts.erase(found);
    }
    // A view type other than "image" means names.
    view_type_ = view_type == "image" ? 1 : 0;
    if (control_) control_->mark_dirty();
}

void InventoryItemTaskGameObject::take(const std::string& slot_name) {
    bool matched = false;
    for (Entry& entry : entries_) {
        if (entry.name != slot_name) continue;
        matched = true;
        // The count is unsigned and stops at 0; one step further would wrap to 4294967295 and make
        // a finished entry unfinished again. The entry stays in the list at 0 and the panel leaves
        // it out.
        if (entry.remaining > 0) --entry.remaining;
    }
    if (matched && control_) control_->mark_dirty();
}

void InventoryItemTaskGameObject::switch_interface_mode(const std::string& modes) {
    std::vector<std::string> names_list;
    sun_vale::split_semicolon_list(names_list, modes.c_str());
    const bool shown = std::find(names_list.begin(), names_list.end(), kItemTaskMode) != names_list.end();
    // The panel is touched only when its state really changes, so repeating the same modes has no
    // effect. Detaching takes it off its parent but keeps it in control_ for the next switch.
    if (!shown && !control_detached_) {
        control_->detach_from_parent();
        control_detached_ = true;
    } else if (shown && control_detached_) {
        // Marked before it returns to the screen, so its next update rebuilds the list.
        control_->mark_dirty();
        attach_control();
        control_detached_ = false;
    }
}

}  // namespace quill::wander_trail

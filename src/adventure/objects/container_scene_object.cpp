// The container: its settings and lists from the scene's document, opening with the fader and
// frame, closing, its actions and its record.
#include "adventure/objects/container_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <climits>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Lets a scene object reveal a set of other objects, named in its settings, and hide them again.
// on_game_attached reads the settings and connects the messages; a click, an action or an elapsed
// countdown then leads to open_container, and a closer, the fader or an action leads to
// close_container. Neither touches the items directly: each sends a list of names in a show_object
// or hide_object action tagged with the container's name. The fader is one object shared by the
// scene, so a container that takes it first asks its current holder to close. open_, fader_used_
// and hidden_items_ carry the state between calls and into the record.
QUILL_REGISTER_FACTORY(quill::wander_trail::ContainerSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

constexpr std::int32_t kContainerRecordVersion = 6;
const char* const kCommonContainerPath = "root/common/container";

std::vector<std::string> container_list(const std::string& text) {
    std::vector<std::string> pieces;
    ::sun_vale::split_semicolon_list(pieces, text.c_str());
    return pieces;
}

// The names joined with "; ".
template <class Names>
std::string join_container_names(const Names& list) {
    // An empty list gives an empty string, and "coin" with "key" gives "coin; key". open_container
    // passes such text back through container_list, so the separator must stay one that the
    // splitter understands.
    std::string joined;
    for (const std::string& name : list) {
        if (!joined.empty()) joined += "; ";
        joined += name;
    }
    return joined;
}

// Leaves value untouched when the key is absent. The result tells a missing parameter from an
// empty one, which matters for close_container: an empty name closes, a missing name does nothing.
bool container_param(const Action& action, const char* key, std::string& value) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    value = found->second;
    return true;
}

}  // namespace

ContainerSceneObject::ContainerSceneObject() = default;

ContainerSceneObject::ContainerSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}

// Defined here and not in the header because connections_ is a unique_ptr to a class the header
// only forward-declares; destroying it needs the complete type.
ContainerSceneObject::~ContainerSceneObject() = default;

// ensure_frame finds an existing frame by this name and close_container hides it by the same name.
// The frame object is built from name() alone, so the name it gives itself has to match this one.
std::string ContainerSceneObject::frame_name() const { return "container/frame/" + name(); }

io::OStream& ContainerSceneObject::save(io::OStream& out) const {
    // The version leads the record because load needs it to decide which of the later fields
    // exist. A change to the fields or their order here needs a new version and a matching branch
    // in load.
    out.write_int(kContainerRecordVersion);
    MaterialSceneObject::save(out);
    out.write_bool(open_);
    out.write_bool(fader_used_);
    out.write_int(static_cast<std::int32_t>(hidden_items_.size()));
    for (const std::string& name : hidden_items_) out.write_std_string(name);
    out.write_bool(attached_once_);
    out.write_int(open_countdown_);
    out.write_bool(enabled_);
    return out;
}

// Fields missing from an older record keep the values they have now. A version 3 record, for
// example, gives open_, one discarded flag, fader_used_, the hidden names and attached_once_,
// while open_countdown_ and enabled_ stay as they were.
io::IStream& ContainerSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    in.read_bool(open_);
    // Records before version 5 hold one more flag here. It has to be read although its value is
    // dropped, or every later field would be taken from the wrong place.
    if (version < 5) {
        bool dropped = false;
        in.read_bool(dropped);
    }
    if (version >= 1) in.read_bool(fader_used_);
    if (version >= 2) {
        std::int32_t count = 0;
        in.read_int(count);
        hidden_items_.clear();
        // The stream is tested on each pass, so a record that ends early stops the loop instead of
        // running on to a count that cannot be met.
        for (std::int32_t i = 0; i < count && in.good(); ++i) {
            std::string name;
            in.read_string(name);
            hidden_items_.insert(name);
        }
    }
    if (version >= 3) in.read_bool(attached_once_);
    if (version >= 4) {
        in.read_seconds(open_countdown_, "container's opening countdown");
        // A pending opening completes at the first update after loading.
        if (open_countdown_ > 0) open_countdown_ = -1.0f;
    }
    if (version >= 6) in.read_bool(enabled_);
    return in;
}

// Reads one action list and returns the holder, which the caller keeps in a member. The updater
// writes through the raw list pointer, so the list must live at least as long as the holder. It
// needs a scene, which on_game_attached checks before calling.
MaterialSceneObject::HolderPtr ContainerSceneObject::bind_container_actions(const std::string& path, Actions* list) {
    const std::string manager_id = scene()->name();
    auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    holder->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>(
            [list, path, manager_id](const std::string& text) { read_scene_actions(text, path, manager_id, *list); }));
    return holder;
}

void ContainerSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    // Without a scene nothing is read or connected, and attached_once_ stays as it was, so a later
    // attach can still take the initially hidden list.
    if (!scene()) return;
    const std::string manager_id = scene()->name();
    const std::string path = property_path() + "/container";
    container_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    if (is_design_mode()) {
        kestrel::KestrelPropertyHolder common(kCommonContainerPath, kestrel::kCommonPropertyManagerId);
        common.get_string("frame", "container_frame");
    }
    // The template is set before the container's values are read, so that the common container
    // node can supply those the object's own node lacks.
    container_holder_->set_template(kCommonContainerPath, kestrel::kCommonPropertyManagerId);
    conditions_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/conditions", manager_id);
    conditions_holder_->get_string("conditions", "", properties::make_value_updater(&conditions_));

    using properties::make_property_value_updater;
    container_holder_->get_string("items", "", make_property_value_updater<std::string>([this](const std::string& v) {
                                      // The whole set is replaced, not merged. Being a set, it
                                      // drops duplicates and keeps the names sorted, which is also
                                      // the order they take in the show and hide actions.
                                      const std::vector<std::string> list = container_list(v);
                                      items_ = std::set<std::string>(list.begin(), list.end());
                                  }));
    container_holder_->get_string("closers", "", properties::make_value_updater(&closers_));
    // attached_once_ is part of the record, so a loaded container keeps the hidden names changed
    // during play instead of going back to the document's list.
    if (!attached_once_)
        container_holder_->get_string("initially_hidden", "",
                                      make_property_value_updater<std::string>([this](const std::string& v) {
                                          // Only the first attach takes the document's list.
                                          if (attached_once_) return;
                                          const std::vector<std::string> list = container_list(v);
                                          hidden_items_ = std::set<std::string>(list.begin(), list.end());
                                      }));
    container_holder_->get_float("show_time", 0.5f, properties::make_value_updater(&show_time_));
    container_holder_->get_float("hide_time", 0.5f, properties::make_value_updater(&hide_time_));
    container_holder_->get_float("open_delay", 0.0f, properties::make_value_updater(&open_delay_));
    container_holder_->get_bool("need_fader", true, properties::make_value_updater(&need_fader_));
    container_holder_->get_string("frame", "", properties::make_value_updater(&frame_));

    if (properties::property_selecters()) {
        // The designer picks the hidden items and closers among the container's items.
        const std::vector<std::string> names(items_.begin(), items_.end());
        for (const char* key : {"initially_hidden", "closers"})
            properties::set_selecter(path, key, properties::make_strings_container_selecter(names, true, false, false));
    }
    cant_open_holder_ = bind_container_actions(path + "/cant_open_actions", &cant_open_actions_);
    on_open_holder_ = bind_container_actions(path + "/on_open_actions", &on_open_actions_);
    on_close_holder_ = bind_container_actions(path + "/on_close_actions", &on_close_actions_);

    // A container saved open gives the fader back its click.
    if (open_ && fader_used_)
        if (const auto fader = find_container_fader(*scene())) fader->set_click_callback([this] { close_container(); });

    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_message(message); };
        connections_->connect(names::click_material_object, handler);
        connections_->connect(names::custom_action, handler);
    }
    // Set last, because the updater for "initially_hidden" ignores its value once this is true.
    // Set any earlier than that read, it would leave a new container without its hidden items.
    attached_once_ = true;
}

void ContainerSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    // The handlers capture this object, so they are disconnected here and made anew by the next
    // attach.
    connections_.reset();
    container_holder_.reset();
    conditions_holder_.reset();
    cant_open_holder_.reset();
    on_open_holder_.reset();
    on_close_holder_.reset();
    // The fader outlives this object in the scene: its click must not call into a gone one.
    if (scene())
        if (const auto fader = find_container_fader(*scene()))
            if (fader->container_name() == name()) fader->set_click_callback({});
}

void ContainerSceneObject::on_click(const Point& point) {
    MaterialSceneObject::on_click(point);
    // Any countdown other than zero means an opening is pending, including the negative value that
    // load sets, so repeated clicks neither restart the delay nor open twice.
    if (!enabled_ || open_ || open_countdown_ != 0) return;
    if (open_delay_ == 0) open_container();
    else open_countdown_ = open_delay_;
}

void ContainerSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    if (open_countdown_ == 0) return;
    // With a delay of 1 and updates of 0.4 the countdown goes 0.6, 0.2, -0.2, and the third update
    // opens. The -1 left by load is below zero after its first subtraction, so it opens at once.
    open_countdown_ -= seconds;
    if (open_countdown_ > 0) return;
    // Zero is the mark for "nothing pending", so the overshoot is cleared before opening. If the
    // conditions then refuse, the next click can start again; if the container was disabled
    // meanwhile, open_container does nothing.
    open_countdown_ = 0;
    open_container();
}

bool ContainerSceneObject::has_closer(const std::string& name) const {
    for (const std::string& closer : container_list(closers_))
        if (closer == name) return true;
    return false;
}

// Sends the actions to the scene as custom actions; outside a scene of this kind they are dropped.
void ContainerSceneObject::run_actions(const Actions& actions) {
    if (WanderTrailScene* owner = wander_trail_scene()) dispatch_custom_actions(actions, *owner);
}

void ContainerSceneObject::handle_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_material_object) {
        if (!open_) return;
        // The message id is what makes this cast valid: the id checked above stands for an
        // ObjectAction, as custom_action below stands for an ActionMessage.
        const auto& clicked = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        const auto object = boost::dynamic_pointer_cast<RenderableSceneObject>(clicked);
        if (!object) return;
        for (const std::string& closer : container_list(closers_))
            if (closer == object->name()) {
                close_container();
                return;
            }
        return;
    }
    if (message.id == names::custom_action)
        handle_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
}

// Reacts to actions addressed to containers by name, and follows show and hide actions on its own
// items so that the next opening shows the right ones. An action without a "name" parameter
// changes nothing.
void ContainerSceneObject::handle_custom_action(const Action& action) {
    const std::string& kind = action.name();
    std::string name;
    const bool has_name = container_param(action, "name", name);
    if (kind == "enable_container") {
        std::string enable;
        // The name may be a list, so one action can switch several containers. Any value but
        // "true" disables. Disabling does not close an open container; it only stops further
        // openings.
        if (!has_name || !container_param(action, "enable", enable)) return;
        for (const std::string& each : container_list(name))
            if (each == this->name()) enabled_ = enable == "true";
    } else if (kind == "open_container") {
        // This route skips "open_delay" and opens at once, but it is ignored while a clicked
        // opening is still counting down.
        if (!open_ && open_countdown_ == 0 && has_name && name == this->name()) open_container();
    } else if (kind == "close_container") {
        // An empty name addresses whichever containers are open; otherwise the name must match
        // exactly and is not split as a list.
        if (open_ && has_name && (name.empty() || name == this->name())) close_container();
    } else if (kind == "show_object" || kind == "hide_object") {
        std::string ignored;
        // A "container_name" parameter marks the actions that open_container and close_container
        // send themselves. Without this test, closing would put all the items into hidden_items_
        // and the next opening would show none of them.
        if (!has_name || container_param(action, "container_name", ignored)) return;
        for (const std::string& each : container_list(name)) {
            if (!has_item(each)) continue;
            if (kind == "show_object") hidden_items_.erase(each);
            else hidden_items_.insert(each);
        }
    }
}

// Leaves the scene's fader named after this container, placed below its items and closing it on a
// click. Its callers need a scene, since the owner is used unchecked.
std::string ContainerSceneObject::take_fader() {
    WanderTrailScene* owner = wander_trail_scene();
    auto fader = find_container_fader(*owner);
    if (!fader) {
        fader = boost::make_shared<ContainerFaderSceneObject>();
        owner->add_object(fader);
        fader->hide();
    } else if (!fader->container_name().empty() && fader->container_name() != name()) {
        // The current holder is closed before the fader gets its new name, because close_container
        // empties that name. The other way round, the closing container could wipe out this one's
        // claim.
        Action close("close_container");
        close.set_param("name", fader->container_name());
        run_actions(Actions{close});
    }
    fader->set_container_name(name());
    std::int32_t lowest = INT_MAX;
    std::vector<boost::shared_ptr<RenderableSceneObject>> objects;
    owner->collect_renderables(objects);
    for (const auto& object : objects)
        if (has_item(object->name()) && object->deep_level() < lowest) lowest = object->deep_level();
    // With items at levels 10 and 14 the fader goes to 8, which leaves level 9 free between it and
    // the lowest item.
    fader->set_deep_level(lowest - 2);
    fader->set_deep_level_set(true);
    fader->set_click_callback([this] { close_container(); });
    return fader->name();
}

// An existing frame is returned as it is, so its place, size and level stay those of the first
// opening even if the items have moved since.
std::string ContainerSceneObject::ensure_frame() {
    WanderTrailScene* owner = wander_trail_scene();
    const std::string frame_object = frame_name();
    for (std::int32_t index = 0; index < owner->object_count(); ++index)
        if (const auto frame =
                boost::dynamic_pointer_cast<ContainerFrameSceneObject>(owner->BaseScene::object_at(index)))
            if (frame->name() == frame_object) return frame_object;
    std::vector<boost::shared_ptr<RenderableSceneObject>> objects;
    owner->collect_renderables(objects);
    bool found = false;
    // Gathers the box around the items, hidden ones included. Items at (10, 20) sized 30 by 40 and
    // at (50, 10) sized 20 by 20 give corners (10, 10) and (70, 60), so the frame is 60 by 50.
    Point low(0, 0), high(0, 0);
    std::int32_t highest = INT_MIN;
    for (const auto& object : objects) {
        if (!has_item(object->name())) continue;
        const Point at = object->position();
        const Point end(at.x + object->dimensions().width, at.y + object->dimensions().height);
        // The first item sets both corners. Starting from (0, 0) instead would stretch the box to
        // the scene's origin.
        if (!found) {
            low = at;
            high = end;
            found = true;
        }
        low = Point(std::min(low.x, at.x), std::min(low.y, at.y));
        high = Point(std::max(high.x, end.x), std::max(high.y, end.y));
        highest = std::max(highest, object->deep_level());
    }
    auto frame =
        boost::make_shared<ContainerFrameSceneObject>(name(), frame_, low, Dimensions(high.x - low.x, high.y - low.y));
    owner->add_object(frame);
    frame->set_deep_level(highest + 1);
    frame->set_deep_level_set(true);
    // The new frame stays out of sight until the show action that lists its name.
    frame->hide();
    return frame_object;
}

void ContainerSceneObject::open_container() {
    WanderTrailScene* owner = wander_trail_scene();
    if (open_ || !enabled_ || !owner) return;
    // One action serves twice: it first carries the conditions to conditions_hold, then gets the
    // names and goes out as the show action.
    Action show("show_object");
    show.set_param("conditions", conditions_);
    show.set_param("conditions_prop_base", conditions_holder_ ? conditions_holder_->name() : std::string());
    show.set_param("property_manager_id", owner->name());
    if (!conditions_hold(show, *owner)) {
        // A refusal leaves open_ false, so the container can be tried again later.
        run_actions(cant_open_actions_);
        return;
    }
    run_actions(on_open_actions_);
    std::string shown;
    if (need_fader_) {
        shown = take_fader() + "; " + join_container_names(items_);
    } else {
        shown = join_container_names(items_);
    }
    if (!frame_.empty()) {
        const std::string frame_object = ensure_frame();
        if (!shown.empty()) shown += "; ";
        shown += frame_object;
    }
    std::vector<std::string> visible;
    // Items hidden by the document or by actions are left out here. With items coin and key, key
    // being hidden, only coin is shown beside the fader and frame.
    for (const std::string& each : container_list(shown))
        if (!is_hidden(each)) visible.push_back(each);
    show.set_param("name", join_container_names(visible));
    show.set_param("show_time", show_time_);
    show.set_param("container_name", name());
    run_actions(Actions{show});
    open_ = true;
    // Remembers what this opening really used, so that closing matches it even if "need_fader"
    // changes while the container is open.
    fader_used_ = need_fader_;
    if (fader_used_)
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(kestrel_game::logic::ActionMessage(names::container_fader_attached));
}

void ContainerSceneObject::close_container() {
    WanderTrailScene* owner = wander_trail_scene();
    if (!open_ || !owner) return;
    std::string hidden;
    const auto fader = fader_used_ ? find_container_fader(*owner) : nullptr;
    if (fader) {
        hidden = fader->name() + "; " + join_container_names(items_);
        // Clearing the name releases the fader: take_fader then sees no holder and sends no close
        // action to this container.
        fader->set_container_name(std::string());
    } else {
        // All items are listed, without the filter used for opening, so one shown by an action
        // while the container was open is hidden as well.
        hidden = join_container_names(items_);
    }
    if (!frame_.empty()) {
        if (!hidden.empty()) hidden += "; ";
        hidden += frame_name();
    }
    Action hide("hide_object");
    hide.set_param("name", hidden);
    hide.set_param("hide_time", hide_time_);
    hide.set_param("container_name", name());
    run_actions(Actions{hide});
    run_actions(on_close_actions_);
    if (fader_used_)
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(kestrel_game::logic::ActionMessage(names::container_fader_detached));
    open_ = false;
    fader_used_ = false;
}

}  // namespace quill::wander_trail

// The adventure scene: typed lists, frame step, delayed and execute-once actions, mini-games,
// attach and detach, the record, and its action kinds of the support objects.
#include "adventure/core/wander_trail_scene.h"

#include <boost/smart_ptr/make_shared.hpp>
#include <luabind/error.hpp>
#include <luabind/lua_include.hpp>

#include <algorithm>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/object_names_listing.h"
#include "adventure/core/scene_action_params.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/blinks_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/lua_sound_wrapper.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/mini_game_factory.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/script_scene_object.h"
#include "adventure/objects/solved_mini_game.h"
#include "adventure/objects/sounds_scene_object.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/objects/trigger_scene_object.h"
#include "adventure/objects/wt_scene_object.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/logic/shared_refs.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/script/script_output.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/property_value_updater.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::WanderTrailScene)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

// Written first by save and compared in load, where each newer field is read under version > N. A
// field appended to the record needs this raised to 13 and its read placed last under version >
// 12.
constexpr std::int32_t kSceneRecordVersion = 12;

// The error text a failed call left on the Lua stack, taken off it.
void log_scene_lua_error(const luabind::error& failure) {
    // The exception's own text is the fallback, kept when the state is null or the top of the
    // stack holds no string.
    std::string text = failure.what();
    if (lua_State* state = failure.state()) {
        // lua_isstring also accepts numbers. The text is copied before the pop, because the
        // pointer from lua_tostring may dangle once the value is off the stack.
        if (lua_gettop(state) > 0 && lua_isstring(state, -1)) text = lua_tostring(state, -1);
        // The error value is popped even if it is not a string, so that repeated failures do not
        // pile up on the stack.
        if (lua_gettop(state) > 0) lua_pop(state, 1);
    }
    sun_vale::log_script_error(text);
}

// The last object of the list of class T: the one a member of that class files.
template <class T>
boost::shared_ptr<T> last_of_class(const std::vector<kestrel_game::logic::BaseScene::ObjectPtr>& objects,
                                   const kestrel_game::logic::BaseSceneObject* leaving) {
    // Walks from the newest object back and skips the leaving one by address, as it is still in
    // the list. A null result clears the member that the caller assigns it to.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (it->get() != leaving)
            if (auto found = boost::dynamic_pointer_cast<T>(*it)) return found;
    return nullptr;
}

// The class is tested before the name, so an object of another class with the same name is passed
// over. Among several matches the earliest in scene order wins.
template <class T>
boost::shared_ptr<T> first_named(const std::vector<kestrel_game::logic::BaseScene::ObjectPtr>& objects,
                                 const std::string& name) {
    for (const auto& object : objects)
        if (auto found = boost::dynamic_pointer_cast<T>(object))
            if (found->name() == name) return found;
    return nullptr;
}

}  // namespace

// Writes a record version, the delay and then the action; load must read them in the same order.
io::OStream& DelayedAction::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(delay);
    return action.save(out);
}

io::IStream& DelayedAction::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version has to be consumed to bring the stream to the delay, though no branch depends on
    // it.
    in.read_int(version);
    in.read_seconds(delay, "delayed action's delay");
    return action.load(in);
}

WanderTrailScene::WanderTrailScene() : WanderTrailScene(std::string()) {}

// Several members receive this, and the dialog manager's callbacks capture it, so they stay valid
// only while the scene lives at this address.
WanderTrailScene::WanderTrailScene(const std::string& name)
    : BaseScene(name),
      lua_wrapper_(this),
      zoom_objects_(this),
      dialog_manager_([this]() { on_dialog_started(); }, &read_scene_actions,
                      [this](const std::string& sound, bool common) { return play_dialog_sound(sound, common); },
                      is_design_mode()),
      sub_scenes_(this),
      exit_rects_(this) {}

WanderTrailScene::~WanderTrailScene() {
    // A scene may be destroyed without a detach, so the sounds are faded here as well.
    // on_game_detached leaves the handles in the list, so a handle can get fade_out more than
    // once.
    for (const auto& handle : sound_handles_) handle->fade_out();
}

// Searches from the end, so the sounds object added last wins, and null means there is none.
// BaseScene::object_at is spelled out because this class's own object_at hides it and indexes the
// material list instead.
SoundsSceneObject* WanderTrailScene::sounds() const {
    for (std::int32_t i = object_count() - 1; i >= 0; --i)
        if (auto* found = dynamic_cast<SoundsSceneObject*>(BaseScene::object_at(i).get())) return found;
    return nullptr;
}

// The scene owns the wrapper and the caller gets a plain pointer to it. Growth of the vector moves
// the owning pointers, not the wrappers, so pointers handed out earlier remain valid.
LuaSoundWrapper* WanderTrailScene::add_sound_handle(const std::string& name) {
    sound_handles_.push_back(std::make_unique<LuaSoundWrapper>(this, name));
    return sound_handles_.back().get();
}

// The order of the fields is the format: load reads them in exactly this sequence. New fields go
// at the end, since older records simply stop earlier.
io::OStream& WanderTrailScene::save(io::OStream& out) const {
    out.write_int(kSceneRecordVersion);
    BaseScene::save(out);
    out.write_int(order_);
    io::write_item(out, material_objects_);
    io::write_item(out, removal_queue_);
    dialog_manager_.write_state(out);
    io::write_item(out, delayed_actions_);
    io::write_item(out, marks_);
    io::write_item(out, group_manager_);
    visibility_fader_.save(out);
    drop_controller_.save(out);
    io::write_item(out, resources_);
    io::write_item(out, input_handler_);
    sub_scenes_.save(out);
    io::write_item(out, stored_mini_games_);
    rotation_controller_.save(out);
    skipable_blocks_.save(out);
    io::write_item(out, current_mini_game_);
    io::write_item(out, blinks_);
    out.write_string_set(executed_once_);
    io::write_item(out, pending_dialog_item_);
    out.write_std_string(current_mini_game_name_);
    io::write_item(out, next_mini_game_);
    io::write_item(out, script_objects_);
    lua_wrapper_.save(out);
    io::write_item(out, stopped_scripts_);
    return out;
}

// The fields up to input_handler_ are read from a record of any version; the later ones depend on
// it. A version 3 record passes the tests > 0, > 1 and > 2, so it is read up to
// rotation_controller_, and skipable_blocks_ and everything after it keep the values they had.
io::IStream& WanderTrailScene::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseScene::load(in);
    in.read_int(order_);
    io::read_item(in, material_objects_);
    io::read_item(in, removal_queue_);
    dialog_manager_.read_state(in);
    io::read_item(in, delayed_actions_);
    io::read_item(in, marks_);
    io::read_item(in, group_manager_);
    visibility_fader_.load(in);
    drop_controller_.load(in);
    io::read_item(in, resources_);
    io::read_item(in, input_handler_);
    if (version > 0) sub_scenes_.load(in);
    if (version > 1) io::read_item(in, stored_mini_games_);
    if (version > 2) rotation_controller_.load(in);
    if (version > 3) skipable_blocks_.load(in);
    if (version > 4) io::read_item(in, current_mini_game_);
    if (version > 5) io::read_item(in, blinks_);
    if (version > 6) in.read_string_set(executed_once_);
    if (version > 7) io::read_item(in, pending_dialog_item_);
    // These two fields share one version step, so a record holds both or neither.
    if (version > 8) {
        in.read_string(current_mini_game_name_);
        io::read_item(in, next_mini_game_);
    }
    if (version > 9) io::read_item(in, script_objects_);
    if (version > 10) lua_wrapper_.load(in);
    if (version > 11) io::read_item(in, stopped_scripts_);
    return in;
}

// Null both without a game and when the game is of another class.
WanderTrailGame* WanderTrailScene::owner_wander_trail_game() const { return dynamic_cast<WanderTrailGame*>(game()); }

boost::shared_ptr<kestrel_game::GameResources> WanderTrailScene::game_resources() const {
    return game() ? game()->resources() : nullptr;
}

// Null when the scene has no game or the game has no session, so callers test the result before
// dispatching.
kestrel_game::logic::ActionDispatcher* WanderTrailScene::find_action_dispatcher() const {
    if (!game() || !game()->session()) return nullptr;
    return &game()->session()->action_dispatcher();
}

// The index counts the material list, which is ordered by deep level, not the scene's full object
// list. An index out of range gives an empty pointer, and a valid entry may have expired, so the
// caller has to lock and test it.
boost::weak_ptr<MaterialSceneObject> WanderTrailScene::object_at(std::int32_t index) const {
    if (index < 0 || index >= objects_count()) return boost::weak_ptr<MaterialSceneObject>();
    return material_objects_[static_cast<std::size_t>(index)];
}

boost::weak_ptr<ScriptSceneObject> WanderTrailScene::script_object_at(std::int32_t index) const {
    if (index < 0 || index >= script_objects_count()) return boost::weak_ptr<ScriptSceneObject>();
    return script_objects_[static_cast<std::size_t>(index)];
}

// ---- typed lists

void WanderTrailScene::insert_material_object(const boost::shared_ptr<MaterialSceneObject>& object) {
    // Keeps material_objects_ in ascending deep level by inserting before the first entry with a
    // greater level. Equal levels keep their order of arrival: a new 2 put into 1, 2, 2, 3 lands
    // just before the 3. Expired entries never match and are stepped over; with no greater level
    // the object goes to the end.
    const std::int32_t level = object->deep_level();
    auto at = std::find_if(material_objects_.begin(), material_objects_.end(),
                           [level](const boost::weak_ptr<MaterialSceneObject>& entry) {
                               const auto other = entry.lock();
                               return other && other->deep_level() > level;
                           });
    material_objects_.insert(at, object);
}

// Files the object under the first class that matches and no other, so the order of the tests
// matters. For the single members the newest object replaces the previous one, while material and
// script objects gather in lists. on_object_removed tests the classes in the same order and has to
// stay in step with this chain.
void WanderTrailScene::on_object_added(const ObjectPtr& object) {
    if (auto material = boost::dynamic_pointer_cast<MaterialSceneObject>(object)) insert_material_object(material);
    else if (auto holder = boost::dynamic_pointer_cast<KeyHolderSceneObject>(object)) marks_ = holder;
    else if (auto manager = boost::dynamic_pointer_cast<ItemsByNameGroupManagerSceneObject>(object))
        group_manager_ = manager;
    else if (auto resources = boost::dynamic_pointer_cast<SceneResourcesObject>(object)) resources_ = resources;
    else if (auto blinks = boost::dynamic_pointer_cast<BlinksSceneObject>(object)) blinks_ = blinks;
    else if (auto script = boost::dynamic_pointer_cast<ScriptSceneObject>(object)) script_objects_.push_back(script);
}

void WanderTrailScene::on_object_removed(const ObjectPtr& object) {
    // The renderable steps stand outside the class chain below, since an object can be renderable
    // and also belong to one of the filed classes.
    auto renderable = boost::dynamic_pointer_cast<RenderableSceneObject>(object);
    if (renderable) visibility_fader_.on_object_removed(renderable);
    if (renderable && resources_) resources_->mark_unloaded(renderable->default_resource_id());
    // The leaving object is still listed: a member it held falls back on the last other object
    // of its class, so a scene with a second resources object goes on with that one.
    const kestrel_game::logic::BaseSceneObject* leaving = object.get();
    if (boost::dynamic_pointer_cast<MaterialSceneObject>(object)) {
        // Entries are matched by address through lock(), as weak pointers have no equality of
        // their own. An expired entry gives null, which cannot equal the leaving object.
        const auto found = std::find_if(
            material_objects_.begin(), material_objects_.end(),
            [leaving](const boost::weak_ptr<MaterialSceneObject>& entry) { return entry.lock().get() == leaving; });
        if (found != material_objects_.end()) material_objects_.erase(found);
    } else if (boost::dynamic_pointer_cast<KeyHolderSceneObject>(object)) {
        // The member changes only if it refers to the leaving object. With holders A and then B
        // added, marks_ is B: removing A changes nothing, removing B falls back to A.
        if (marks_.lock().get() == leaving) marks_ = last_of_class<KeyHolderSceneObject>(objects(), leaving);
    } else if (boost::dynamic_pointer_cast<ItemsByNameGroupManagerSceneObject>(object)) {
        if (group_manager_.get() == leaving)
            group_manager_ = last_of_class<ItemsByNameGroupManagerSceneObject>(objects(), leaving);
    } else if (boost::dynamic_pointer_cast<SceneResourcesObject>(object)) {
        if (resources_.get() == leaving) resources_ = last_of_class<SceneResourcesObject>(objects(), leaving);
    } else if (boost::dynamic_pointer_cast<BlinksSceneObject>(object)) {
        if (blinks_.get() == leaving) blinks_ = last_of_class<BlinksSceneObject>(objects(), leaving);
    } else if (boost::dynamic_pointer_cast<ScriptSceneObject>(object)) {
        const auto found = std::find_if(
            script_objects_.begin(), script_objects_.end(),
            [leaving](const boost::weak_ptr<ScriptSceneObject>& entry) { return entry.lock().get() == leaving; });
        if (found != script_objects_.end()) script_objects_.erase(found);
    }
}

// Runs the pending property check once the object is attached; objects that are not a
// WTSceneObject are left alone.
void WanderTrailScene::on_object_attached(const ObjectPtr& object) {
    if (auto* scene_object = dynamic_cast<WTSceneObject*>(object.get())) scene_object->check_pending_properties();
}

// Restores the list order after an object's deep level has changed. If levels 1, 2, 3 become 1, 5,
// 3, the next entry is lower than 5, so the object is taken out and inserted again, giving 1, 3,
// 5. An object that is not in the list is ignored.
void WanderTrailScene::reposition_material_object(const RenderableSceneObject* object) {
    const auto found = std::find_if(
        material_objects_.begin(), material_objects_.end(),
        [object](const boost::weak_ptr<MaterialSceneObject>& entry) { return entry.lock().get() == object; });
    if (found == material_objects_.end()) return;
    const std::int32_t level = object->deep_level();
    // Both comparisons are strict, so an object level with its neighbour keeps its place among
    // equals. An expired neighbour counts as being in order.
    const bool below_previous =
        found != material_objects_.begin() && (found - 1)->lock() && (found - 1)->lock()->deep_level() > level;
    const bool above_next =
        found + 1 != material_objects_.end() && (found + 1)->lock() && (found + 1)->lock()->deep_level() < level;
    if (!below_previous && !above_next) return;
    // Locked before the erase, which destroys the entry and invalidates found.
    const boost::shared_ptr<MaterialSceneObject> moved = found->lock();
    material_objects_.erase(found);
    insert_material_object(moved);
}

// ---- lookups

boost::shared_ptr<TakeableSceneObject> WanderTrailScene::find_takeable(const std::string& name) const {
    return first_named<TakeableSceneObject>(objects(), name);
}

boost::shared_ptr<LuaScriptSceneObject> WanderTrailScene::find_lua_script(const std::string& name) const {
    return first_named<LuaScriptSceneObject>(objects(), name);
}

boost::shared_ptr<TriggerSceneObject> WanderTrailScene::find_trigger(const std::string& name) const {
    return first_named<TriggerSceneObject>(objects(), name);
}

boost::shared_ptr<RenderableSceneObject> WanderTrailScene::find_renderable_object(const std::string& name) const {
    return first_named<RenderableSceneObject>(objects(), name);
}

// Searches the material list rather than the full object list, so among objects sharing a name the
// one with the lowest deep level is returned.
boost::shared_ptr<MaterialSceneObject> WanderTrailScene::find_object(const std::string& name) const {
    for (const auto& entry : material_objects_)
        if (auto object = entry.lock())
            if (object->name() == name) return object;
    return nullptr;
}

// Replaces whatever out held and follows scene order. The shared pointers keep the objects alive
// even if they leave the scene while the caller walks the result.
void WanderTrailScene::collect_renderables(std::vector<boost::shared_ptr<RenderableSceneObject>>& out) const {
    out.clear();
    for (const auto& object : objects())
        if (auto renderable = boost::dynamic_pointer_cast<RenderableSceneObject>(object)) out.push_back(renderable);
}

void WanderTrailScene::collect_renderables(std::list<boost::shared_ptr<RenderableSceneObject>>& out) const {
    out.clear();
    for (const auto& object : objects())
        if (auto renderable = boost::dynamic_pointer_cast<RenderableSceneObject>(object)) out.push_back(renderable);
}

// An open container does not count even if it has the item; null entries are skipped, and an empty
// list gives false.
bool WanderTrailScene::closed_container_holds(const std::vector<boost::shared_ptr<ContainerSceneObject>>& containers,
                                              const std::string& item_name) {
    for (const auto& container : containers)
        if (container && !container->is_open() && container->has_item(item_name)) return true;
    return false;
}

// The name "clock" gives "mini_game_clock". update_mini_game uses this one string to enter, close
// and leave the block, so the three calls meet on the same key.
std::string WanderTrailScene::mini_game_block_name(const std::string& mini_game_name) {
    return "mini_game_" + mini_game_name;
}

// ---- actions kept for later

void WanderTrailScene::queue_removal(const ObjectPtr& object) {
    // The object stays in the scene until on_update drains the queue after the object pass, so it
    // can ask for its own removal from inside its update. The queue's shared pointer keeps it
    // alive until then.
    if (object) removal_queue_.push_back(object);
}

// The delay is in seconds and is counted down by send_delayed_actions. A zero or negative delay
// does not dispatch here; the action goes out when the walk next reaches it.
void WanderTrailScene::add_delayed_action(const Action& action, float delay) {
    DelayedAction entry;
    entry.delay = delay;
    entry.action = action;
    delayed_actions_.push_back(std::move(entry));
}

// True the first time an action's "prop_base" text is seen, and false from then on, because the
// set refuses a second insert. An action without that text is refused every time. The set is part
// of the saved record, so the answer holds after a load.
bool WanderTrailScene::try_execute_once(const Action& action) {
    std::string identity;
    if (!scene_action_text(action, "prop_base", identity)) return false;
    return executed_once_.insert(identity).second;
}

// Asks without marking: an action that lacks the text counts as not run, although try_execute_once
// would refuse it.
bool WanderTrailScene::was_run_once(const Action& action) const {
    std::string identity;
    return scene_action_text(action, "prop_base", identity) && executed_once_.count(identity) != 0;
}

// The slot is cleared whether or not an inventory was found, so a second call cannot hand over the
// same item again.
void WanderTrailScene::finish_pending_dialog_item() {
    if (!pending_dialog_item_) return;
    if (game())
        if (const auto inventory = find_inventory_game_object(*game())) inventory->take_item(pending_dialog_item_);
    pending_dialog_item_.reset();
}

// ---- game life

WanderTrailScene::ObjectPtr WanderTrailScene::create_input_handler() {
    return boost::make_shared<WanderTrailSceneInputHandler>();
}

void WanderTrailScene::on_added_to_game() {
    BaseScene::on_added_to_game();
    input_handler_ = create_input_handler();
    add_object(input_handler_);
}

void WanderTrailScene::on_removed_from_game() {
    BaseScene::on_removed_from_game();
    // Removal needs the raw pointer, so it comes before the reset that gives up the scene's own
    // reference.
    if (input_handler_) remove_object(input_handler_.get());
    input_handler_.reset();
}

// Builds everything that depends on a running game; on_game_detached takes it down again. Without
// a dispatcher the scene gets no action connections, but the property holders, exit rectangles,
// blocks and Lua wrapper are still set up.
void WanderTrailScene::on_game_attached() {
    BaseScene::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (dispatcher) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        // The handler captures this, so the connections must not outlast the scene;
        // on_game_detached drops them.
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_action(message); };
        for (const kestrel_game::logic::ActionId* id :
             {&names::click_material_object, &names::take_object, &names::take_inventory_item_from_dialog,
              &names::draw_input_masks, &names::make_psd_from_scene, &names::glue_scene_objects,
              &names::make_scene_objects_name_html, &names::reread_layer_positions, &names::custom_action})
            connections_->connect(*id, handler);
        if (is_design_mode()) connections_->connect(names::user_defined, handler);
    }
    fly_renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    if (is_design_mode()) {
        // The value read is not used here, and the holder lasts only for this block. The scene's
        // own flag is read from params_ further down.
        kestrel::KestrelPropertyHolder common_params(common_params_path(), kestrel::kCommonPropertyManagerId);
        common_params.get_bool("visit_once", false);
    }
    params_ = std::make_shared<kestrel::KestrelPropertyHolder>(scene_params_path(name()), name());
    // The template is set before the first read, so that the read of "visit_once" already runs
    // with it in place.
    params_->set_template(common_params_path(), kestrel::kCommonPropertyManagerId);
    // visit_once_ serves as the default and also as the target: the updater keeps its address, so
    // the holder must not call it after the scene is gone.
    params_->get_bool("visit_once", visit_once_, properties::make_value_updater(&visit_once_));
    exit_rects_.load(scene_params_path(name()) + "/exit_rects", name());
    skipable_blocks_.attach(this);
    const std::string on_hint_path = scene_on_hint_path(name());
    on_hint_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(on_hint_path, name());
    const std::string manager_id = name();
    // The updater parses the text into on_hint_actions_ whenever it is called. The path and
    // manager id are captured by value because it outlives this function's locals.
    on_hint_holder_->get_string("actions", "",
                                properties::make_property_value_updater<std::string>(
                                    [this, on_hint_path, manager_id](const std::string& value) {
                                        read_actions(value, on_hint_path, manager_id, on_hint_actions_);
                                    }));
    if (is_design_mode()) read_user_defined_actions();
    // An item can still be waiting from a loaded record or from before a detach, and the inventory
    // can be reached only now that a game is present.
    if (pending_dialog_item_) finish_pending_dialog_item();
    // Attached last, when the parameters, hint actions and connections are already in place.
    lua_wrapper_.attach();
}

void WanderTrailScene::read_user_defined_actions() {
    kestrel::PropertyManagers* managers = kestrel::property_managers();
    if (!managers) return;
    const std::string& manager_id = user_defined_name();
    // The manager is created only if it is missing, so a later attach or another scene finds and
    // shares the existing one.
    if (!managers->find_manager(manager_id)) managers->create_manager(manager_id, user_defined_path());
    const std::string path = "root/common/user_defined_actions";
    user_defined_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    user_defined_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, path, manager_id](const std::string& value) {
            read_actions(value, path, manager_id, user_defined_actions_);
        }));
}

// Drops what on_game_attached built and detaches or clears the controllers. Delayed actions,
// queued removals, stored mini-games and the current mini-game are not touched here, so they are
// still there at the next attach.
void WanderTrailScene::on_game_detached() {
    BaseScene::on_game_detached();
    for (const auto& handle : sound_handles_) handle->fade_out();
    lua_wrapper_.detach();
    on_hint_holder_.reset();
    user_defined_holder_.reset();
    exit_rects_.clear();
    params_.reset();
    zoom_objects_.detach();
    dialog_manager_.detach();
    visibility_fader_.detach();
    drop_controller_.clear();
    rotation_controller_.clear();
    skipable_blocks_.detach();
    fly_renderables_.reset();
    connections_.reset();
    input_mask_renderables_.reset();
}

// ---- the frame step

void WanderTrailScene::update_objects(float seconds) {
    // Works on a copy, because an update may add or remove objects and so change the live list.
    // The copied shared pointers keep every object alive for the pass; one added during it gets
    // its first update in the next frame.
    const std::vector<ObjectPtr> pass = objects();
    for (const ObjectPtr& object : pass) {
        // An object that an earlier update in this pass took out of the scene is skipped.
        if (!object || object->scene() != this) continue;
        // The try block surrounds a single object, so a script error ends that object's update and
        // the rest still get theirs.
        try {
            object->update(seconds);
        } catch (const luabind::error& failure) {
            log_scene_lua_error(failure);
        } catch (const luabind::cast_failed& failure) {
            sun_vale::log_script_error(failure.what());
        }
    }
}

void WanderTrailScene::send_delayed_actions(float seconds) {
    // Entries that the sent actions append are met by the same walk.
    for (auto entry = delayed_actions_.begin(); entry != delayed_actions_.end();) {
        // With a delay of 0.5 and frames of 0.2 the entry goes to 0.3, 0.1 and then -0.1, and is
        // sent in the third frame. An entry appended during this walk loses the current frame's
        // seconds too.
        entry->delay -= seconds;
        if (entry->delay > 0) {
            ++entry;
            continue;
        }
        // Copied and erased before the dispatch, so the entry is already gone if the action throws
        // or saves the scene. Handlers may append to delayed_actions_ meanwhile, so the container
        // must keep iterators valid across push_back, as a list does.
        const Action action = entry->action;
        entry = delayed_actions_.erase(entry);
        kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
        // A due entry is already erased at this point, so without a dispatcher it is dropped, not
        // retried.
        if (!dispatcher) continue;
        try {
            dispatcher->dispatch(kestrel_game::logic::ActionMessage(action));
        } catch (const luabind::error& failure) {
            log_scene_lua_error(failure);
        } catch (const luabind::cast_failed& failure) {
            sun_vale::log_script_error(failure.what());
        }
    }
}

void WanderTrailScene::on_update(float seconds) {
    // While the resources object is incomplete the whole frame step is held back, delays and
    // mini-games included. A scene without such an object runs at once.
    if (resources_ && !resources_->is_complete()) return;
    update_objects(seconds);
    if (!sub_scenes_.has_groups()) sub_scenes_.build_groups();
    // Drained after the object pass and before the delayed actions, so those find the queued
    // objects gone. Each pointer is copied and popped first, which keeps the object alive through
    // remove_object and lets a removal queue further ones.
    while (!removal_queue_.empty()) {
        const ObjectPtr object = removal_queue_.front();
        removal_queue_.pop_front();
        if (object) remove_object(object.get());
    }
    send_delayed_actions(seconds);
    visibility_fader_.update(seconds);
    zoom_objects_.update(seconds);
    dialog_manager_.update(seconds);
    drop_controller_.update(seconds);
    rotation_controller_.update(seconds);
    skipable_blocks_.update(seconds);
    update_mini_game();
    // Runs after update_mini_game, so a follow-up takes over in the very frame in which the
    // finished mini-game is cleared. Until then it waits in next_mini_game_, although it is
    // already in the scene.
    if (next_mini_game_ && !current_mini_game_) {
        current_mini_game_ = next_mini_game_;
        current_mini_game_name_ = current_mini_game_->name();
        next_mini_game_.reset();
    }
    lua_wrapper_.update(seconds);
    if (input_mask_renderables_) input_mask_renderables_->purge();
    if (fly_renderables_) fly_renderables_->purge();
}

// ---- dialogs

void WanderTrailScene::on_dialog_started() {
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    dispatcher->dispatch(kestrel_game::logic::SetCursorAction("normal"));
    // A dialog without a control still resets the cursor but attaches nothing.
    if (const auto& control = dialog_manager_.dialog_control())
        dispatcher->dispatch(kestrel_game::logic::AttachControlAction(control.get(), 2, 0));
}

// A common sound is looked up by name alone, any other one in relation to this scene.
int WanderTrailScene::play_dialog_sound(const std::string& name, bool common) {
    return common ? load_sound_by_name(name) : get_scene_sound(name, *this, false);
}

// ---- mini-games

WanderTrailScene::ObjectPtr WanderTrailScene::create_mini_game(const std::string& type, const std::string& name) {
    return mini_game_factory(type, name);
}

// A stored mini-game counts only when completed; one that was left unfinished does not, and can be
// started again. Otherwise the answer depends on whether the scene holds a solved one of that
// name.
bool WanderTrailScene::is_mini_game_solved(const std::string& name) const {
    const auto stored = stored_mini_games_.find(name);
    if (stored != stored_mini_games_.end() && stored->second && stored->second->is_completed()) return true;
    return holds_solved_mini_game(*this, name);
}

// Does nothing while another mini-game is current or if this one is solved; the object passed in
// is then not used.
void WanderTrailScene::start_mini_game(const ObjectPtr& made, const std::string& name) {
    if (current_mini_game_ || is_mini_game_solved(name)) return;
    current_mini_game_name_.clear();
    ObjectPtr object = made;
    // A stored mini-game takes the place of the newly made one, so play resumes on the old object.
    // It leaves the map here and update_mini_game puts it back when it ends.
    const auto stored = stored_mini_games_.find(name);
    if (stored != stored_mini_games_.end()) {
        object = stored->second;
        stored_mini_games_.erase(stored);
    }
    if (const auto mini_game = boost::dynamic_pointer_cast<BaseMiniGameSceneObject>(object)) {
        current_mini_game_ = mini_game;
        // The name asked for is kept apart from the object's own name, because it is the key under
        // which the mini-game is stored later and looked up on the next start.
        current_mini_game_name_ = name;
        // One left earlier is played again.
        mini_game->set_leave(false);
    }
    // An object that is not a mini-game is still added as an ordinary scene object, with no
    // current mini-game set.
    if (object) add_object(object);
}

void WanderTrailScene::update_mini_game() {
    // This copy keeps the mini-game alive to the end of the function, past remove_object and the
    // reset of the member.
    const MiniGamePtr game = current_mini_game_;
    if (!game) return;
    const std::string block = mini_game_block_name(game->name());
    if (!game->is_leaving()) {
        // The skip block is entered once, when the board is ready and has a positive skip time;
        // block_entered stops it from being entered again every frame.
        if (game->is_ready() && game->time_to_skip() > 0 && !skipable_blocks_.block_entered(block))
            skipable_blocks_.enter_skipable_block(block, game->time_to_skip());
        return;
    }
    // A completed mini-game that names both a type and a name for a follow-up gets it created
    // here. This code can run on many frames while the transition lasts, and the test on
    // next_mini_game_ keeps it from making a second one.
    if (game->is_completed() && !next_mini_game_ && !game->attached_mini_game_type().empty() &&
        !game->attached_mini_game_name().empty()) {
        const auto follow_up = boost::dynamic_pointer_cast<BaseMiniGameSceneObject>(
            create_mini_game(game->attached_mini_game_type(), game->attached_mini_game_name()));
        if (follow_up) {
            next_mini_game_ = follow_up;
            add_object(follow_up);
        }
    }
    // The ending waits for the transition. Everything below runs once, since it finishes by
    // clearing current_mini_game_.
    if (game->has_transition()) return;
    // Being solved closes the block, while leaving early only leaves it. current_mini_game_ is
    // still set while these actions are dispatched, so a direct call to start_mini_game from them
    // returns at once.
    if (game->is_completed()) {
        dispatch_custom_actions(game->on_complete_actions(), *this);
        skipable_blocks_.close_skipable_block(block);
    } else {
        dispatch_custom_actions(game->on_leave_actions(), *this);
        skipable_blocks_.leave_skipable_block(block);
    }
    // A solved one is kept too, so that its opener does not start a fresh board.
    stored_mini_games_[current_mini_game_name_] = game;
    remove_object(game.get());
    current_mini_game_.reset();
}

}  // namespace quill::wander_trail

// The adventure game: its members, game objects, scenario and saved record.
#include "adventure/core/wander_trail_game.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/scene_preloader.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/base_change_scene_renderable.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/tasks_game_object.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/xml/document.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/log/log_channel.h"
#include "quill/wired_slot.h"

// Keeps the adventure's lasting state, moves it to and from the saved record, and ties the game to
// its session's action dispatcher. A scenario document read through the stored path decides which
// scenes exist, so both a new game and a restored one load it before they touch scenes. The
// virtual create functions supply the scenario, the game objects and the transitions, and a null
// answer from them means "none". Work from other threads enters through one locked queue and runs
// later on the main thread, which is also how control layers are shown again after a scene change.
QUILL_REGISTER_FACTORY(quill::wander_trail::WanderTrailGame)

namespace quill::wander_trail {

namespace {

// Written first in each record. load() compares it to decide which fields the stream holds, so a
// field added to save() needs a higher number here and a matching test there.
constexpr std::int32_t kGameRecordVersion = 3;

// The first object of the game of class T.
template <class T>
boost::shared_ptr<T> first_game_object_of(const std::vector<kestrel_game::logic::BaseGame::ObjectPtr>& objects) {
    for (const auto& object : objects)
        if (auto found = boost::dynamic_pointer_cast<T>(object)) return found;
    return nullptr;
}

}  // namespace

// The function-local static is built on the first call, so static initialisers in other source
// files can use it whatever order they run in. All games share the one instance.
WanderTrailGameViews& wander_trail_game_views() {
    static WanderTrailGameViews views;
    return views;
}

namespace {

// The snapshot is the game screen's while it lives, no slot of the wiring.
const WiredSlot show_scene_slot("wander_trail_game_views().show_scene", "wire_adventure",
                                [] { return static_cast<bool>(wander_trail_game_views().show_scene); });

}  // namespace

// The callback holds a bare `this`. resource_cache_ is declared after the maps of preparations and
// kept scenes, so it is destroyed before them.
WanderTrailGame::WanderTrailGame()
    : resource_cache_([this](const std::string& name) { return free_scene_resources(name); }, 1.0f,
                      min_free_memory_size()) {}

// Members are destroyed in reverse order of declaration, which would let the kept, current and
// next scenes go before pending_preparations_. Clearing the map here turns that order round.
WanderTrailGame::~WanderTrailGame() {
    // The preloaders go before the scenes: a worker still loading is stopped and handed off with
    // the resources it loads, never waited for.
    pending_preparations_.clear();
}

// ---- the record

io::OStream& WanderTrailGame::save(io::OStream& out) const {
    // The fields carry no names in the stream: load() must read them in exactly this order and
    // with matching types.
    out.write_int(kGameRecordVersion);
    BaseGame::save(out);
    io::write_item(out, rules_);
    out.write_std_string(scenario_path_);
    out.write_string_set(global_marks_);
    out.write_int(current_scene_index_);
    io::write_item(out, stored_actions_);
    // The count goes ahead of the entries because load() has no other way to know where the kept
    // scenes end and the current scene begins.
    out.write_int(static_cast<std::int32_t>(kept_scenes_.size()));
    for (const auto& [name, kept] : kept_scenes_) {
        out.write_std_string(name);
        io::write_item(out, kept.scene);
        out.write_bool(kept.visited);
    }
    io::write_item(out, current_scene_);
    io::write_item(out, next_scene_);
    out.write_int(play_time_);
    out.write_bool(scenario_complete_pending_);
    return out;
}

io::IStream& WanderTrailGame::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseGame::load(in);
    if (version > 2) io::read_item(in, rules_);
    in.read_string(scenario_path_);
    global_marks_.clear();
    in.read_string_set(global_marks_);
    // The scenario must be there before the kept scenes are read, since scenario_lists() answers
    // false for every name without one and all of them would be dropped.
    if (!scenario_path_.empty()) load_scenario();
    in.read_int(current_scene_index_);
    if (version > 1) {
        stored_actions_.clear();
        io::read_item(in, stored_actions_);
    }
    kept_scenes_.clear();
    std::int32_t kept_count = 0;
    in.read_count(kept_count, false);
    // The stream's state is tested on each pass, so a record cut short ends the loop instead of
    // running through the whole stored count.
    for (std::int32_t i = 0; i < kept_count && in.good(); ++i) {
        std::string name;
        in.read_string(name);
        // Only the scenario's names make a level document's path.
        const bool listed = scenario_lists(name);
        if (listed) register_scene_manager(name);
        KeptScene kept;
        // Read even for a name that is not listed: the scene and its flag must be consumed before
        // the entry can be dropped, or the next entry would start in the middle of this one.
        io::read_item(in, kept.scene);
        kept.visited = true;
        if (version > 0) in.read_bool(kept.visited);
        if (!listed || !kept.scene) {
            log_warning().open() << "saved game: kept scene '" << name << "' is not in the scenario; dropped";
            continue;
        }
        if (const auto& resources = kept.scene->resources(); resources && !resources->loader())
            resources->prepare_load(kept.scene->name());
        kept_scenes_[name] = kept;
    }
    // The index comes from the record and may not fit the scenario as it is now. With five scenes,
    // 0 to 4 pass, while -1 and 5 skip the lookup.
    if (scenario_ && current_scene_index_ >= 0 && current_scene_index_ < scenario_->scene_count())
        register_scene_manager(scenario_->scene_name(current_scene_index_));
    io::read_item(in, current_scene_);
    io::read_item(in, next_scene_);
    in.read_seconds(play_time_, "play time");
    in.read_bool(scenario_complete_pending_);
    resource_cache_.reset();
    // Preloaders start only after a complete read, when the current scene they depend on is in
    // place.
    if (in.good()) prepare_next_scenes_resources();
    return in;
}

// ---- setting up

bool WanderTrailGame::set_scenario(const std::string& path) {
    // Stored before the load because load_scenario() takes the path from this member, not from an
    // argument.
    scenario_path_ = path;
    if (!load_scenario()) {
        scenario_path_.clear();
        return false;
    }
    create_game_objects();
    return true;
}

bool WanderTrailGame::load_scenario() {
    kestrel::xml::Document document;
    // The qualifier is needed: inside the class, plain scenario_path() would find the member that
    // returns the stored node path, not the free function that gives the document's file.
    if (!document.load(wander_trail::scenario_path())) return false;
    // A stored path "root/story" looks up "root/story/scenes".
    const kestrel::xml::NodePtr scenes = kestrel::xml::find_node(document.roots, scenario_path_ + "/scenes");
    if (!scenes) return false;
    // The two returns above leave the earlier scenario in place; from here on it is replaced, even
    // when reading the scenes then fails.
    scenario_ = create_scenario();
    return scenario_ && scenario_->read_scenes(*scenes);
}

bool WanderTrailGame::start_scene(std::int32_t index) {
    ScenePtr scene = scenario_ ? scenario_->create_scene(index) : nullptr;
    if (!scene) return false;
    // Next scene and index change together and only once the scene exists, so a failed start
    // leaves both as they were. The current scene is not touched.
    next_scene_ = scene;
    current_scene_index_ = index;
    return true;
}

bool WanderTrailGame::scenario_lists(const std::string& name) const {
    return scenario_ && scenario_->index_of(name) >= 0;
}

void WanderTrailGame::register_scene_manager(const std::string& name) const { register_level_manager(name); }

// ---- game objects

void WanderTrailGame::create_game_objects() {
    // A derived game leaves an object out by returning null from its create function.
    for (ObjectPtr object : {create_inventory_object(), create_hint_object(), create_tasks_object()})
        if (object) add_object(object);
    add_object(boost::make_shared<ZoomedContentFactory>());
}

void WanderTrailGame::remove_game_objects() {
    // The objects are collected first, so the list is not changed while it is searched, and these
    // shared pointers keep each one alive during its removal.
    const std::vector<ObjectPtr> found = {
        first_game_object_of<InventoryGameObject>(objects()), first_game_object_of<HintGameObject>(objects()),
        first_game_object_of<TasksGameObject>(objects()), first_game_object_of<ZoomedContentFactory>(objects())};
    for (const ObjectPtr& object : found)
        if (object) remove_object(object.get());
}

WanderTrailGame::ObjectPtr WanderTrailGame::create_inventory_object() {
    return boost::make_shared<InventoryGameObject>();
}

WanderTrailGame::ObjectPtr WanderTrailGame::create_hint_object() { return boost::make_shared<HintGameObject>(); }

WanderTrailGame::ObjectPtr WanderTrailGame::create_tasks_object() { return nullptr; }

boost::shared_ptr<WanderTrailGameScenario> WanderTrailGame::create_scenario() {
    return boost::make_shared<WanderTrailGameScenario>();
}

WanderTrailGame::ChangeRenderablePtr WanderTrailGame::create_change_scene_renderable(const ScenePtr& /*current*/,
                                                                                     const ScenePtr& /*next*/,
                                                                                     std::int32_t& /*layer*/,
                                                                                     std::int32_t& /*order*/) {
    return nullptr;
}

WanderTrailGame::ChangeRenderablePtr WanderTrailGame::create_show_scene_renderable(const ScenePtr& /*current*/,
                                                                                   const ScenePtr& /*next*/) {
    // The test matters because calling an empty std::function throws; without the wiring the scene
    // simply appears with no transition.
    const WanderTrailGameViews& views = wander_trail_game_views();
    return views.show_scene ? views.show_scene(*this) : nullptr;
}

// ---- kept actions

void WanderTrailGame::store_scene_action(const kestrel_game::logic::Action& action) {
    const auto found = action.params().find("scene_name");
    if (found == action.params().end() || found->second.empty()) return;
    stored_actions_[found->second].push_back(action);
}

void WanderTrailGame::store_scene_action(const std::string& scene_name, const kestrel_game::logic::Action& action) {
    if (scene_name.empty()) return;
    stored_actions_[scene_name].push_back(action);
}

kestrel_game::logic::ActionList WanderTrailGame::take_scene_actions(const std::string& scene_name) {
    kestrel_game::logic::ActionList taken;
    const auto found = stored_actions_.find(scene_name);
    if (found == stored_actions_.end()) return taken;
    // Swapping empties the entry before it is erased, so a second take gets nothing. An action
    // stored for the same scene while the caller works through the taken list opens a new entry
    // and waits for the next take.
    taken.swap(found->second);
    stored_actions_.erase(found);
    return taken;
}

float WanderTrailGame::skip_time_factor() const { return rules_ ? rules_->time_factor() : 1.0f; }

bool WanderTrailGame::is_changing_scene() const { return change_renderable_ || show_renderable_; }

// ---- the main thread's queue

void WanderTrailGame::post_to_main_thread(std::function<void()> work) {
    std::lock_guard<std::mutex> guard(posted_lock_);
    posted_.push_back(std::move(work));
}

void WanderTrailGame::post_scene_change_end() {
    // The session is tested when the work runs, not when it is posted, since the game may be
    // detached in between. The captured `this` stays valid because the queue belongs to the game.
    post_to_main_thread([this] {
        if (session()) send_layers(true);
    });
}

void WanderTrailGame::run_posted_work() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> guard(posted_lock_);
        // The lock covers only the swap. A step that posts more work would otherwise lock the same
        // non-recursive mutex twice; as it is, its work lands in the emptied queue and runs at the
        // next call.
        work.swap(posted_);
    }
    for (const std::function<void()>& step : work) step();
}

void WanderTrailGame::send_layers(bool shown) {
    kestrel_game::logic::ActionDispatcher& dispatcher = action_dispatcher();
    namespace names = kestrel_game::logic::action_names;
    // The two values are always opposite: shown sends show 1 and freeze 0 to each layer, hidden
    // sends show 0 and freeze 1.
    for (std::int32_t layer = 0; layer < 3; ++layer) {
        dispatcher.dispatch(kestrel_game::logic::ControlLayerAction(names::show_control_layer, layer, shown ? 1 : 0));
        dispatcher.dispatch(kestrel_game::logic::ControlLayerAction(names::freeze_control_layer, layer, shown ? 0 : 1));
    }
}

// ---- attachment

void WanderTrailGame::on_session_attached() {
    BaseGame::on_session_attached();
    namespace names = kestrel_game::logic::action_names;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&action_dispatcher());
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_action(message); };
    for (const kestrel_game::logic::ActionId* id :
         {&names::scene_complete, &names::restart_current_scene, &names::custom_action})
        connections_->connect(*id, handler);
    // Sent after the handlers are connected. A game that has no scene yet announces nothing.
    if (current_scene_)
        action_dispatcher().dispatch(kestrel_game::logic::ObjectAction(names::attach_scene, current_scene_));
}

void WanderTrailGame::on_session_detached() {
    BaseGame::on_session_detached();
    // A scene start still holding the layers hidden gives them back with the game.
    if (is_scene_loading()) end_scene_start();
    if (current_scene_ && session())
        action_dispatcher().dispatch(
            kestrel_game::logic::ObjectAction(kestrel_game::logic::action_names::detach_scene, current_scene_));
    // Dropped last, so the game's own handlers are still connected while the actions above are
    // dispatched.
    connections_.reset();
}

}  // namespace quill::wander_trail

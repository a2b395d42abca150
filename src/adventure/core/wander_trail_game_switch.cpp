// Moving from one scene to the next: the update, the request, the switch with its renderables,
// the start of a scene, the preparation of the scenes that can follow, the release of resources
// and the end of the game.
#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_preloader.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/ambient_sounds_manager.h"
#include "adventure/objects/base_change_scene_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/sounds_scene_object.h"
#include "framework/app/brio_app_base.h"
#include "framework/host/image_host.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/window/message_box.h"
#include "platform/window/message_pump.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

// Carries the game from scene to scene over several updates. A request picks or builds the next
// scene and may show a change renderable; once that is done, on_update lets begin_switch start the
// scene, either plainly or under a show renderable with the layers hidden. The start replaces the
// old scene, queues the new one's action lists, prepares the scenes reachable from it and saves
// the game. Prepared scenes move from pending_preparations_ to kept_scenes_, which also remembers
// visits. A null renderable counts as done, so a change without one does not wait.
bool renderable_done(const WanderTrailGame::ChangeRenderablePtr& renderable) {
    return !renderable || renderable->is_finished() || renderable->is_removed();
}

// Takes the pointer by reference so that the caller's own member is emptied as well; a null one is
// left alone.
void remove_renderable(WanderTrailGame::ChangeRenderablePtr& renderable) {
    if (!renderable) return;
    renderable->remove();
    renderable.reset();
}

// The action "execute" of a stored list, for the scene's next step.
Action execute_list_action(const std::string& list_name) {
    Action action("execute");
    action.set_param("name", list_name);
    return action;
}

}  // namespace

// The order matters: finished preparations are stored before a switch can begin, and the end of
// the game comes last because end_game detaches the game from its session.
void WanderTrailGame::on_update(float seconds) {
    // A scene start that hid the layers ends one update later, so a frame is drawn in between with
    // the start's picture over black, as the show renderable has it while the start runs.
    if (is_scene_loading()) end_scene_start();
    play_time_ += seconds;
    ScenePreloader::collect_handed_off_workers();
    if (show_renderable_ && renderable_done(show_renderable_)) remove_renderable(show_renderable_);
    // The iterator steps forward only past tasks that are not ready, since erase already returns
    // the next entry. A task that yields no scene is dropped. Storing by name keeps the visited
    // flag of an entry that already exists.
    for (auto entry = pending_preparations_.begin(); entry != pending_preparations_.end();) {
        if (!entry->second->is_ready()) {
            ++entry;
            continue;
        }
        ScenePtr scene = entry->second->take_scene();
        entry = pending_preparations_.erase(entry);
        if (!scene) continue;
        KeptScene& kept = kept_scenes_[scene->name()];
        kept.scene = scene;
    }
    resource_cache_.update(seconds);
    for (auto ambients = leaving_ambients_.begin(); ambients != leaving_ambients_.end();) {
        (*ambients)->update(seconds);
        ambients = (*ambients)->empty() ? leaving_ambients_.erase(ambients) : ambients + 1;
    }
    if (next_scene_ && !is_scene_loading() && renderable_done(change_renderable_)) begin_switch();
    // start_next_scene clears this renderable only when there was an old scene; the one shown
    // before a first scene is cleared here.
    if (change_renderable_ && renderable_done(change_renderable_)) remove_renderable(change_renderable_);
    run_posted_work();
    // The survey goes first and returns at once, because the game is detached by then and a
    // completion pending in the same update must not end it twice.
    if (survey_pending_) {
        survey_pending_ = false;
        end_game(true);
        return;
    }
    if (scenario_complete_pending_) {
        scenario_complete_pending_ = false;
        end_game(false);
    }
}

void WanderTrailGame::begin_switch() {
    action_dispatcher().dispatch(
        kestrel_game::logic::SetCursorAction(kestrel_game::logic::shared_names::normal_cursor));
    remove_renderable(show_renderable_);
    // free_scene_resources raises this flag, so the application is asked to release textures at
    // the next switch, and only if some scene gave up its resources since the last one.
    if (resources_freed_) {
        resources_freed_ = false;
        if (auto* app = dynamic_cast<Brio::BrioAppBase*>(Brio::ImageHost::GetProcessHost())) app->ReleaseTextures();
    }
    const boost::shared_ptr<SceneResourcesObject> resources = next_scene_->resources();
    // The show renderable needs two different scenes and loaded resources. A first scene, a
    // restart under the same name or a scene still loading starts plainly.
    if (!current_scene_ || current_scene_->name() == next_scene_->name() || !resources || !resources->is_complete()) {
        start_next_scene();
        return;
    }
    show_renderable_ = create_show_scene_renderable(current_scene_, next_scene_);
    if (show_renderable_)
        action_dispatcher().dispatch(kestrel_game::logic::AddRenderableAction(show_renderable_, 2, 3));
    change_scene_effect_.clear();
    if (!start_scene_in_background()) {
        start_next_scene();
        return;
    }
    // The start runs here, on the main thread, with the control layers hidden and frozen until
    // the next update ends it: the scene, the dispatcher and the documents are never shared with a
    // worker. Meanwhile no switch begins.
    send_layers(false);
    // The flag keeps on_update from beginning another switch, and its next call uses it to see
    // that the layers must come back.
    set_scene_loading(true);
    start_next_scene();
}

// The flag is cleared even without a session; only the layers' return depends on one.
void WanderTrailGame::end_scene_start() {
    set_scene_loading(false);
    if (session()) send_layers(true);
}

void WanderTrailGame::start_next_scene() {
    std::string old_name;
    if (current_scene_) {
        remove_renderable(change_renderable_);
        ScenePtr old_scene = current_scene_;
        old_name = old_scene->name();
        // Set before the old scene is removed and its detach message sent, so whoever asks for the
        // current scene during those calls gets the new one. old_scene keeps the old one alive
        // until they are done.
        current_scene_ = next_scene_;
        // The old scene's sounds fade out under the game while the next one starts.
        if (SoundsSceneObject* sounds = old_scene->sounds())
            if (boost::shared_ptr<AmbientSoundsManager> ambients = sounds->take_ambients()) {
                ambients->fade_out(scene_change_time());
                leaving_ambients_.push_back(ambients);
            }
        remove_object(old_scene.get());
        action_dispatcher().dispatch(kestrel_game::logic::ObjectAction(names::detach_scene, old_scene));
    }
    // Drops the locks taken for the old scene and its neighbours; prepare_next_scenes_resources
    // below locks the new set.
    resource_cache_.unlock_all();
    current_scene_ = next_scene_;
    next_scene_.reset();
    if (!current_scene_) return;
    // This copy keeps the scene, and the name reference taken from it, alive through the calls
    // below even if one of them changes current_scene_.
    const ScenePtr scene = current_scene_;
    const std::string& name = scene->name();
    register_scene_manager(name);
    add_object(scene);
    auto kept = kept_scenes_.find(name);
    // A new entry starts as not visited. The first start therefore queues "on_start" and then
    // "on_visit", while a return to a kept scene queues only "on_visit".
    if (kept == kept_scenes_.end()) kept = kept_scenes_.emplace(name, KeptScene{scene, false}).first;
    kept->second.scene = scene;
    kestrel_game::logic::ActionList stored = take_scene_actions(name);
    if (!stored.empty()) {
        for (Action& action : stored) {
            // Starts at 0, so an action without a delay is handled like one with an explicit 0:
            // both are given "-1" before the list is dispatched. Other delays stay as stored.
            float delay = 0;
            action.get_float_parameter("action_delay", delay);
            if (delay == 0) action.set_param("action_delay", "-1");
        }
        dispatch_custom_actions(stored, *scene);
    }
    if (!kept->second.visited) {
        kept->second.visited = true;
        scene->add_delayed_action(execute_list_action("on_start"), 0);
    }
    scene->add_delayed_action(execute_list_action("on_visit"), 0);
    // Done after the last use of the entry, since erasing makes "kept" invalid. The scene itself
    // lives on as the current one, and the next request for it builds a new scene whose "on_start"
    // runs again.
    if (scene->visit_once()) kept_scenes_.erase(name);
    action_dispatcher().dispatch(kestrel_game::logic::ObjectAction(names::attach_scene, scene));
    // The old scene's property manager goes only when that scene is no longer kept, as after
    // visit_once or remove_from_visited. A kept scene may be returned to and still needs it, and
    // equal names mean the manager is in use by the new scene.
    if (!old_name.empty() && old_name != name && kestrel::property_managers() && kept_scenes_.count(old_name) == 0)
        kestrel::property_managers()->erase(old_name);
    prepare_next_scenes_resources();
    // Saved last, when the new scene is already current and its action lists are queued.
    save_through_session();
}

// Does nothing for a session of another type or one without a player.
void WanderTrailGame::save_through_session() {
    auto* session = dynamic_cast<WanderTrailGameSession*>(this->session());
    if (!session || !session->user()) return;
    session->save_game(session->game(), session->user());
}

// Chooses the next scene and leaves the switch to on_update. An empty name, an unknown scene or a
// failed creation returns before the effect, the index and the renderable are changed.
void WanderTrailGame::request_scene_change(const std::string& name, const std::string& effect, bool start_new) {
    if (name.empty() || !scenario_) return;
    std::int32_t index = scenario_->index_of(name);
    // In design mode an unknown scene can be added to the scenario on the spot. A refusal, or an
    // add_scene that fails, leaves the index at -1 and the request ends below.
    if (index < 0 && is_design_mode()) {
        const int answer = platform::window::message_box(
            nullptr,
            "\xc4\xee\xe1\xe0\xe2\xe8\xf2\xfc \xef\xe0\xf0\xe0\xec\xe5\xf2\xf0\xfb \xe2 "
            "\xf1\xf6\xe5\xed\xe0\xf0\xe8\xe9 \xe4\xeb\xff \xf1\xf6\xe5\xed\xfb " +
                name + "?",
            "\xc4\xee\xe1\xe0\xe2\xe8\xf2\xfc \xef\xe0\xf0\xe0\xec\xe5\xf2\xf0\xfb \xf1\xf6\xe5\xed\xfb \xe2 "
            "\xf1\xf6\xe5\xed\xe0\xf0\xe8\xe9",
            platform::window::box_style::YesNo | platform::window::box_style::IconQuestion);
        if (answer == platform::window::box_answer::Yes) index = scenario_->add_scene(name);
    }
    if (index < 0) return;
    // Sources in order: a new scene when start_new asks for it, then the kept scene, then one
    // being prepared, and otherwise a new one. A preparation that yields nothing also falls back
    // to creation.
    if (start_new) {
        kept_scenes_.erase(name);
        next_scene_ = scenario_->create_scene(index);
    } else if (const auto kept = kept_scenes_.find(name); kept != kept_scenes_.end() && kept->second.scene) {
        next_scene_ = kept->second.scene;
    } else if (const auto pending = pending_preparations_.find(name); pending != pending_preparations_.end()) {
        next_scene_ = pending->second->take_scene();
        pending_preparations_.erase(pending);
        if (!next_scene_) next_scene_ = scenario_->create_scene(index);
    } else {
        next_scene_ = scenario_->create_scene(index);
    }
    if (!next_scene_) return;
    change_scene_effect_ = effect;
    current_scene_index_ = index;
    // Still finds a task when the scene came from kept_scenes_ or was made anew. If the task was
    // loading this very scene there is nothing to move; if it holds another object of the same
    // name, as after start_new, its resources are handed over so that the loading is not wasted.
    if (const auto pending = pending_preparations_.find(name); pending != pending_preparations_.end()) {
        const ScenePtr prepared = pending->second->take_scene();
        pending_preparations_.erase(pending);
        if (prepared && prepared != next_scene_) swap_resources(*prepared, *next_scene_);
    }
    // Starting values that the call may replace; the renderable is then added at whatever layer
    // and order come back.
    std::int32_t layer = 2, order = 0;
    change_renderable_ = create_change_scene_renderable(current_scene_, next_scene_, layer, order);
    if (change_renderable_)
        action_dispatcher().dispatch(kestrel_game::logic::AddRenderableAction(change_renderable_, layer, order));
}

// Both objects are taken out before either is put in, so no scene holds two at once, and the local
// pointers keep them alive in between. If one scene has none, the other's simply moves across.
void WanderTrailGame::swap_resources(WanderTrailScene& first, WanderTrailScene& second) {
    const boost::shared_ptr<SceneResourcesObject> first_resources = first.resources();
    const boost::shared_ptr<SceneResourcesObject> second_resources = second.resources();
    if (first_resources) first.remove_object(first_resources.get());
    if (second_resources) second.remove_object(second_resources.get());
    if (first_resources) second.insert_object(first_resources, 0);
    if (second_resources) first.insert_object(second_resources, 0);
}

// Gathers targets from two places: "change_scene" nodes in the level's properties and the scene's
// exits. The set merges a target named by both. Without a property manager the result is empty and
// the exits are not asked.
std::set<std::string> WanderTrailGame::next_scene_names(const WanderTrailScene& scene) const {
    std::set<std::string> result;
    kestrel::KestrelPropertyManager* manager = kestrel::property_managers() ? kestrel::manager(scene.name()) : nullptr;
    if (!manager) return result;
    static const std::string kChangeScene = "change_scene";
    for (const auto& [path, node] : manager->nodes()) {
        // Compares the last 12 characters of the path: "root/change_scene" has 17, so the
        // comparison starts at position 5. The size test comes first because the unsigned
        // subtraction would wrap for a shorter path.
        if (path.size() < kChangeScene.size() ||
            path.compare(path.size() - kChangeScene.size(), kChangeScene.size(), kChangeScene) != 0)
            continue;
        if (const properties::Property* target = node->own_property("name"); target && !target->value().empty())
            result.insert(target->value());
    }
    std::vector<std::string> exits;
    // The exits' holder reads its node at the scene's attach; a scene not yet attached has none.
    SceneExitRectsHolder& exit_rects = const_cast<WanderTrailScene&>(scene).exit_rects();
    exit_rects.exit_names(exits);
    for (const std::string& exit : exits) {
        const std::string target = exit_rects.exit_to_scene(exit);
        if (!target.empty()) result.insert(target);
    }
    return result;
}

void WanderTrailGame::prepare_next_scenes_resources() {
    ProfileScope profile("WanderTrailGame::prepare_next_scenes_resources()");
    if (!current_scene_) return;
    resource_cache_.lock(current_scene_->name());
    // The window's tick, which a scenario steps: the least recently used scene is the same at every pace.
    resource_cache_.touch(current_scene_->name(), static_cast<int>(platform::window::tick_count()));
    for (const std::string& name : next_scene_names(*current_scene_)) {
        if (name.empty()) continue;
        // Locked before the checks below, so a neighbour that is already loaded or still being
        // prepared is locked too, not only one that gets a new task.
        resource_cache_.lock(name);
        if (pending_preparations_.count(name)) continue;
        boost::shared_ptr<ScenePreloader> task;
        // A kept scene needs a task only when its resources are not complete, and then the same
        // object is loaded. A scene not kept is created from its index, and a name the scenario
        // does not know gets no task.
        if (const auto kept = kept_scenes_.find(name); kept != kept_scenes_.end()) {
            const ScenePtr& scene = kept->second.scene;
            if (scene && scene->resources() && !scene->resources()->is_complete()) {
                task = boost::make_shared<ScenePreloader>();
                task->start_load(scene);
            }
        } else if (scenario_ && scenario_->index_of(name) >= 0) {
            task = boost::make_shared<ScenePreloader>();
            task->start_create(scenario_, scenario_->index_of(name));
        }
        if (task) pending_preparations_[name] = task;
    }
}

// True means that nothing is left to release, which includes a scene not kept or without
// resources. False means that its resources are not complete yet, so they are left alone and the
// caller can try again later.
bool WanderTrailGame::free_scene_resources(const std::string& name) {
    ProfileScope profile("WanderTrailGame::free_scene_resources");
    const auto kept = kept_scenes_.find(name);
    if (kept == kept_scenes_.end() || !kept->second.scene) return true;
    const boost::shared_ptr<SceneResourcesObject> resources = kept->second.scene->resources();
    if (!resources) return true;
    if (!resources->is_complete()) return false;
    resources->release_all();
    resources_freed_ = true;
    return true;
}

// Both endings detach the scene and the game and delete the saved game. A survey sends its message
// before the detach, while a completion sends its own at the end with the play time, the snapshot
// and the game itself.
void WanderTrailGame::end_game(bool survey) {
    kestrel_game::logic::ActionDispatcher& dispatcher = action_dispatcher();
    boost::shared_ptr<Brio::Image> snapshot;
    // Taken before the scene is removed, so that the picture can still show it.
    if (!survey && wander_trail_game_views().snapshot) snapshot = wander_trail_game_views().snapshot();
    if (current_scene_) {
        const ScenePtr scene = current_scene_;
        remove_object(scene.get());
        dispatcher.dispatch(kestrel_game::logic::ObjectAction(names::detach_scene, scene));
        current_scene_.reset();
    }
    if (survey) current_scene_index_ = -1;
    kestrel_game::logic::BaseGameSession* session = this->session();
    auto* adventure_session = dynamic_cast<WanderTrailGameSession*>(session);
    // Fetched before the game is detached, since the saved game is deleted for this player
    // afterwards.
    const boost::shared_ptr<kestrel_game::logic::User> player = session->user();
    if (survey) dispatcher.dispatch(kestrel_game::logic::BaseAction(names::survey));
    // Keeps the game alive through its own release.
    const boost::shared_ptr<kestrel_game::logic::BaseGame> self = session->game();
    session->detach_game();
    if (adventure_session && player) adventure_session->delete_saved_game(player);
    if (!survey) dispatcher.dispatch(kestrel_game::logic::ScenarioCompleteAction(play_time_, snapshot, self));
}

// The index is cleared at once, but the game ends at the close of an update, so the action that
// asked for it does not lose its scene while running.
void WanderTrailGame::request_scenario_complete() {
    current_scene_index_ = -1;
    scenario_complete_pending_ = true;
}

// The scene goes on running as the current one. Only its kept entry goes, so a later request
// builds it anew and it counts as not visited.
void WanderTrailGame::remove_current_from_visited() {
    if (current_scene_) kept_scenes_.erase(current_scene_->name());
}

}  // namespace quill::wander_trail

// The running adventure: the scenario, the scene being played and the one being switched to, the
// scenes kept for a later visit, the game-wide marks, the actions waiting for another scene, the
// game objects beside the scenes, the play time and the difficulty rules; the scene switch with
// its renderables, the background preparation of the scenes that can follow, the release of
// scene resources when memory runs short, and the end of the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_game.h"
#include "game_base/resources/resources_releaser.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class AmbientSoundsManager;

class BaseChangeSceneRenderable;
class GameDifficultRules;
class ScenePreloader;
class WanderTrailGameScenario;
class WanderTrailScene;

// A scene held in memory: prepared, visited or restored; `visited` once its start actions ran.
struct KeptScene {
    boost::shared_ptr<WanderTrailScene> scene;
    bool visited = false;
};

// What the game needs of the screen, which the model folders cannot include: the adventure's
// wiring (`wire_adventure`) sets `show_scene`, the game screen sets `snapshot` while it lives;
// without them the game runs without transitions.
struct WanderTrailGameViews {
    // The renderable that reveals the incoming scene over a snapshot of the screen.
    std::function<boost::shared_ptr<BaseChangeSceneRenderable>(const class WanderTrailGame& game)> show_scene;
    // A picture of the screen as it is now (empty without a display).
    std::function<boost::shared_ptr<Brio::Image>()> snapshot;
};
WanderTrailGameViews& wander_trail_game_views();

// Everything here runs on the main thread: scene preparation threads only load resources
// (ScenePreloader), and a switch whose next scene is loaded starts that scene in the same update
// between the hiding and the showing of the control layers, so the scene list, the dispatcher
// and the property registry are never touched from another thread.
class WanderTrailGame : public kestrel_game::logic::BaseGame {
public:
    using ScenePtr = boost::shared_ptr<WanderTrailScene>;
    using ObjectPtr = kestrel_game::logic::BaseGame::ObjectPtr;
    using ChangeRenderablePtr = boost::shared_ptr<BaseChangeSceneRenderable>;

    WanderTrailGame();
    ~WanderTrailGame() override;

    // Version 3: the base record, the rules, the scenario path, the global marks, the scene
    // index, the stored actions, the kept scenes (name, scene, visited), the current and next
    // scenes, the play time and the scenario-complete flag. Loading rebuilds the scenario from
    // its document after the marks; version 0 keeps scenes as visited, version 1 has no stored
    // actions, version 2 no rules. Kept scenes whose names the scenario does not list are
    // dropped, so a save never names a document outside the levels.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // ---- setting up
    // Stores the path and loads the scenario; on success makes the game objects, else forgets
    // the path. Answers the scenario's result.
    bool set_scenario(const std::string& path);
    // Reads "<path>/scenes" of the scenario document into a new scenario; false when the
    // document or the node is missing.
    bool load_scenario();
    // The scenario's scene of that index becomes the next scene; false when it cannot be made.
    bool start_scene(std::int32_t index);

    // ---- the switch
    // Asks for a switch to the named scene, made in a later update. An unknown name does
    // nothing (design mode offers to add it to the scenario). `start_new` builds the scene anew.
    void request_scene_change(const std::string& name, const std::string& effect, bool start_new);
    // Makes the next scene current: its stored, start and visit actions, the preparation of the
    // scenes that can follow, and the autosave.
    void start_next_scene();
    // Starts preloaders for the scenes the current one leads to.
    void prepare_next_scenes_resources();
    // The release callback of the resource cache: true when the name is not kept or its
    // resources were released; false while they still load.
    bool free_scene_resources(const std::string& name);
    // The scenes a scene leads to: "change_scene" actions of its document and its exits.
    std::set<std::string> next_scene_names(const WanderTrailScene& scene) const;

    // ---- game objects
    virtual void create_game_objects();
    virtual void remove_game_objects();
    virtual ObjectPtr create_inventory_object();
    virtual ObjectPtr create_hint_object();
    virtual ObjectPtr create_tasks_object();
    virtual boost::shared_ptr<WanderTrailGameScenario> create_scenario();
    // The renderable that hides the outgoing scene; may change the layer and order it goes to.
    virtual ChangeRenderablePtr create_change_scene_renderable(const ScenePtr& current, const ScenePtr& next,
                                                               std::int32_t& layer, std::int32_t& order);
    // The renderable that reveals the incoming scene (through the registered views).
    virtual ChangeRenderablePtr create_show_scene_renderable(const ScenePtr& current, const ScenePtr& next);
    // Whether a switch to a loaded scene hides and freezes the control layers around its start.
    virtual bool start_scene_in_background() const { return true; }
    // Seconds over which the outgoing scene's ambient sounds fade.
    virtual float scene_change_time() const { return 1.0f; }

    // ---- kept actions and marks
    // Keeps a copy of the action for the next start of the scene its "scene_name" names; an
    // action without one (or with an empty one) is not kept.
    void store_scene_action(const kestrel_game::logic::Action& action);
    void store_scene_action(const std::string& scene_name, const kestrel_game::logic::Action& action);
    // The kept actions of a scene, emptied as they are taken.
    kestrel_game::logic::ActionList take_scene_actions(const std::string& scene_name);
    const std::map<std::string, kestrel_game::logic::ActionList>& stored_scene_actions() const {
        return stored_actions_;
    }
    void add_global_mark(const std::string& mark) { global_marks_.insert(mark); }
    void remove_global_mark(const std::string& mark) { global_marks_.erase(mark); }
    bool has_global_mark(const std::string& mark) const { return global_marks_.count(mark) != 0; }
    const std::set<std::string>& global_marks() const { return global_marks_; }

    // May be empty: a game without rules counts as the normal level.
    const boost::shared_ptr<GameDifficultRules>& difficult_rules() const { return rules_; }
    void set_difficult_rules(const boost::shared_ptr<GameDifficultRules>& rules) { rules_ = rules; }
    // 2 at the expert level, 1 otherwise and without rules.
    float skip_time_factor() const;

    // ---- state
    const ScenePtr& current_scene() const { return current_scene_; }
    // Sets the scene being played without a switch (tests and tools that build a scene by hand).
    void set_current_scene(const ScenePtr& scene) { current_scene_ = scene; }
    const ScenePtr& next_scene() const { return next_scene_; }
    const std::vector<boost::shared_ptr<AmbientSoundsManager>>& leaving_ambients() const { return leaving_ambients_; }
    const boost::shared_ptr<WanderTrailGameScenario>& scenario() const { return scenario_; }
    const std::string& scenario_path() const { return scenario_path_; }
    std::int32_t current_scene_index() const { return current_scene_index_; }
    float play_time() const { return play_time_; }
    const std::string& change_scene_effect() const { return change_scene_effect_; }
    const std::map<std::string, KeptScene>& kept_scenes() const { return kept_scenes_; }
    const std::map<std::string, boost::shared_ptr<ScenePreloader>>& pending_preparations() const {
        return pending_preparations_;
    }
    kestrel_game::ResourcesReleaser& resource_cache() { return resource_cache_; }
    bool is_scenario_complete_pending() const { return scenario_complete_pending_; }
    // A change or show renderable plays.
    bool is_changing_scene() const;
    // True from the update that starts a loaded scene of another name with the control layers
    // hidden and frozen to the next update, which shows them again; the transitions hold their
    // picture over black meanwhile, and no other switch begins.
    bool is_scene_thread_running() const { return scene_loading_.load(); }
    bool is_scene_loading() const { return scene_loading_.load(); }
    void set_scene_loading(bool loading) { scene_loading_.store(loading); }

    // ---- the game's own actions
    void request_survey() { survey_pending_ = true; }
    void request_scenario_complete();
    // Erases the current scene from the kept scenes, so its next visit builds it anew.
    void remove_current_from_visited();
    // Builds the current scene anew from the scenario, handing it the loaded resources.
    void restart_current_scene(bool edit_state);

    // Any thread: the work runs on the main thread, in the order posted, at the end of the
    // next update. The dispatcher and its handlers belong to the main thread.
    void post_to_main_thread(std::function<void()> work);
    // Shows and unfreezes control layers 0 to 2 through the main thread's next update.
    void post_scene_change_end();

    // Connects "scene_complete", "restart_current_scene" and "custom_action", and announces the
    // current scene.
    void on_session_attached() override;
    void on_session_detached() override;
    void on_update(float seconds) override;

private:
    void handle_action(const kestrel_game::logic::BaseAction& message);
    void run_custom_action(const kestrel_game::logic::Action& action);
    void run_posted_work();
    void begin_switch();
    // Clears the scene-loading flag and shows and unfreezes control layers 0 to 2.
    void end_scene_start();
    void end_game(bool survey);
    void send_layers(bool shown);
    void register_scene_manager(const std::string& name) const;
    bool scenario_lists(const std::string& name) const;
    void swap_resources(WanderTrailScene& first, WanderTrailScene& second);
    // The autosave of a scene start, through the session.
    void save_through_session();
    void run_scene_execute(const std::string& list_name);

    boost::shared_ptr<GameDifficultRules> rules_;
    std::string scenario_path_;
    std::int32_t current_scene_index_ = 0;
    float play_time_ = 0;
    bool scenario_complete_pending_ = false;
    bool survey_pending_ = false;
    std::atomic<bool> scene_loading_{false};
    std::map<std::string, kestrel_game::logic::ActionList> stored_actions_;
    std::set<std::string> global_marks_;
    std::map<std::string, boost::shared_ptr<ScenePreloader>> pending_preparations_;
    std::map<std::string, KeptScene> kept_scenes_;
    kestrel_game::ResourcesReleaser resource_cache_;
    bool resources_freed_ = false;
    ChangeRenderablePtr change_renderable_;
    ChangeRenderablePtr show_renderable_;
    // The ambient sounds of scenes left, fading out; dropped once silent.
    std::vector<boost::shared_ptr<AmbientSoundsManager>> leaving_ambients_;
    ScenePtr current_scene_;
    ScenePtr next_scene_;
    std::string change_scene_effect_;
    boost::shared_ptr<WanderTrailGameScenario> scenario_;
    std::mutex posted_lock_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailGame, "class quill::wander_trail::WanderTrailGame")

// One place of the adventure: its objects, sorted into typed lists, and the machinery they work
// through: delayed and execute-once actions, the running mini-game, the show and hide fades,
// sub-scenes, skipable blocks and the other support objects, and the saved record.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adventure/core/lua_scene_wrapper.h"
#include "adventure/objects/drop_object_manager.h"
#include "adventure/objects/rotate_object_manager.h"
#include "adventure/objects/scene_exit_rects_holder.h"
#include "adventure/objects/show_hide_object_manager.h"
#include "adventure/objects/skipable_blocks_manager.h"
#include "adventure/objects/sub_scenes_manager.h"
#include "adventure/objects/wt_dialog_manager.h"
#include "adventure/objects/zoom_objects_manager.h"
#include "game_base/logic/action.h"
#include "game_base/logic/base_scene.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
class ActionDispatcher;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class BaseMiniGameSceneObject;
class BlinksSceneObject;
class ContainerSceneObject;
class GlobalInventoryItemGameObject;
class ItemsByNameGroupManagerSceneObject;
class KeyHolderSceneObject;
class LuaSoundWrapper;
class LuaScriptSceneObject;
class MaterialSceneObject;
class RenderableSceneObject;
class SceneResourcesObject;
class ScriptSceneObject;
class SoundsSceneObject;
class TakeableSceneObject;
class TrackedRenderables;
class TriggerSceneObject;
class WanderTrailGame;

// An action waiting to be sent: seconds still to wait and a copy of the record.
struct DelayedAction {
    float delay = 0;
    kestrel_game::logic::Action action;

    // A 4-byte version 0, the delay, then the record.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

// Everything here runs on the main thread. Resources, marks, group manager and blinks are each
// one object of the list: a later one of the class replaces the earlier in the member, and
// removing the one in the member files the last remaining one of the class instead.
class WanderTrailScene : public kestrel_game::logic::BaseScene {
public:
    using ObjectPtr = kestrel_game::logic::BaseScene::ObjectPtr;
    using MiniGamePtr = boost::shared_ptr<BaseMiniGameSceneObject>;

    WanderTrailScene();
    explicit WanderTrailScene(const std::string& name);
    ~WanderTrailScene() override;

    // A 4-byte version 12, the base record, then the members in their fixed order; an older
    // version leaves the members it lacks as constructed.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Nothing while the resources object reports resources still loading; then the objects,
    // sub-scene groups, removals, delayed actions, managers and the mini-game bookkeeping. A
    // script error from an object's update or a sent action is logged to "lua_error" and the
    // step goes on.
    void on_update(float seconds) override;
    void on_added_to_game() override;
    void on_removed_from_game() override;
    void on_game_attached() override;
    void on_game_detached() override;
    void on_object_added(const ObjectPtr& object) override;
    void on_object_removed(const ObjectPtr& object) override;
    void on_object_attached(const ObjectPtr& object) override;

    virtual ObjectPtr create_input_handler();
    // The scene's handler of the messages it connects when attached: clicks and takes, a dialog's
    // item, the user-defined list, the developer tools and the scene's own action kinds; every
    // other message and kind is left to the other subscribers.
    virtual void handle_action(const kestrel_game::logic::BaseAction& message);

    // The material objects, deep level ascending (equal levels in order of addition).
    std::int32_t objects_count() const { return static_cast<std::int32_t>(material_objects_.size()); }
    boost::weak_ptr<MaterialSceneObject> object_at(std::int32_t index) const;
    std::int32_t script_objects_count() const { return static_cast<std::int32_t>(script_objects_.size()); }
    boost::weak_ptr<ScriptSceneObject> script_object_at(std::int32_t index) const;

    std::uint32_t order() const { return order_; }
    LuaSceneWrapper& lua_wrapper() { return lua_wrapper_; }
    const LuaSceneWrapper& lua_wrapper() const { return lua_wrapper_; }
    const boost::shared_ptr<BlinksSceneObject>& blinks() const { return blinks_; }
    ZoomObjectsManager& zoom_objects() { return zoom_objects_; }
    WTDialogManager& dialog_manager() { return dialog_manager_; }
    ShowHideObjectManager& visibility_fader() { return visibility_fader_; }
    DropObjectManager& drop_controller() { return drop_controller_; }
    RotateObjectManager& rotation_controller() { return rotation_controller_; }
    SkipableBlocksManager& skipable_blocks() { return skipable_blocks_; }
    SubScenesManager& sub_scenes() { return sub_scenes_; }
    SceneExitRectsHolder& exit_rects() { return exit_rects_; }
    const boost::weak_ptr<KeyHolderSceneObject>& marks() const { return marks_; }
    const boost::shared_ptr<ItemsByNameGroupManagerSceneObject>& group_manager() const { return group_manager_; }
    const boost::shared_ptr<SceneResourcesObject>& resources() const { return resources_; }
    // Orders objects of different scenes (DeepLevelOrder); 0 when made.
    std::int32_t level_number() const { return level_number_; }
    void set_level_number(std::int32_t number) { level_number_ = number; }
    const ObjectPtr& input_handler() const { return input_handler_; }
    const MiniGamePtr& current_mini_game() const { return current_mini_game_; }
    const MiniGamePtr& next_mini_game() const { return next_mini_game_; }
    const std::string& current_mini_game_name() const { return current_mini_game_name_; }
    const std::map<std::string, MiniGamePtr>& stored_mini_games() const { return stored_mini_games_; }
    const std::list<DelayedAction>& delayed_actions() const { return delayed_actions_; }
    const std::set<std::string>& executed_once() const { return executed_once_; }
    const std::list<kestrel_game::logic::Action>& on_hint_actions() const { return on_hint_actions_; }
    const std::shared_ptr<kestrel::KestrelPropertyHolder>& params() const { return params_; }
    bool visit_once() const { return visit_once_; }
    const std::string& current_sub_scene() const { return sub_scenes_.current_sub_scene(); }
    const boost::shared_ptr<GlobalInventoryItemGameObject>& pending_dialog_item() const { return pending_dialog_item_; }

    // The game the scene is attached to, as the adventure game; null otherwise.
    WanderTrailGame* owner_wander_trail_game() const;
    // The resource set of the scene's game; empty outside a running game.
    boost::shared_ptr<kestrel_game::GameResources> game_resources() const;
    // The dispatcher of the session running the scene's game; null outside one.
    kestrel_game::logic::ActionDispatcher* find_action_dispatcher() const;

    // Taken out of the scene at the next frame step.
    void queue_removal(const ObjectPtr& object);
    // Sent by the first frame step whose summed time reaches the delay; 0 or less, the next.
    void add_delayed_action(const kestrel_game::logic::Action& action, float delay);
    // Registers the action's "prop_base" once: false without one and for every later call.
    bool try_execute_once(const kestrel_game::logic::Action& action);
    bool was_run_once(const kestrel_game::logic::Action& action) const;
    // Moves a material object whose deep level changed to its place in the ordered list.
    void reposition_material_object(const RenderableSceneObject* object);
    // Hands an item flying from a dialog to the game's inventory.
    void finish_pending_dialog_item();
    void set_pending_dialog_item(const boost::shared_ptr<GlobalInventoryItemGameObject>& item) {
        pending_dialog_item_ = item;
    }
    // Nothing while a mini-game is current or one of the name was solved. Otherwise the stored
    // mini-game of the name, else `made`, is added to the scene; a mini-game object becomes the
    // current one.
    void start_mini_game(const ObjectPtr& made, const std::string& name);
    // A mini-game of the name was solved here: its stored object is completed, or the scene keeps
    // a solved self-contained one (SolvedMiniGame).
    bool is_mini_game_solved(const std::string& name) const;
    // The design mode's list of the "user_defined" message.
    std::list<kestrel_game::logic::Action>& user_defined_actions() { return user_defined_actions_; }

    // Lookups over the object list, first match in order; empty when none.
    boost::shared_ptr<TakeableSceneObject> find_takeable(const std::string& name) const;
    boost::shared_ptr<LuaScriptSceneObject> find_lua_script(const std::string& name) const;
    boost::shared_ptr<TriggerSceneObject> find_trigger(const std::string& name) const;
    boost::shared_ptr<RenderableSceneObject> find_renderable_object(const std::string& name) const;
    // The first material object of that name.
    boost::shared_ptr<MaterialSceneObject> find_object(const std::string& name) const;
    // Every renderable object in list order; the output is cleared first.
    void collect_renderables(std::vector<boost::shared_ptr<RenderableSceneObject>>& out) const;
    void collect_renderables(std::list<boost::shared_ptr<RenderableSceneObject>>& out) const;
    // A container of the list that is not open holds the item.
    static bool closed_container_holds(const std::vector<boost::shared_ptr<ContainerSceneObject>>& containers,
                                       const std::string& item_name);
    // Where the developer's PSD picture of the scene goes: "psd_scenes/<scene>[_<sub-scene>].psd";
    // empty unless both names are plain file names (is_plain_listing_name).
    std::string psd_file_path() const;
    // The scene's sounds object; null when it has none.
    SoundsSceneObject* sounds() const;
    // A new handle on the scene's sound of the name, kept until the scene ends; every handle is
    // faded out when the scene leaves the game or goes away.
    LuaSoundWrapper* add_sound_handle(const std::string& name);
    const std::vector<std::unique_ptr<LuaSoundWrapper>>& sound_handles() const { return sound_handles_; }
    // The skipable block a mini-game's skip waits in: "mini_game_" + its name.
    static std::string mini_game_block_name(const std::string& mini_game_name);

protected:
    // Makes a mini-game by type; the mini-game factory by default.
    virtual ObjectPtr create_mini_game(const std::string& type, const std::string& name);
    // A developer tool's yes/no question (texts in windows-1251); true for yes.
    virtual bool ask_developer(const std::string& text, const std::string& caption);

private:
    void insert_material_object(const boost::shared_ptr<MaterialSceneObject>& object);
    // Design mode: the document "xml/user_defined.xml" (registered as "user_defined" when no
    // manager has that id) and its list "root/common/user_defined_actions", kept read while
    // attached.
    void read_user_defined_actions();
    void update_objects(float seconds);
    void send_delayed_actions(float seconds);
    void update_mini_game();
    // The scene kinds, by topic.
    void run_scene_action(const kestrel_game::logic::Action& action);
    bool run_object_action(const kestrel_game::logic::Action& action);
    bool run_script_action(const kestrel_game::logic::Action& action);
    bool run_dialog_action(const kestrel_game::logic::Action& action);
    void show_objects(const kestrel_game::logic::Action& action);
    void hide_objects(const kestrel_game::logic::Action& action);
    void call_lua_function(const std::string& name);
    void set_hint(const std::string& key, const std::string& policy);
    // A message opens over a balloon that lets play go on (a hint's, the hint button's) at once:
    // the balloon ends, so it never holds the message back.
    void end_balloon();
    void random_hint(const std::string& base);
    void skip_block(const std::string& name, bool forced);
    // The scene messages.
    void take_item_from_dialog(const std::string& item_name);
    // The pending item flies from the picture of the dialog's page into its place in the panel,
    // which pages and opens to it; false when no dialog shows a picture or no panel is there.
    bool fly_dialog_item();
    void toggle_input_masks();
    void glue_scene_objects(bool trim);
    void make_psd_from_scene();
    void reread_layer_positions();
    // The dialog manager's three functions.
    void on_dialog_started();
    int play_dialog_sound(const std::string& name, bool common);

    std::uint32_t order_ = 0;
    LuaSceneWrapper lua_wrapper_;
    std::vector<boost::weak_ptr<MaterialSceneObject>> material_objects_;
    std::list<ObjectPtr> removal_queue_;
    std::vector<boost::weak_ptr<ScriptSceneObject>> script_objects_;
    std::map<std::string, boost::shared_ptr<LuaScriptSceneObject>> stopped_scripts_;
    boost::shared_ptr<BlinksSceneObject> blinks_;
    ZoomObjectsManager zoom_objects_;
    WTDialogManager dialog_manager_;
    ShowHideObjectManager visibility_fader_;
    DropObjectManager drop_controller_;
    RotateObjectManager rotation_controller_;
    SkipableBlocksManager skipable_blocks_;
    SubScenesManager sub_scenes_;
    MiniGamePtr current_mini_game_;
    MiniGamePtr next_mini_game_;
    std::string current_mini_game_name_;
    std::map<std::string, MiniGamePtr> stored_mini_games_;
    std::list<DelayedAction> delayed_actions_;
    std::set<std::string> executed_once_;
    boost::weak_ptr<KeyHolderSceneObject> marks_;
    boost::shared_ptr<ItemsByNameGroupManagerSceneObject> group_manager_;
    boost::shared_ptr<SceneResourcesObject> resources_;
    std::int32_t level_number_ = 0;
    ObjectPtr input_handler_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> fly_renderables_;
    std::unique_ptr<TrackedRenderables> input_mask_renderables_;
    bool visit_once_ = true;
    std::shared_ptr<kestrel::KestrelPropertyHolder> params_;
    SceneExitRectsHolder exit_rects_;
    boost::shared_ptr<GlobalInventoryItemGameObject> pending_dialog_item_;
    std::list<kestrel_game::logic::Action> on_hint_actions_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> on_hint_holder_;
    std::list<kestrel_game::logic::Action> user_defined_actions_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> user_defined_holder_;
    std::vector<std::unique_ptr<LuaSoundWrapper>> sound_handles_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailScene, "class quill::wander_trail::WanderTrailScene")

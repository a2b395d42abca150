// The adventure game's own messages: the scene's completion, the restart of the current scene and
// the game-level kinds of the scripted actions.
#include <cstdint>
#include <limits>
#include <optional>

#include "adventure/core/extension_library.h"
#include "adventure/core/scene_action_params.h"
#include "adventure/core/wander_trail_game.h"

#include "adventure/core/scene_scripts.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

}  // namespace

// Turns incoming messages into steps of the running game. A completed scene gets its stored
// "on_complete" list as a delayed action, a restart message rebuilds the scene, and a custom
// action goes through a chain of comparisons on its kind, where an unknown kind is ignored.
// Scripted scene changes and the scenario's completion are only requested here; on_update carries
// them out. The casts rest on the message id alone, so the restart id must come with a FlagAction
// and the custom id with an ActionMessage.
void WanderTrailGame::handle_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::scene_complete) {
        if (current_scene_) {
            Action execute("execute");
            execute.set_param("name", "on_complete");
            current_scene_->add_delayed_action(execute, 0);
        }
    } else if (message.id == names::restart_current_scene) {
        // The reload hook may be empty. It runs first so that it has finished before the fresh
        // scene is built.
        if (const auto reload = scene_scripts().reload_level_modules) reload();
        restart_current_scene(static_cast<const kestrel_game::logic::FlagAction&>(message).flag != 0);
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

void WanderTrailGame::run_custom_action(const Action& action) {
    const std::string& kind = action.name();
    std::string text;
    if (kind == "set_global_mark") {
        if (scene_action_text(action, "name", text)) global_marks_.insert(text);
    } else if (kind == "reset_global_mark") {
        for (const std::string& name : scene_action_names(action, "name")) global_marks_.erase(name);
    } else if (kind == "change_scene") {
        // A change without a name is dropped. "effect" and "start_new" are optional: they fall
        // back to "default" and false, and false lets a kept or prepared scene be used again.
        if (!scene_action_filled(action, "name", text)) return;
        std::string effect = "default";
        scene_action_text(action, "effect", effect);
        request_scene_change(text, effect, scene_action_bool(action, "start_new", false));
    } else if (kind == "set_objects_min_deep_level") {
        // The text only proves that the parameter is there; the number is read separately and cut
        // towards zero, so 2.9 gives 2 and -2.9 gives -2.
        if (!scene_action_text(action, "deep_level", text)) return;
        float level = 0;
        action.get_float_parameter("deep_level", level);
        action_dispatcher().dispatch(
            kestrel_game::logic::SubLayerMinPriorityAction(0, 0, static_cast<std::int32_t>(level)));
    } else if (kind == "reset_objects_min_deep_level") {
        // The smallest 32-bit value cuts nothing.
        action_dispatcher().dispatch(
            kestrel_game::logic::SubLayerMinPriorityAction(0, 0, std::numeric_limits<std::int32_t>::min()));
    } else if (kind == "enter_music_mode") {
        if (!scene_action_text(action, "mode", text)) return;
        // A session of another type has no music player, so the action then does nothing. The
        // "this->" is needed because the new variable hides the method of the same name.
        if (auto* session = dynamic_cast<WanderTrailGameSession*>(this->session()))
            session->music_player().set_music_mode(text);
    } else if (kind == "remove_from_visited") {
        remove_current_from_visited();
    } else if (kind == "scenario_complete") {
        request_scenario_complete();
    } else if (kind == "survey") {
        request_survey();
    }
}

// Rebuilds the scene but hands it the resources object of the running one, so what that object has
// loaded goes on being used. Every check that can fail comes before the first change, so a failed
// restart leaves the running scene as it was.
void WanderTrailGame::restart_current_scene(bool edit_state) {
    if (!current_scene_ || !scenario_) return;
    const boost::shared_ptr<SceneResourcesObject> old_resources = current_scene_->resources();
    if (!old_resources) return;
    const ScenePtr fresh = scenario_->create_scene(current_scene_index_);
    if (!fresh) return;
    const boost::shared_ptr<SceneResourcesObject> fresh_resources = fresh->resources();
    if (!fresh_resources) return;
    current_scene_->remove_object(old_resources.get());
    // Dropping the entry also drops its visited flag, so start_next_scene queues "on_start" again
    // for the fresh scene.
    kept_scenes_.erase(current_scene_->name());
    next_scene_ = fresh;
    fresh->remove_object(fresh_resources.get());
    fresh->insert_object(old_resources, 0);
    current_scene_->insert_object(fresh_resources, 0);
    remove_game_objects();
    create_game_objects();
    if (!edit_state) return;
    ExtensionLibrary* library = extensions();
    if (!library || !library->conditions_dialog()) return;
    // The editor offers the facts it can change directly: the fresh scene's marks and the
    // game's global marks.
    std::vector<kestrel_game::mfc_extentions::game_condition_record> records;
    const boost::shared_ptr<KeyHolderSceneObject> marks = fresh->marks().lock();
    if (marks)
        for (const std::string& mark : marks->marks()) records.push_back({true, "marks", mark});
    for (const std::string& mark : global_marks_) records.push_back({true, "global_marks", mark});
    // A false answer from the dialog leaves the marks as they are; the restart itself is already
    // made and stands.
    if (!library->conditions_dialog()->edit_game_conditions(records)) return;
    // The records are copies, so the marks can be changed while looping. A record that comes back
    // as {false, "global_marks", "door"} erases "door", and one still true is inserted again.
    // Scene marks are skipped when the fresh scene has no marks holder.
    for (const auto& record : records) {
        if (record.kind == "marks" && marks) {
            if (record.value) marks->add_mark(record.name);
            else marks->remove_mark(record.name);
        } else if (record.kind == "global_marks") {
            if (record.value) global_marks_.insert(record.name);
            else global_marks_.erase(record.name);
        }
    }
}

}  // namespace quill::wander_trail

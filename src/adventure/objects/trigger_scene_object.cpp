// The trigger: its lists from the scene's document, its test every update and its record.
#include "adventure/objects/trigger_scene_object.h"

#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Waits for a condition block and then runs a list of actions, after which the trigger takes
// itself out of its scene. Attaching builds the document paths from the scene's name and the
// trigger's own, and reads both lists through holders whose updaters fill the members. Each update
// then tests the condition against the scene and, once it holds, dispatches the actions. Detaching
// drops the lists and holders but keeps the name, from which the next attachment can read them
// again.
QUILL_REGISTER_FACTORY(quill::wander_trail::TriggerSceneObject)

namespace quill::wander_trail {

TriggerSceneObject::TriggerSceneObject() : condition_("condition") {}

TriggerSceneObject::TriggerSceneObject(const std::string& name) : name_(name), condition_("condition") {}

TriggerSceneObject::~TriggerSceneObject() = default;

io::OStream& TriggerSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    return out;
}

io::IStream& TriggerSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // The name must be in place before the trigger is attached, because both document paths are
    // built from it.
    in.read_string(name_);
    return in;
}

void TriggerSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    // Without a scene there is no document to read; the holders stay null, and on_update then does
    // nothing.
    if (!scene()) return;
    // The scene's name does double duty: it picks the property manager and goes into the triggers
    // path. A scene "attic" and a trigger "door" lead to the attic's triggers path followed by
    // "/door/actions" and "/door/conditions".
    const std::string manager_id = scene()->name();
    const std::string base = scene_triggers_path(manager_id) + "/" + name_;
    const std::string actions_path = base + "/actions";
    actions_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(actions_path, manager_id);
    actions_holder_->get_string("actions", "",
                                properties::make_property_value_updater<std::string>(
                                    [this, actions_path, manager_id](const std::string& value) {
                                        read_actions(value, actions_path, manager_id, actions_);
                                    }));
    const std::string conditions_path = base + "/conditions";
    conditions_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(conditions_path, manager_id);
    conditions_holder_->get_string("conditions", "",
                                   properties::make_property_value_updater<std::string>(
                                       [this, conditions_path, manager_id](const std::string& value) {
                                           // Built afresh for each value, so no parameter of the
                                           // previous block is left over. The raw text is stored
                                           // along with its base path and manager id, and is
                                           // evaluated in on_update.
                                           condition_ = kestrel_game::logic::Action("condition");
                                           condition_.set_param("conditions", value);
                                           condition_.set_param("conditions_prop_base", conditions_path);
                                           condition_.set_param("property_manager_id", manager_id);
                                       }));
}

void TriggerSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // The condition record itself stays as it was; it is the reset conditions holder that keeps a
    // detached trigger from being tested.
    actions_.clear();
    actions_holder_.reset();
    conditions_holder_.reset();
}

void TriggerSceneObject::on_update(float /*seconds*/) {
    // Only an attached trigger has read its block; before that the empty record would hold.
    auto* scene = dynamic_cast<WanderTrailScene*>(this->scene());
    if (!scene || !conditions_holder_ || !conditions_hold(condition_, *scene)) return;
    // A copy: an action may stop this very trigger, which detaches it and empties its list.
    const std::list<kestrel_game::logic::Action> actions = actions_;
    dispatch_custom_actions(actions, *scene);
    // An action may already have taken the trigger out of this scene, so it is removed just when
    // it still belongs there. This comes last, and no member is touched after the removal.
    if (this->scene() == scene) scene->remove_object(this);
}

}  // namespace quill::wander_trail

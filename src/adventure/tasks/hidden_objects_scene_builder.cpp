// Building a hidden-object scene: service objects, the level's objects, task objects and the
// completion condition.
#include "adventure/tasks/hidden_objects_scene_builder.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/blinks_scene_object.h"
#include "adventure/objects/complete_condition_scene_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/lantern_scene_object.h"
#include "adventure/objects/scene_objects_factory.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/sounds_scene_object.h"
#include "adventure/tasks/click_penalty_scene_object.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"
#include "game_base/logic/action_names.h"

namespace quill::wander_trail {

namespace {

// Fills a scene with the objects of a search for hidden items and sets what has to happen before
// it counts as complete. build works in order of dependency: the resources object is needed to
// make the level's objects, those decide which find tasks are added, and the tasks decide whether
// there is a click penalty. The scene itself carries this state, as each later step scans what the
// earlier ones added, so moving a step can change what gets built.
template <class T>
bool scene_holds_object_of(const kestrel_game::logic::BaseScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (boost::dynamic_pointer_cast<T>(scene.object_at(i))) return true;
    return false;
}

}  // namespace

bool HiddenObjectsSceneBuilder::build(const kestrel::xml::Node& /*node*/,
                                      const boost::shared_ptr<kestrel_game::logic::BaseScene>& scene) {
    namespace names = kestrel_game::logic::action_names;
    // A missing scene is the only failure reported; a level without findable items still builds,
    // without tasks or penalty.
    if (!scene) return false;
    auto resources = boost::make_shared<SceneResourcesObject>();
    scene->add_object(resources);
    scene->add_object(boost::make_shared<KeyHolderSceneObject>());
    scene->add_object(boost::make_shared<SoundsSceneObject>());
    // Kept in a variable because the waits are added further down, one for each task that joins
    // the scene.
    auto complete = boost::make_shared<CompleteConditionSceneObject>();
    scene->add_object(complete);
    scene->add_object(boost::make_shared<LanternSceneObject>());
    scene->add_object(boost::make_shared<UltraVioletLanternSceneObject>());
    scene->add_object(boost::make_shared<BlinksSceneObject>());
    SceneObjectList objects;
    make_scene_objects(scene->name(), *resources, objects);
    for (const auto& object : objects) scene->add_object(object);
    // The create call may be overridden to return an empty pointer. The wait is added only
    // together with the task, since otherwise the scene would wait for an action that no task
    // sends.
    if (scene_holds_object_of<ItemByNameSceneObject>(*scene))
        if (ObjectPtr task = create_find_by_name_object()) {
            scene->add_object(task);
            complete->add_wait(names::necessary_objects_by_name_taked);
        }
    // This task has no create method, so a derived builder cannot replace or drop it as it can the
    // other two.
    if (scene_holds_object_of<ItemByTypeSceneObject>(*scene)) {
        scene->add_object(boost::make_shared<NecessaryObjectsByTypeSceneObject>());
        complete->add_wait(names::necessary_objects_by_type_taked);
    }
    // With the default create methods, a level with named and contour items but none by type ends
    // up with two tasks and two waits.
    if (scene_holds_object_of<ItemByContourSceneObject>(*scene))
        if (ObjectPtr task = create_find_by_contour_object()) {
            scene->add_object(task);
            complete->add_wait(names::necessary_objects_by_contour_taked);
        }
    scene->add_object(boost::make_shared<ItemsByNameGroupManagerSceneObject>());
    // Has to follow the tasks: called earlier, it would find none in the scene and return an empty
    // pointer.
    if (ObjectPtr penalty = create_click_penalty_scene_object(scene)) scene->add_object(penalty);
    return true;
}

// An override that returns a task not derived from NecessaryObjectsByNameSceneObject is not seen
// by the check for the click penalty.
HiddenObjectsSceneBuilder::ObjectPtr HiddenObjectsSceneBuilder::create_find_by_name_object() {
    return boost::make_shared<NecessaryObjectsByNameSceneObject>();
}

HiddenObjectsSceneBuilder::ObjectPtr HiddenObjectsSceneBuilder::create_find_by_contour_object() {
    return boost::make_shared<NecessaryObjectsByContourSceneObject>();
}

HiddenObjectsSceneBuilder::ObjectPtr HiddenObjectsSceneBuilder::create_click_penalty_scene_object(
    const boost::shared_ptr<kestrel_game::logic::BaseScene>& scene) {
    // Random clicking is punished only where there is something to find.
    const bool tasks = scene_holds_object_of<NecessaryObjectsByNameSceneObject>(*scene) ||
                       scene_holds_object_of<NecessaryObjectsByTypeSceneObject>(*scene) ||
                       scene_holds_object_of<NecessaryObjectsByContourSceneObject>(*scene);
    return tasks ? boost::make_shared<ClickPenaltySceneObject>() : nullptr;
}

boost::shared_ptr<SceneBuilder> make_hidden_objects_scene_builder() {
    return boost::make_shared<HiddenObjectsSceneBuilder>();
}

}  // namespace quill::wander_trail

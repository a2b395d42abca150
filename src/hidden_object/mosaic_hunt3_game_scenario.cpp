// The hidden-object game's scenario and scene builder.
#include "hidden_object/mosaic_hunt3_game_scenario.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"
#include "hidden_object/mosaic_hunt3_scene.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

// Supplies the hidden-object versions of what the adventure's scenario asks for: a scene object
// made from its name, and a builder for one scene type. That builder in turn supplies the
// find-by-name object and leaves the click penalty to its base class.
boost::shared_ptr<wander_trail::WanderTrailScene> MosaicHunt3GameScenario::create_scene_object(
    const std::string& name) {
    return boost::make_shared<MosaicHunt3Scene>(name);
}

void MosaicHunt3GameScenario::register_builders(Builders& builders) {
    // The key is the scene type the builder is found by, so it has to match the type text that
    // scenes use.
    wander_trail::set_scene_builder(builders, "hidden_objects",
                                    boost::make_shared<MosaicHunt3HiddenObjectsSceneBuilder>());
}

MosaicHunt3HiddenObjectsSceneBuilder::ObjectPtr MosaicHunt3HiddenObjectsSceneBuilder::create_find_by_name_object() {
    return boost::make_shared<MosaicHunt3NecessaryObjectsByNameSceneObject>();
}

MosaicHunt3HiddenObjectsSceneBuilder::ObjectPtr MosaicHunt3HiddenObjectsSceneBuilder::create_click_penalty_scene_object(
    const boost::shared_ptr<logic::BaseScene>& scene) {
    // Lives until the return and so spans the base class's work, whose result is passed on
    // unchanged.
    ProfileScope scope("MosaicHunt3HiddenObjectsSceneBuilder::create_click_penalty_scene_object()");
    return HiddenObjectsSceneBuilder::create_click_penalty_scene_object(scene);
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

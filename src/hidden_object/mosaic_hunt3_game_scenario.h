// The hidden-object game's scenario, which makes hidden-object scenes, and its builder of the
// scene type "hidden_objects".
#pragma once

#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/tasks/hidden_objects_scene_builder.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3GameScenario : public wander_trail::WanderTrailGameScenario {
protected:
    boost::shared_ptr<wander_trail::WanderTrailScene> create_scene_object(const std::string& name) override;
    // Only the hidden-object builder: the adventure's is not registered.
    void register_builders(Builders& builders) override;
};

// The adventure's builder with the hidden-object find-by-name task.
class MosaicHunt3HiddenObjectsSceneBuilder : public wander_trail::HiddenObjectsSceneBuilder {
public:
    ObjectPtr create_find_by_name_object() override;
    // A penalty only where there is something to find.
    ObjectPtr create_click_penalty_scene_object(const boost::shared_ptr<logic::BaseScene>& scene) override;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

// The builder of the scene type "hidden_objects": the service objects of every hidden-object
// scene, the objects of its level document, the task objects its items call for and the
// completion condition waiting for those tasks.
#pragma once

#include "adventure/core/wander_trail_game_scenario.h"
#include "game_base/logic/base_scene.h"

namespace quill::wander_trail {

class HiddenObjectsSceneBuilder : public SceneBuilder {
public:
    using ObjectPtr = kestrel_game::logic::BaseScene::ObjectPtr;

    // The node is not read: the level document describes the scene.
    bool build(const kestrel::xml::Node& node, const boost::shared_ptr<kestrel_game::logic::BaseScene>& scene) override;

    virtual ObjectPtr create_find_by_name_object();
    virtual ObjectPtr create_find_by_contour_object();
    // The miss-click penalty, for a scene with a task of finding objects.
    virtual ObjectPtr create_click_penalty_scene_object(const boost::shared_ptr<kestrel_game::logic::BaseScene>& scene);
};

// The builder of the scene type "hidden_objects", which every scenario builds with it.
boost::shared_ptr<SceneBuilder> make_hidden_objects_scene_builder();

}  // namespace quill::wander_trail

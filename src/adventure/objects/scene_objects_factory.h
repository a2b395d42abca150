// The scene-object factory: one object per resource of a scene (its own folder and its
// sub-scenes' folders), made by the "object_type" of its property node (the layer record of the
// folder's "layer_positions.xml" giving the defaults), then the objects derived from them.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

class SceneResourcesObject;

using SceneObjectList = std::vector<boost::shared_ptr<kestrel_game::logic::BaseSceneObject>>;

// (folder, object name): "sub_scenes/<folder>/<name>" gives the sub-scene's folder, any other
// name the scene's own (empty) folder.
std::pair<std::string, std::string> split_object_name(const std::string& full_name);

// Clears the list and fills it: the objects in resource-name order (a phantom owner after its
// phantoms), then the dynamic objects, then the multi-item groups of two or more parts. Types
// this layer does not know make nothing.
void make_scene_objects(const std::string& scene, SceneResourcesObject& resources, SceneObjectList& out);

}  // namespace quill::wander_trail

// The scene-object factory: one object per resource of a scene (its own folder and its
// sub-scenes' folders), made by the "object_type" of its property node (the layer record of the
// folder's "layer_positions.xml" giving the defaults), then the objects made of several of them:
// dynamic objects of their stages, multi-items of their parts, and the cat of its stages.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"
#include "quill/math/point2.h"
#include "quill/properties/property_view_holder.h"

namespace quill::wander_trail {

class ItemByNameSceneObject;
class MaterialSceneObject;
class SceneResourcesObject;

using SceneObjectList = std::vector<boost::shared_ptr<kestrel_game::logic::BaseSceneObject>>;

// A material object waiting for its place in a dynamic object or the cat, with its stage number.
struct SceneObjectStage {
    boost::shared_ptr<MaterialSceneObject> object;
    std::int32_t stage = 0;
};

// What one call of make_scene_objects gathers across its passes (the phantoms' included).
struct SceneObjectGroups {
    std::map<std::string, std::vector<boost::shared_ptr<ItemByNameSceneObject>>> multi;
    std::map<std::string, std::vector<SceneObjectStage>> dynamic;
    std::vector<SceneObjectStage> cat;
};

// Clears the list and fills it: the objects in resource-name order (a phantom owner after its
// phantoms), then the dynamic objects, then the multi-items of two or more parts, then the cat.
// Types the factory does not know make nothing.
void make_scene_objects(const std::string& scene, SceneResourcesObject& resources, SceneObjectList& out);

// One pass over full names ("name" or "sub_scenes/<folder>/<name>"): appends to the list and to
// the groups.
void make_scene_objects_by_names(const std::vector<std::string>& names, const std::string& scene,
                                 SceneObjectGroups& groups, SceneObjectList& out);

// The names of the resources that can be objects: those with no '/' left once a sub-scene prefix
// is taken off, in their order.
std::vector<std::string> object_resource_names(const std::vector<std::string>& resource_names);
// "<owner>_phantom_1" to "<owner>_phantom_<count>".
std::vector<std::string> phantom_names(const std::string& owner, std::int32_t count);
// The record's "deep_level"; 0 when absent or not a number.
std::int32_t layer_deep_level(const kestrel_game::logic::Action& record);
// The record's "position"; else the offset of the game area on the screen.
math::Point2<int> layer_position(const kestrel_game::logic::Action& record);

// How the designer shows an object's node: the colour and place in its list of the hand-placed
// types; every other type gets the plain look.
properties::ViewInfo object_type_view(const std::string& type);

// Design mode: brings the object names of the language's text document in step with the scene's
// items by name: a name missing there gets the skin's text (else the object's own name), and a
// name no item carries any more (a multi-item's member among them) goes from the document and
// the skin. The document is written only when it changed.
void sync_object_names(const std::string& scene, const SceneObjectList& objects);

// Design mode: flags as not saved the properties and nodes under the object's node that its
// class does not use.
void exclude_inapplicable_properties(const std::string& path, const kestrel_game::logic::BaseSceneObject& object,
                                     const std::string& scene);
// Flags the node named `prefix` and the nodes below it in the scene's document.
void exclude_nodes_from_save(const std::string& scene, const std::string& prefix);

}  // namespace quill::wander_trail

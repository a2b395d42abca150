// Lookups over a scene's object list for the input handler, the hint, the click penalty and the
// design-mode checks: the container holding an item, an item of a find-by-type task to work on,
// and item dependencies that no object of the scene satisfies. They keep no state.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "quill/math/point2.h"

namespace quill::wander_trail {

class ContainerSceneObject;
class ItemByTypeSceneObject;
class MaterialSceneObject;
class WanderTrailScene;

// The topmost material object whose hit test answers true at the point: the scene's list walked
// from the deepest-sorted entry back, skipping the excluded object, hidden objects and, when
// `above_interface_only`, objects drawn below the interface. So among equal deep levels the one
// added last wins. Empty when nothing is hit.
boost::shared_ptr<MaterialSceneObject> find_object_at(const WanderTrailScene& scene, const math::Point2<int>& point,
                                                      const MaterialSceneObject* excluded, bool above_interface_only);

// The first container of the scene that holds the item; empty when none.
boost::shared_ptr<ContainerSceneObject> find_container_holding(const std::string& item_name,
                                                               const WanderTrailScene& scene);

// A takeable item of the type, picked at random (rand) among the best kind: one that is visible
// and not under a visible container fader; else one a container holds; else any takeable one.
// Empty while a visible fader lies above every visible item of the type.
boost::shared_ptr<ItemByTypeSceneObject> find_item_by_type(const WanderTrailScene& scene, const std::string& type_name);

// True when an item by name lists a dependency for which the scene has no takeable object; the
// first such owner by name and, for it, the first missing name by name.
bool find_missing_dependency(const WanderTrailScene& scene, std::string& owner, std::string& missing);

}  // namespace quill::wander_trail

// Whether an object's picture is covered by another's, whether two pictures cross, and whether an
// object lies below another or can be reached at all. An object's picture is its input mask
// (placed at its position plus the mask's offset) when it has one, else what its renderable
// shows; an object without either has none, and every test with a missing picture says false.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

namespace quill::wander_trail {

class RenderableSceneObject;
class WanderTrailScene;

// The candidate is empty, hidden, or of a lower deep level than the object.
bool is_below(const boost::shared_ptr<RenderableSceneObject>& candidate, const RenderableSceneObject& object);
// No mini-game runs in the scene, or the object lies above the interface.
bool object_reachable(const WanderTrailScene& scene, const RenderableSceneObject& object);
// The upper picture hides the lower one wholly. Two images: the lower one's part inside the
// application window lies within the upper one's rectangle and no point, sampled every 8 pixels,
// shows the lower opaque where the upper is clear (an empty part counts as covered). An
// animation counts as its rectangle, and a rectangle covers what lies within it.
bool picture_covers(const RenderableSceneObject& upper, const RenderableSceneObject& lower);
// No visible object after the object in the list covers it.
bool is_uncovered(const std::vector<boost::shared_ptr<RenderableSceneObject>>& objects,
                  const RenderableSceneObject& object);
// The two pictures share a point of alpha at least 1, sampled every 8 pixels; any renderable
// counts here with the image it draws.
bool pictures_cross(const RenderableSceneObject& a, const RenderableSceneObject& b);

}  // namespace quill::wander_trail

// The level artist's tool for a running scene: every object picture is cut to the screen, and runs
// of plain decoration pictures that nothing refers to are glued into one picture file. It rewrites
// the pictures of the scene's data folder (each replaced or removed file is first kept as
// "<file>.bak") and the scene's property document in memory; the next load of the scene uses them.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <set>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class RenderableSceneObject;
class WanderTrailScene;

struct PictureInfo {
    boost::shared_ptr<Brio::Image> picture;
    boost::shared_ptr<Brio::Image> shadow_picture;
    math::Point2<int> position{0, 0};
    math::Point2<int> shadow_position{0, 0};
    bool animated = false;
    math::Dimensions2<int> animation_size{0, 0};
    RenderableSceneObject* object = nullptr;
};

// The rectangle each 3D-animated object covers over its whole play, for one run.
using AnimationBoundsCache = std::map<const RenderableSceneObject*, math::Box2<int>>;
using GlueObjectList = std::list<boost::shared_ptr<RenderableSceneObject>>;

// Cuts the picture at the position to the screen rectangle: true, with a new picture and its new
// corner, when part of it lay outside. A picture wholly outside is left alone.
bool clip_picture_to_screen(math::Point2<int>& position, boost::shared_ptr<Brio::Image>& picture,
                            const math::Box2<int>& screen);
// Every object picture and shadow of the scene cut to the screen; true when a file changed.
bool clip_scene_pictures(WanderTrailScene& scene);
// Glues the runs of glueable pictures; true when a run was glued.
bool glue_scene_pictures(WanderTrailScene& scene);

PictureInfo picture_info(RenderableSceneObject& object, AnimationBoundsCache& cache);
bool is_glueable(const std::set<std::string>& referenced, RenderableSceneObject& object, AnimationBoundsCache& cache);
bool pictures_overlap(const PictureInfo& first, const PictureInfo& second);
bool overlaps_none(const GlueObjectList& objects, const PictureInfo& info, AnimationBoundsCache& cache);
// Every ';'-separated part of every property value of the manager's nodes.
void collect_referenced_names(std::set<std::string>& names, const std::string& manager_id);

}  // namespace quill::wander_trail

// Comparing scene objects by depth.
#include "adventure/objects/deep_level_order.h"

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"

namespace quill::wander_trail {

namespace {

// Orders two objects by their scenes' level numbers first and lets the objects' own depth decide
// only between equal levels.
std::int32_t deep_order_scene_level(const RenderableSceneObject& object) {
    const WanderTrailScene* scene = object.wander_trail_scene();
    return scene ? scene->level_number() : 0;
}

}  // namespace

bool DeepLevelOrder::operator()(const RenderableSceneObject* a, const RenderableSceneObject* b) const {
    const std::int32_t sa = deep_order_scene_level(*a);
    const std::int32_t sb = deep_order_scene_level(*b);
    if (sa < sb) return ascending_;
    if (sb < sa) return !ascending_;
    // Descending swaps the operands instead of negating the result, so equal depths give false
    // both ways, as sorting requires.
    return ascending_ ? a->deep_level() < b->deep_level() : b->deep_level() < a->deep_level();
}

}  // namespace quill::wander_trail

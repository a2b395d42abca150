// The darkness picture's settings.
#include "adventure/objects/darkness_scene_object_renderable.h"

namespace quill::wander_trail {

DarknessSceneObjectRenderable::DarknessSceneObjectRenderable(const ImagePtr& image, std::int32_t level)
    : SceneObjectRenderable(image, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(), level) {}

}  // namespace quill::wander_trail

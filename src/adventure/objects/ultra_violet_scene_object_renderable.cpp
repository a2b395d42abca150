// The ultraviolet picture: drawn only while its lantern is lit.
#include "adventure/objects/ultra_violet_scene_object_renderable.h"

namespace quill::wander_trail {

UltraVioletSceneObjectRenderable::UltraVioletSceneObjectRenderable(const ImagePtr& image, std::int32_t level)
    : SceneObjectRenderable(image, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(), level) {}

void UltraVioletSceneObjectRenderable::on_draw(Brio::Graphics& g) {
    if (enabled_) SceneObjectRenderable::on_draw(g);
}

}  // namespace quill::wander_trail

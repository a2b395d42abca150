// Animations.
#include "kestrel/a3d/animation.h"

namespace quill::kestrel::a3d {

void Animation::load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode) {
    for (const boost::shared_ptr<Object>& object : objects_)
        if (object) object->material().load_textures(loader, folder, mode);
}

}  // namespace quill::kestrel::a3d

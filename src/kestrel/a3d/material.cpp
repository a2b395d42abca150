// Materials.
#include "kestrel/a3d/material.h"

namespace quill::kestrel::a3d {

// Passes updates and texture loading on to both maps; the second map's video flag is set here
// because its load_textures hands it to the video it opens.
Material::Material() { second_map_.set_video_flag(true); }

void Material::update(float t) {
    g::ControlledObj::update(t);
    diffuse_map_.update(t);
    second_map_.update(t);
}

void Material::load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode) {
    diffuse_map_.load_textures(loader, folder, mode);
    second_map_.load_textures(loader, folder, mode);
}

}  // namespace quill::kestrel::a3d

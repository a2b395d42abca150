// The map video controller.
#include "kestrel/a3d/map_video_texture_controller.h"

#include "kestrel/a3d/map.h"

namespace quill::kestrel::a3d {

void MapVideoTextureController::update(float t) {
    if (auto* map = dynamic_cast<Map*>(target())) map->set_video_time(t);
}

}  // namespace quill::kestrel::a3d

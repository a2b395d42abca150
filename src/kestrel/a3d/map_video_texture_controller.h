// Keeps the video of a map at the animation's time; made by the map when it opens a video.
#pragma once

#include "kestrel/a3d/controller.h"

namespace quill::kestrel::a3d {

class MapVideoTextureController : public g::Controller {
public:
    // Moves the target map's video to the global time t itself: neither the enabled flag nor
    // the time mapping applies. Nothing when the map shows no video.
    void update(float t) override;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::MapVideoTextureController, "class quill::kestrel::a3d::MapVideoTextureController")

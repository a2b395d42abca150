// Video textures of maps played by Theora video images; installed as the video-texture opener.
#pragma once

#include "kestrel/a3d/video_texture.h"

namespace quill::kestrel::a3d {

// A Theora video image opened on `path` with the play mode and the map's flag (more frames
// decoded ahead); null when the file cannot be played, so the map shows its still texture.
std::shared_ptr<VideoTexture> open_theora_video_texture(const std::string& path, std::int32_t play_mode, bool flag);

}  // namespace quill::kestrel::a3d

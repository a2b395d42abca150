// A map's video texture (an ".ogv" file, Ogg Theora) through the opener the maps use: the clip
// opens, its worker decodes ahead, and the texture is shown at a few times of its clock, back
// and forth (a step back to the start reopens the file). What opens has a picture within the
// kit's bounds and a duration that is a number.
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/graphics/video_image.h"
#include "fuzz_folder.h"
#include "kestrel/a3d/theora_video_texture.h"
#include "platform/video/video_manager.h"

namespace {

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_support::run_folder() + "/texture_loop.ogv";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // Inputs of odd size play once, the others loop, as a map chooses by the file's name.
    const std::int32_t mode = size % 2 ? quill::kestrel::a3d::video_play_once : quill::kestrel::a3d::video_play_looping;
    const auto texture = quill::kestrel::a3d::open_theora_video_texture(path, mode, size % 3 == 0);
    if (!texture) return 0;
    const auto image = boost::dynamic_pointer_cast<Brio::TheoraVideoImage>(texture->image());
    platform::video::VideoClip* clip = image ? image->GetClip() : nullptr;
    if (!clip) broken("a texture without its clip");
    if (clip->width() < 1 || clip->height() < 1 || clip->width() > 4096 || clip->height() > 4096 ||
        image->GetWidth() != clip->width() || image->GetHeight() != clip->height())
        broken("a picture out of bounds");
    const float duration = texture->duration();
    if (!std::isfinite(duration) || duration < 0) broken("a duration that is no length");
    for (float at : {0.04f, 0.5f, duration / 2, duration + 1, 0.2f, 0.0f, 0.08f}) {
        if (platform::video::VideoClip* playing = image->GetClip()) playing->wait_ready(2, 100);
        texture->set_time(at);
    }
    return 0;
}

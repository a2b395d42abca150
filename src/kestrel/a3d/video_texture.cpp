// The installed video-texture opener.
#include "kestrel/a3d/video_texture.h"

#include <mutex>
#include <utility>

namespace quill::kestrel::a3d {

namespace {

// Keeps one process-wide opener behind one mutex, both made on first use, so static initialisers
// elsewhere can already install or call it.
std::mutex& opener_lock() {
    static std::mutex lock;
    return lock;
}

VideoTextureOpener& installed_opener() {
    static VideoTextureOpener opener;
    return opener;
}

}  // namespace

VideoTextureOpener set_video_texture_opener(VideoTextureOpener opener) {
    std::lock_guard<std::mutex> guard(opener_lock());
    std::swap(installed_opener(), opener);
    return opener;
}

std::shared_ptr<VideoTexture> open_video_texture(const std::string& path, std::int32_t play_mode, bool flag) {
    VideoTextureOpener opener;
    {
        // Copied under the lock but called after its release, so an opener may itself install
        // another one without deadlocking.
        std::lock_guard<std::mutex> guard(opener_lock());
        opener = installed_opener();
    }
    return opener ? opener(path, play_mode, flag) : nullptr;
}

}  // namespace quill::kestrel::a3d

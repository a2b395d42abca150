// The process's image host.
#include "framework/graphics/image_host.h"

#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"

#include <atomic>

namespace Brio {

namespace {
std::atomic<ImageHost*> gProcessHost{nullptr};
}

ImageHost* ImageHost::GetProcessHost() { return gProcessHost.load(); }

void ImageHost::SetProcessHost(ImageHost* host) { gProcessHost.store(host); }

SoundManager* ImageHost::GetSoundManager() {
    static DSoundManager silent(nullptr, false);
    return &silent;
}

MusicInterface* ImageHost::GetMusicInterface() {
    static MusicInterface silent;
    return &silent;
}

void ImageHost::SetSfxVolume(double volume) { GetSoundManager()->SetVolume(volume); }

void ImageHost::SetMusicVolume(double volume) { GetMusicInterface()->SetVolume(volume); }

}  // namespace Brio

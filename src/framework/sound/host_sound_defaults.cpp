// The image host's default sound: a sound manager without a device and a music interface that
// plays nothing, shared by the process.
#include "framework/host/image_host.h"

#include "framework/sound/dsound_manager.h"
#include "framework/sound/music_interface.h"

namespace Brio {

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

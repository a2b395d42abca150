// The music interface: songs by caller-chosen id, each with a volume, a cap and a fade. This base
// plays nothing (the game without sound); the BASS and FMOD back ends play.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

// Volumes, speeds and amplification are 0.0 to 1.0 (a speed is the volume change per Update).
// Offsets are the back end's positions; -1 keeps the current one. Unknown ids do nothing.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    // Loads a stream (".wav", ".ogg", ".mp3") or a tracker module (any other name) into `id`;
    // an id that holds a song keeps it.
    virtual bool LoadMusic(int32_t id, const std::string& fileName) { return false; }
    virtual void PlayMusic(int32_t id, int32_t offset, bool noLoop) {}
    virtual void StopMusic(int32_t id) {}
    virtual void PauseMusic(int32_t id) {}
    virtual void ResumeMusic(int32_t id) {}
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int32_t id) {}
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual void FadeIn(int32_t id, int32_t offset, double speed, bool noLoop) {}
    virtual void FadeOut(int32_t id, bool stopWhenFaded, double speed) {}
    virtual void FadeOutAll(bool stopWhenFaded, double speed) {}
    virtual void SetSongVolume(int32_t id, double volume) {}
    virtual void SetSongMaxVolume(int32_t id, double volume) {}
    virtual bool IsPlaying(int32_t id) { return false; }
    // The volume over every song (the game's music volume).
    virtual void SetVolume(double volume) {}
    virtual void SetMusicAmplify(int32_t id, double amplification) {}
    // One fade step of every song; called once per update frame.
    virtual void Update() {}
};

}  // namespace Brio

// The sound manager: up to 512 loaded sounds by id and up to 32 instances playing them.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

class SoundInstance;

// Sound ids are 0 to 511; operations taking an id refuse anything else (false, none, 0 or
// nothing). Volumes are 0.0 to 1.0; pans are in hundredths of a decibel.
class SoundManager {
public:
    virtual ~SoundManager() = default;

    // True when a sound device is there.
    virtual bool IsInitialized() = 0;
    // The id holding `file_name` (compared byte by byte), else the highest free id loaded with
    // it; -1 when that load fails or no id is free.
    virtual int LoadSound(const std::string& file_name) = 0;
    // Loads the sound named `file_name` (no extension) into `id`.
    virtual bool LoadSound(int id, const std::string& file_name) = 0;
    virtual void ReleaseSound(int id) = 0;
    // Seconds; 0 for an id without a sound.
    virtual float GetSoundLength(int id) = 0;
    // The volume over every instance (the game's sound-effect volume).
    virtual void SetVolume(double volume) = 0;
    // Volume and pan that new instances of the id start with.
    virtual bool SetBaseVolume(int id, double volume) = 0;
    virtual bool SetBasePan(int id, int pan) = 0;
    // A new instance in a free channel, owned by the manager; null when none can be had.
    virtual SoundInstance* GetSoundInstance(int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    // The system's wave-output volume, 0.0 to 1.0.
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    // One fade step of every instance; called once per update frame.
    virtual void Update() = 0;
    // A hook without effect in this implementation.
    virtual void Flush() = 0;
    virtual void SetCooperativeWindow(void* window, bool windowed) = 0;
    // Stops every instance; auto release stays as it was.
    virtual void StopAllSounds() = 0;
    // The lowest free id, or -1.
    virtual int GetFreeSoundId() = 0;
    virtual int GetNumSounds() = 0;
    // Sweeps finished instances, then gives the channel count, the free channels and the
    // instances playing.
    virtual void GetChannelCounts(int& channels, int& free_channels, int& playing) = 0;
};

}  // namespace Brio

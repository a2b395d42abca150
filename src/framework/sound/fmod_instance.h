// The shared binding of the FMOD music module: the library and its entry points, counted.
#pragma once

#include "platform/audio/fmod_api.h"
#include "platform/os/library.h"

#include <string>

namespace Brio {

class FMOD_INSTANCE {
public:
    // Loads "fmod.dll" from the program folder only and looks up every entry point.
    explicit FMOD_INSTANCE(const char* library_name);
    virtual ~FMOD_INSTANCE();
    FMOD_INSTANCE(const FMOD_INSTANCE&) = delete;
    FMOD_INSTANCE& operator=(const FMOD_INSTANCE&) = delete;

    // True when the library and every entry point were found; else Error says what is missing.
    bool IsComplete() const { return mComplete; }
    const std::string& Error() const { return mError; }

    platform::audio::fmod::SetBufferSizeFn mSetBufferSize = nullptr;
    platform::audio::fmod::SetHwndFn mSetHWND = nullptr;
    platform::audio::fmod::InitFn mInit = nullptr;
    platform::audio::fmod::CloseFn mClose = nullptr;
    platform::audio::fmod::SampleLoadFn mSampleLoad = nullptr;
    platform::audio::fmod::SampleAllocFn mSampleAlloc = nullptr;
    platform::audio::fmod::SampleFreeFn mSampleFree = nullptr;
    platform::audio::fmod::SampleLockFn mSampleLock = nullptr;
    platform::audio::fmod::SampleUnlockFn mSampleUnlock = nullptr;
    platform::audio::fmod::SampleSetLoopPointsFn mSampleSetLoopPoints = nullptr;
    platform::audio::fmod::SampleGetLengthFn mSampleGetLength = nullptr;
    platform::audio::fmod::SampleGetDefaultsFn mSampleGetDefaults = nullptr;
    platform::audio::fmod::SampleGetModeFn mSampleGetMode = nullptr;
    platform::audio::fmod::PlaySoundFn mPlaySound = nullptr;
    platform::audio::fmod::ChannelFn mStopSound = nullptr;
    platform::audio::fmod::SetVolumeFn mSetVolume = nullptr;
    platform::audio::fmod::SetPausedFn mSetPaused = nullptr;
    platform::audio::fmod::SetLoopModeFn mSetLoopMode = nullptr;
    platform::audio::fmod::IsPlayingFn mIsPlaying = nullptr;
    platform::audio::fmod::StreamOpenFileFn mStreamOpenFile = nullptr;
    platform::audio::fmod::StreamCloseFn mStreamClose = nullptr;
    platform::audio::fmod::StreamPlayFn mStreamPlay = nullptr;
    platform::audio::fmod::LoadSongFn mLoadSong = nullptr;
    platform::audio::fmod::SongFn mPlaySong = nullptr;
    platform::audio::fmod::SongFn mStopSong = nullptr;
    platform::audio::fmod::SongSetFn mSetLooping = nullptr;
    platform::audio::fmod::SongSetOrderFn mSetOrder = nullptr;
    platform::audio::fmod::SongSetFn mSetSongPaused = nullptr;
    platform::audio::fmod::SongSetVolumeFn mSetMasterVolume = nullptr;
    platform::audio::fmod::SongFn mIsSongPlaying = nullptr;

private:
    platform::os::Library mModule;
    bool mComplete = false;
    std::string mError;
};

// Adds a user of the process's binding, making it at the first. Null (with the reason logged)
// when the module or one of its entry points is missing: the caller turns FMOD off; nothing
// is counted then.
FMOD_INSTANCE* AcquireFmod();
// Drops a user; the last one frees the library.
void ReleaseFmod();

// An entry point's name on this platform: the stdcall decoration of "_FSOUND_Init@12" is dropped.
std::string UndecoratedName(const std::string& name);

}  // namespace Brio

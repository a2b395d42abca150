// The sound manager: ids, channels, instances and the system volume.
#include "framework/sound/dsound_manager.h"

#include "framework/services/path_utils.h"
#include "framework/sound/dsound_instance.h"
#include "framework/sound/fmod_instance.h"
#include "platform/audio/output.h"
#include "platform/audio/sound_buffer.h"
#include "platform/os/recursive_lock.h"
#include "platform/window/message_pump.h"

#include <algorithm>
#include <cmath>

namespace Brio {

namespace {

// Guards the loaded sounds' buffers and names: the loading thread loads while the main thread plays.
platform::os::RecursiveLock gSoundLock;

// The window's tick, which a scenario steps with its own clock: when released channels are swept
// (and their memory freed) then follows the updates, not the machine's pace.
uint32_t SystemTick() { return platform::window::tick_count(); }

}  // namespace

// Keeps loaded sounds in id-indexed buffers and hands out instances of them through a fixed set of
// channels. A load fills an id's buffer, name and data size; GetSoundInstance builds an instance
// on that buffer, gives it the id's base pan and volume, and stores it in a free channel. The
// manager owns the instances and deletes them once they report being released. Without a device
// they are made with no buffer. Shutdown drops channels before sounds, because instances are built
// on raw pointers to the buffers.
DSoundManager::DSoundManager(void* window, bool use_fmod) : mTickSource(SystemTick) {
    std::fill(std::begin(mBaseVolumes), std::end(mBaseVolumes), 1.0);
    if (window) {
        std::unique_ptr<platform::audio::SoundDevice> device;
        if (platform::audio::SoundDevice::Create(&device) == platform::audio::kSoundOk) {
            mDirectSound = std::move(device);
            if (use_fmod) {
                mFmod = AcquireFmod();
                if (mFmod) {
                    mFmod->mSetHWND(window);
                    mFmod->mSetBufferSize(200);
                    mFmod->mInit(44100, 64, 2);
                }
            }
            if (mDirectSound->SetCooperativeLevel(window, platform::audio::kCooperativePriority) !=
                platform::audio::kSoundOk) {
                mDirectSound->SetCooperativeLevel(window, platform::audio::kCooperativeNormal);
            } else {
                // As in DirectSound, the primary buffer's format can be set only at the priority
                // level, so the fallback to the normal level skips this.
                platform::audio::BufferDescription primary;
                primary.flags = platform::audio::kBufferPrimary;
                if (mDirectSound->CreateSoundBuffer(primary, &mPrimaryBuffer) == platform::audio::kSoundOk) {
                    mPrimaryBuffer->SetFormat(platform::audio::pcm_format(2, 44100, 16));
                }
            }
        }
    }
    mCacheFolder = AppDataFolder() + "cached";
}

DSoundManager::~DSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
    mPrimaryBuffer.reset();
    if (mDirectSound) {
        // mClose must run while the binding is still held: ReleaseFmod may delete the object that
        // carries the function pointer.
        if (mFmod) mFmod->mClose();
        mDirectSound.reset();
        if (mFmod) ReleaseFmod();
        mFmod = nullptr;
    }
}

bool DSoundManager::IsInitialized() { return mDirectSound != nullptr; }

// Reuses the id that already holds this name, else loads into the highest free id, counting down
// from 511. The lock spans search and load, so another call can't pick the same slot in between.
// Returns -1 when the load fails or no id is free.
int DSoundManager::LoadSound(const std::string& file_name) {
    platform::os::ScopedLock lock(gSoundLock);
    for (int id = 0; id < kMaxSounds; ++id) {
        if (mSourceBuffers[id] && mFileNames[id] == file_name) return id;
    }
    for (int id = kMaxSounds - 1; id >= 0; --id) {
        if (!mSourceBuffers[id]) return LoadSound(id, file_name) ? id : -1;
    }
    return -1;
}

void DSoundManager::ReleaseBuffer(int id) {
    mSourceBuffers[id].reset();
    mDataSizes[id] = 0;
}

void DSoundManager::ReleaseSound(int id) {
    if (!ValidId(id)) return;
    platform::os::ScopedLock lock(gSoundLock);
    if (!mSourceBuffers[id]) return;
    ReleaseBuffer(id);
    mFileNames[id].clear();
}

// Seconds are bytes divided by the format's byte rate: 88200 bytes at 176400 bytes per second give
// 0.5. An unloaded id or a zero rate gives 0.
float DSoundManager::GetSoundLength(int id) {
    if (!ValidId(id) || !mSourceBuffers[id]) return 0.0f;
    platform::audio::WaveFormat format;
    mSourceBuffers[id]->GetFormat(&format);
    if (format.avg_bytes_per_sec == 0) return 0.0f;
    return static_cast<float>(mDataSizes[id]) / static_cast<float>(format.avg_bytes_per_sec);
}

void DSoundManager::SetVolume(double volume) {
    mMasterVolume = volume;
    for (DSoundInstance* channel : mChannels) {
        if (channel && channel->HasBuffer()) channel->SetVolume(channel->GetVolume());
    }
}

// Reaches only instances made later, since GetSoundInstance hands the value over at creation.
// Releasing the sound doesn't reset it, so the next sound loaded into this id inherits it.
bool DSoundManager::SetBaseVolume(int id, double volume) {
    if (!ValidId(id)) return false;
    mBaseVolumes[id] = volume;
    return true;
}

bool DSoundManager::SetBasePan(int id, int pan) {
    if (!ValidId(id)) return false;
    mBasePans[id] = pan;
    return true;
}

void DSoundManager::SweepReleased() {
    for (DSoundInstance*& channel : mChannels) {
        if (channel && channel->IsReleased()) {
            delete channel;
            channel = nullptr;
        }
    }
}

SoundInstance* DSoundManager::GetSoundInstance(int id) {
    if (!ValidId(id)) return nullptr;
    const uint32_t now = mTickSource();
    // Unsigned subtraction survives the tick's wrap: a last check at 4294967000 and a tick of 500
    // give 796, so no sweep yet.
    if (now - mLastReleaseCheck > 1000) {
        SweepReleased();
        mLastReleaseCheck = now;
    }
    int free_channel = -1;
    // Stops at the first usable channel, also reclaiming ones released since the last sweep. With
    // all 32 in use the caller gets null.
    for (int i = 0; i < kMaxChannels && free_channel < 0; ++i) {
        if (mChannels[i] && mChannels[i]->IsReleased()) {
            delete mChannels[i];
            mChannels[i] = nullptr;
        }
        if (!mChannels[i]) free_channel = i;
    }
    if (free_channel < 0) return nullptr;
    DSoundInstance* instance = nullptr;
    if (mDirectSound) {
        if (!mSourceBuffers[id]) return nullptr;
        instance = new DSoundInstance(this, mSourceBuffers[id].get());
        instance->SetLength(mDataSizes[id]);
    } else {
        instance = new DSoundInstance(this, nullptr);
    }
    mChannels[free_channel] = instance;
    instance->SetBasePan(mBasePans[id]);
    instance->SetBaseVolume(mBaseVolumes[id]);
    return instance;
}

void DSoundManager::ReleaseSounds() {
    platform::os::ScopedLock lock(gSoundLock);
    for (int id = 0; id < kMaxSounds; ++id) {
        ReleaseBuffer(id);
        mFileNames[id].clear();
    }
}

void DSoundManager::ReleaseChannels() {
    for (DSoundInstance*& channel : mChannels) {
        delete channel;
        channel = nullptr;
    }
}

double DSoundManager::GetMasterVolume() { return platform::audio::system_volume() / 65535.0; }

// Sets the system volume, not the mMasterVolume that SetVolume stores. The product is truncated:
// 0.5 becomes 32767, which reads back slightly below 0.5.
void DSoundManager::SetMasterVolume(double volume) {
    const double v = std::clamp(volume, 0.0, 1.0);  // NaN stays NaN and is refused below
    if (!(v >= 0.0)) return;
    platform::audio::set_system_volume(static_cast<uint32_t>(v * 65535.0));
}

void DSoundManager::Update() {
    for (DSoundInstance* channel : mChannels) {
        if (channel) channel->Update();
    }
}

void DSoundManager::SetCooperativeWindow(void* window, bool) {
    if (mDirectSound) mDirectSound->SetCooperativeLevel(window, platform::audio::kCooperativeNormal);
}

void DSoundManager::StopAllSounds() {
    for (DSoundInstance* channel : mChannels) {
        if (!channel) continue;
        // Read before Stop and put back after it, so stopping can't alter the channel's
        // auto-release setting.
        const bool auto_release = channel->GetAutoRelease();
        channel->Stop();
        channel->SetAutoRelease(auto_release);
    }
}

// Searches upwards from 0, while loading by name fills from the top. Nothing is reserved: a second
// call before a load returns the same id.
int DSoundManager::GetFreeSoundId() {
    for (int id = 0; id < kMaxSounds; ++id) {
        if (!mSourceBuffers[id]) return id;
    }
    return -1;
}

int DSoundManager::GetNumSounds() {
    int count = 0;
    for (const auto& buffer : mSourceBuffers) count += buffer ? 1 : 0;
    return count;
}

// Sweeps first, so released instances count as free, and restarts the sweep interval. Channels
// that are held but not playing appear in neither count: three instances with two playing give 29
// free and 2 playing.
void DSoundManager::GetChannelCounts(int& channels, int& free_channels, int& playing) {
    SweepReleased();
    mLastReleaseCheck = mTickSource();
    channels = kMaxChannels;
    free_channels = 0;
    playing = 0;
    for (DSoundInstance* channel : mChannels) {
        if (!channel) ++free_channels;
        else if (channel->IsPlaying()) ++playing;
    }
}

const std::string& DSoundManager::GetSoundFileName(int id) {
    static const std::string empty;
    return ValidId(id) ? mFileNames[id] : empty;
}

bool DSoundManager::SetFadeOutOnPlay(int id, bool, double) { return ValidId(id); }

}  // namespace Brio

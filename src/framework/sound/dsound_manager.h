// The sound manager over the platform's sound buffers: 512 loaded sounds, 32 instance channels,
// loading with the decoded-sound cache.
#pragma once

#include "framework/sound/sound_manager.h"
#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {
class SoundBuffer;
class SoundDevice;
}  // namespace platform::audio

namespace Brio {

class DSoundInstance;
class FMOD_INSTANCE;
class SoundSource;

class DSoundManager : public SoundManager {
public:
    static constexpr int kMaxSounds = 512;
    static constexpr int kMaxChannels = 32;
    // The byte every cached sample is XORed with.
    static constexpr uint8_t kCacheKey = 0xA7;

    // Without a window (the game runs without sound) or without a sound device the manager is
    // silent: loads succeed without loading and instances do nothing. With `use_fmod` the FMOD
    // stand-in is bound too, for ".mp3" sounds; when it is missing that is logged and off.
    DSoundManager(void* window, bool use_fmod);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool IsInitialized() override;
    int LoadSound(const std::string& file_name) override;
    bool LoadSound(int id, const std::string& file_name) override;
    void ReleaseSound(int id) override;
    float GetSoundLength(int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(int id, double volume) override;
    bool SetBasePan(int id, int pan) override;
    SoundInstance* GetSoundInstance(int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Update() override;
    void Flush() override {}
    void SetCooperativeWindow(void* window, bool windowed) override;
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;
    void GetChannelCounts(int& channels, int& free_channels, int& playing) override;

    // The name last loaded into the id; a shared empty string for a bad id.
    virtual const std::string& GetSoundFileName(int id);
    // Kept for callers; it changes nothing about playing.
    virtual bool SetFadeOutOnPlay(int id, bool fade, double speed);

    // The folder of the decoded-sound cache (the application's per-user "cached" folder).
    void SetCacheFolder(const std::string& folder) { mCacheFolder = folder; }
    const std::string& GetCacheFolder() const { return mCacheFolder; }
    // Where the cached decode of `name` lives: empty for names that are not plain relative
    // paths or that would leave the cache folder.
    std::string CachePathOf(const std::string& name) const;

    // The loaders behind LoadSound (id, name); each fills the id's buffer and data size, and
    // leaves the id free when it fails.
    bool ReadWaveFile(int id, const std::string& path);
    bool DecodeOggFile(int id, const std::string& path);
    bool DecodeAuFile(int id, const std::string& path);
    bool DecodeMp3File(int id, const std::string& path);
    // Writes the id's samples as a cached sound depending on `source_path`.
    bool WriteCachedSound(int id, const std::string& cache_path, const std::string& source_path);
    // The last-write time (100-ns ticks since 1601) of a file on the disk or in an archive;
    // false and 0 when there is none.
    static bool GetFileLastWriteTime(const std::string& path, int64_t& time);

    // The clock of the once-a-second sweep of finished instances (milliseconds); tests own it.
    using TickSource = uint32_t (*)();
    void SetTickSource(TickSource source) { mTickSource = source; }

    platform::audio::SoundDevice* GetDevice() const { return mDirectSound.get(); }
    double GetVolume() const { return mMasterVolume; }
    bool UsesFmod() const { return mFmod != nullptr; }

private:
    friend class DSoundInstance;
    bool ValidId(int id) const { return id >= 0 && id < kMaxSounds; }
    void ReleaseBuffer(int id);
    // Makes the id's buffer for `bytes` of PCM and locks all of it.
    bool CreateLockedBuffer(int id, unsigned channels, uint32_t rate, unsigned bits, uint32_t bytes, void** data);
    bool ReadWave(int id, SoundSource& file, const std::string& path);
    void SweepReleased();

    std::unique_ptr<platform::audio::SoundBuffer> mSourceBuffers[kMaxSounds];
    std::string mFileNames[kMaxSounds];
    std::unique_ptr<platform::audio::SoundBuffer> mPrimaryBuffer;
    uint32_t mDataSizes[kMaxSounds] = {};
    double mBaseVolumes[kMaxSounds];
    int32_t mBasePans[kMaxSounds] = {};
    DSoundInstance* mChannels[kMaxChannels] = {};
    double mMasterVolume = 1.0;
    uint32_t mLastReleaseCheck = 0;
    std::unique_ptr<platform::audio::SoundDevice> mDirectSound;
    FMOD_INSTANCE* mFmod = nullptr;
    std::string mCacheFolder;
    TickSource mTickSource;
};

}  // namespace Brio

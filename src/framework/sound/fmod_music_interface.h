// The music back end over the FMOD music module: tracker modules, decoded samples and intro-and-loop
// samples, with a plain WAVE cache of decoded music.
#pragma once

#include "framework/sound/music_song_table.h"
#include "platform/audio/fmod_api.h"

#include <cstdint>
#include <string>

namespace Brio {

class FMOD_INSTANCE;

struct FModSong : MusicSongFade {
    platform::audio::fmod::Sample* mSample = nullptr;  // a sample song plays on channel = id
    platform::audio::fmod::Module* mModule = nullptr;
    bool mLoop = false;
};

class FModMusicInterface : public MusicSongTable<FModSong> {
public:
    using Song = FModSong;

    // Binds the module (the sound manager starts its output). Without it (logged) every
    // operation does nothing and loads fail.
    explicit FModMusicInterface(void* window);
    ~FModMusicInterface() override;
    FModMusicInterface(const FModMusicInterface&) = delete;
    FModMusicInterface& operator=(const FModMusicInterface&) = delete;

    bool LoadMusic(int32_t id, const std::string& fileName) override;
    void PlayMusic(int32_t id, int32_t offset, bool noLoop) override;
    void StopMusic(int32_t id) override;
    void PauseMusic(int32_t id) override;
    void ResumeMusic(int32_t id) override;
    void StopAllMusic() override;
    void FadeIn(int32_t id, int32_t offset, double speed, bool noLoop) override;
    bool IsPlaying(int32_t id) override;
    void SetVolume(double volume) override;
    // An intro sample followed by a looping part, joined into one sample; both must share rate and mode.
    virtual bool LoadMusicIntroLoop(int32_t id, const std::string& intro, const std::string& loop, bool looping);
    // A decoded sample song from `fileName` + ".ogg", through the music cache.
    virtual bool LoadMusicSample(int32_t id, const std::string& fileName, bool looping);

    // The cache file of a music name: "cached/" under the data folder, the name's last part, ".wav".
    static std::string MusicCachePath(const std::string& fileName);

    bool IsAvailable() const { return mFmod != nullptr; }

protected:
    bool BackEndPresent() const override { return mFmod != nullptr; }
    void ApplySongVolume(int32_t id, const Song& song) override;
    void StopFadedSong(int32_t id, Song& song) override { StopSong(id, song); }

private:
    void StopSong(int32_t id, Song& song);
    platform::audio::fmod::Sample* LoadCachedMusicSample(const std::string& fileName);

    FMOD_INSTANCE* mFmod = nullptr;
    double mMasterVolume = 1.0;
    int mModuleVolumeScale = 100;
    int mSampleVolumeScale = 100;
};

}  // namespace Brio

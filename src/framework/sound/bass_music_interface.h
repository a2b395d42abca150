// The music back end over the BASS music module: streams and tracker modules with fades.
#pragma once

#include "framework/sound/music_song_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brio {

class BASS_INSTANCE;

struct BassSong : MusicSongFade {
    uint32_t mMusicHandle = 0;         // a tracker module's channel, else 0
    uint32_t mStreamHandle = 0;        // a stream's channel, else 0
    std::vector<uint8_t> mStreamData;  // a stream's file, which its channel reads
    uint32_t Handle() const { return mMusicHandle ? mMusicHandle : mStreamHandle; }
};

class BassMusicInterface : public MusicSongTable<BassSong> {
public:
    using Song = BassSong;

    // Binds the module and starts its output. Without the module (logged) every operation does
    // nothing and loads fail.
    explicit BassMusicInterface(void* window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadMusic(int32_t id, const std::string& fileName) override;
    void PlayMusic(int32_t id, int32_t offset, bool noLoop) override;
    void StopMusic(int32_t id) override;
    void PauseMusic(int32_t id) override;
    void ResumeMusic(int32_t id) override;
    void StopAllMusic() override;
    void UnloadMusic(int32_t id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int32_t id, int32_t offset, double speed, bool noLoop) override;
    void SetSongMaxVolume(int32_t id, double volume) override;
    bool IsPlaying(int32_t id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int32_t id, double amplification) override;

    bool IsAvailable() const { return mBass != nullptr; }

protected:
    bool BackEndPresent() const override { return mBass != nullptr; }
    void ApplySongVolume(int32_t id, const Song& song) override;
    void StopFadedSong(int32_t id, Song& song) override;

private:
    void SetChannelVolume(const Song& song);
    void FreeSong(Song& song);

    BASS_INSTANCE* mBass = nullptr;
    int mMaxGlobalVolume = 40;
    uint32_t mModuleLoadFlags = 4;
};

// Reads a whole file through the archive layer; false when it cannot be opened or read, or is
// empty or larger than `limit` bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);

}  // namespace Brio

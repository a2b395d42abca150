// The music back end over the BASS music module: streams and tracker modules with fades.
#pragma once

#include "framework/sound/music_interface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Brio {

class BASS_INSTANCE;

class BassMusicInterface : public MusicInterface {
public:
    struct Song {
        uint32_t mMusicHandle = 0;         // a tracker module's channel, else 0
        uint32_t mStreamHandle = 0;        // a stream's channel, else 0
        std::vector<uint8_t> mStreamData;  // a stream's file, which its channel reads
        double mVolume = 0.0;
        double mVolumeStep = 0.0;
        double mCap = 1.0;
        bool mStopWhenFaded = false;
        uint32_t Handle() const { return mMusicHandle ? mMusicHandle : mStreamHandle; }
    };

    // Binds the module and starts its output. Without the module (logged) every operation does
    // nothing and loads fail.
    explicit BassMusicInterface(void* window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadMusic(int32_t id, const std::string& file_name) override;
    void PlayMusic(int32_t id, int32_t offset, bool no_loop) override;
    void StopMusic(int32_t id) override;
    void PauseMusic(int32_t id) override;
    void ResumeMusic(int32_t id) override;
    void StopAllMusic() override;
    void UnloadMusic(int32_t id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int32_t id, int32_t offset, double speed, bool no_loop) override;
    void FadeOut(int32_t id, bool stop_when_faded, double speed) override;
    void FadeOutAll(bool stop_when_faded, double speed) override;
    void SetSongVolume(int32_t id, double volume) override;
    void SetSongMaxVolume(int32_t id, double volume) override;
    bool IsPlaying(int32_t id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int32_t id, double amplification) override;
    void Update() override;

    bool IsAvailable() const { return mBass != nullptr; }
    const Song* FindSong(int32_t id) const;

private:
    Song* Find(int32_t id);
    void SetChannelVolume(const Song& song);
    void FreeSong(Song& song);

    BASS_INSTANCE* mBass = nullptr;
    std::map<int32_t, Song> mSongs;
    int mMaxGlobalVolume = 40;
    uint32_t mModuleLoadFlags = 4;
};

// Reads a whole file through the archive layer; false when it cannot be opened or read, or is
// empty or larger than `limit` bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);

}  // namespace Brio

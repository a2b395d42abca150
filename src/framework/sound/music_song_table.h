// The song table the music back ends share: songs by id with their volume, cap and fade, and the
// operations that only touch those.
#pragma once

#include "framework/sound/music_interface.h"

#include <cstdint>
#include <map>

namespace Brio {

// A song's volume and fade, as every back end keeps them.
struct MusicSongFade {
    double mVolume = 0.0;
    double mVolumeStep = 0.0;  // added by each Update; 0 while no fade runs
    double mCap = 1.0;
    bool mStopWhenFaded = false;
};

// `SongT` derives from MusicSongFade. The back end says whether its library is present (without
// it every id is unknown and nothing happens), how a song's volume reaches the library and how
// a song that faded out stops.
template <class SongT>
class MusicSongTable : public MusicInterface {
public:
    void FadeOut(int32_t id, bool stopWhenFaded, double speed) override {
        SongT* song = Find(id);
        if (!song) return;
        song->mStopWhenFaded = stopWhenFaded;
        song->mVolumeStep = -speed;
    }

    void FadeOutAll(bool stopWhenFaded, double speed) override {
        if (!BackEndPresent()) return;
        for (auto& entry : mSongs) {
            entry.second.mStopWhenFaded = stopWhenFaded;
            entry.second.mVolumeStep = -speed;
        }
    }

    void SetSongVolume(int32_t id, double volume) override {
        SongT* song = Find(id);
        if (!song) return;
        song->mVolume = volume;
        ApplySongVolume(id, *song);
    }

    // A fade stops at the cap or at silence, where a song asked to stop stops.
    void Update() override {
        if (!BackEndPresent()) return;
        for (auto& entry : mSongs) {
            SongT& song = entry.second;
            if (song.mVolumeStep == 0.0) continue;
            song.mVolume += song.mVolumeStep;
            if (song.mVolume > song.mCap) {
                song.mVolume = song.mCap;
                song.mVolumeStep = 0.0;
            } else if (song.mVolume < 0.0) {
                song.mVolume = 0.0;
                song.mVolumeStep = 0.0;
                if (song.mStopWhenFaded) StopFadedSong(entry.first, song);
            }
            ApplySongVolume(entry.first, song);
        }
    }

    const SongT* FindSong(int32_t id) const {
        const auto found = mSongs.find(id);
        return found == mSongs.end() ? nullptr : &found->second;
    }

protected:
    virtual bool BackEndPresent() const = 0;
    virtual void ApplySongVolume(int32_t id, const SongT& song) = 0;
    virtual void StopFadedSong(int32_t id, SongT& song) = 0;

    // Null for an unknown id, and for every id while the library is absent.
    SongT* Find(int32_t id) {
        if (!BackEndPresent()) return nullptr;
        const auto found = mSongs.find(id);
        return found == mSongs.end() ? nullptr : &found->second;
    }

    std::map<int32_t, SongT> mSongs;
};

}  // namespace Brio

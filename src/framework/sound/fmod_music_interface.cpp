// The FMOD music back end.
#include "framework/sound/fmod_music_interface.h"

#include "framework/services/path_utils.h"
#include "framework/sound/fmod_instance.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <cstring>

namespace Brio {

namespace fmod = platform::audio::fmod;

namespace {

void PutLeBytes(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct SampleShape {
    int frequency = 0;
    unsigned mode = 0;
    unsigned frames = 0;
    unsigned block_align = 0;
};

SampleShape ShapeOf(FMOD_INSTANCE& f, fmod::Sample* sample) {
    SampleShape s;
    s.mode = f.mSampleGetMode(sample);
    f.mSampleGetDefaults(sample, &s.frequency, nullptr, nullptr, nullptr);
    s.frames = f.mSampleGetLength(sample);
    const unsigned channels = (s.mode & fmod::kMono) ? 1 : 2;
    const unsigned bits = (s.mode & fmod::k8Bits) ? 8 : 16;
    s.block_align = channels * bits / 8;
    return s;
}

}  // namespace

FModMusicInterface::FModMusicInterface(void*) { mFmod = AcquireFmod(); }

FModMusicInterface::~FModMusicInterface() {
    if (!mFmod) return;
    for (auto& entry : mSongs) StopSong(entry.first, entry.second);
    ReleaseFmod();
}

void FModMusicInterface::ApplySongVolume(int32_t id, const Song& song) {
    if (song.mModule) {
        mFmod->mSetMasterVolume(song.mModule, static_cast<int>(song.mVolume * mMasterVolume * mModuleVolumeScale));
    } else {
        mFmod->mSetVolume(id, static_cast<int>(song.mVolume * mMasterVolume * mSampleVolumeScale));
    }
}

void FModMusicInterface::StopSong(int32_t id, Song& song) {
    song.mVolume = 0.0;
    if (song.mModule) mFmod->mStopSong(song.mModule);
    else mFmod->mStopSound(id);
}

bool FModMusicInterface::LoadMusic(int32_t id, const std::string& file_name) {
    if (!mFmod) return false;
    if (mSongs.count(id)) return true;
    fmod::Module* module = mFmod->mLoadSong(file_name.c_str());
    if (!module) return false;
    Song song;
    song.mModule = module;
    mSongs.emplace(id, song);
    return true;
}

void FModMusicInterface::PlayMusic(int32_t id, int32_t offset, bool no_loop) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolume = song->mCap;
    song->mVolumeStep = 0.0;
    if (song->mModule) {
        mFmod->mSetMasterVolume(song->mModule, static_cast<int>(song->mVolume * mMasterVolume * 100));
        mFmod->mSetLooping(song->mModule, no_loop ? 1 : 2);
        mFmod->mPlaySong(song->mModule);
        mFmod->mSetOrder(song->mModule, offset);
    } else {
        mFmod->mPlaySound(id, song->mSample);
        mFmod->mSetLoopMode(id, song->mLoop ? fmod::kLoopNormal : fmod::kLoopOff);
        mFmod->mSetVolume(id, static_cast<int>(mMasterVolume * song->mVolume * 100));
    }
}

void FModMusicInterface::StopMusic(int32_t id) {
    if (Song* song = Find(id)) StopSong(id, *song);
}

void FModMusicInterface::PauseMusic(int32_t id) {
    Song* song = Find(id);
    if (!song) return;
    if (song->mModule) mFmod->mSetSongPaused(song->mModule, 1);
    else mFmod->mSetPaused(id, 1);
}

void FModMusicInterface::ResumeMusic(int32_t id) {
    Song* song = Find(id);
    if (!song) return;
    if (song->mModule) mFmod->mSetSongPaused(song->mModule, 0);
    else mFmod->mSetPaused(id, 0);
}

void FModMusicInterface::StopAllMusic() {
    if (!mFmod) return;
    for (auto& entry : mSongs) StopSong(entry.first, entry.second);
}

void FModMusicInterface::FadeIn(int32_t id, int32_t offset, double speed, bool no_loop) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolumeStep = speed;
    if (song->mModule) {
        ApplySongVolume(id, *song);
        mFmod->mSetLooping(song->mModule, no_loop ? 1 : 2);
        if (!mFmod->mIsSongPlaying(song->mModule)) mFmod->mPlaySong(song->mModule);
        if (offset != -1) mFmod->mSetOrder(song->mModule, offset);
    } else {
        if (!mFmod->mIsPlaying(id)) {
            mFmod->mPlaySound(id, song->mSample);
            mFmod->mSetLoopMode(id, song->mLoop ? fmod::kLoopNormal : fmod::kLoopOff);
        }
        ApplySongVolume(id, *song);
    }
}

bool FModMusicInterface::IsPlaying(int32_t id) {
    Song* song = Find(id);
    if (!song) return false;
    return song->mModule ? mFmod->mIsSongPlaying(song->mModule) != 0 : mFmod->mIsPlaying(id) != 0;
}

void FModMusicInterface::SetVolume(double volume) {
    mMasterVolume = volume;
    if (!mFmod) return;
    for (auto& entry : mSongs) ApplySongVolume(entry.first, entry.second);
}

std::string FModMusicInterface::MusicCachePath(const std::string& file_name) {
    return AppDataFolder() + "cached/" + FileNameOf(file_name, true) + ".wav";
}

fmod::Sample* FModMusicInterface::LoadCachedMusicSample(const std::string& file_name) {
    const std::string cache_path = MusicCachePath(file_name);
    platform::os::create_folders(DirectoryOf(cache_path, false));
    if (platform::os::file_exists(cache_path)) {
        if (fmod::Sample* cached = mFmod->mSampleLoad(fmod::kFreeIndex, cache_path.c_str(), 0, 0)) return cached;
    }
    fmod::Sample* sample = mFmod->mSampleLoad(fmod::kFreeIndex, (file_name + ".ogg").c_str(), 0, 0);
    if (!sample) return nullptr;
    const SampleShape shape = ShapeOf(*mFmod, sample);
    const uint64_t length = static_cast<uint64_t>(shape.frames) * shape.block_align;
    void* first = nullptr;
    void* second = nullptr;
    unsigned first_length = 0, second_length = 0;
    if (length <= 0x7FFFFFFF &&
        mFmod->mSampleLock(sample, 0, static_cast<int>(length), &first, &second, &first_length, &second_length)) {
        const unsigned channels = (shape.mode & fmod::kMono) ? 1 : 2;
        const unsigned bits = (shape.mode & fmod::k8Bits) ? 8 : 16;
        const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(length, first_length));
        std::string file;
        file.reserve(44 + bytes);
        file.append("RIFF");
        PutLeBytes(file, bytes + 36, 4);
        file.append("WAVEfmt ");
        PutLeBytes(file, 16, 4);
        PutLeBytes(file, 1, 2);
        PutLeBytes(file, channels, 2);
        PutLeBytes(file, static_cast<uint32_t>(shape.frequency), 4);
        PutLeBytes(file, static_cast<uint32_t>(shape.frequency) * shape.block_align, 4);
        PutLeBytes(file, shape.block_align, 2);
        PutLeBytes(file, bits, 2);
        file.append("data");
        PutLeBytes(file, bytes, 4);
        file.append(static_cast<const char*>(first), bytes);
        if (!platform::os::save_file(cache_path, file.data(), file.size())) {
            quill::log_warning().open() << "Music cache \"" << cache_path << "\" not written\n";
        }
        mFmod->mSampleUnlock(sample, first, second, first_length, second_length);
    }
    return sample;
}

bool FModMusicInterface::LoadMusicSample(int32_t id, const std::string& file_name, bool looping) {
    if (!mFmod) return false;
    if (mSongs.count(id)) return true;
    fmod::Sample* sample = LoadCachedMusicSample(file_name);
    if (!sample) return false;
    Song song;
    song.mSample = sample;
    song.mLoop = looping;
    mSongs.emplace(id, song);
    return true;
}

bool FModMusicInterface::LoadMusicIntroLoop(int32_t id, const std::string& intro, const std::string& loop,
                                            bool looping) {
    if (!mFmod) return false;
    if (mSongs.count(id)) return true;
    fmod::Sample* first = LoadCachedMusicSample(intro);
    fmod::Sample* second = first ? LoadCachedMusicSample(loop) : nullptr;
    if (!first || !second) {
        if (first) mFmod->mSampleFree(first);
        return false;
    }
    const SampleShape a = ShapeOf(*mFmod, first);
    const SampleShape b = ShapeOf(*mFmod, second);
    const uint64_t frames = static_cast<uint64_t>(a.frames) + b.frames;
    fmod::Sample* joined = nullptr;
    if (a.frequency == b.frequency && a.mode == b.mode && frames <= 0x7FFFFFFF / std::max(a.block_align, 1u)) {
        joined = mFmod->mSampleAlloc(fmod::kFreeIndex, static_cast<int>(frames), a.mode | fmod::kLoopNormal,
                                     a.frequency, 255, 128, 0);
    }
    if (!joined) {
        mFmod->mSampleFree(first);
        mFmod->mSampleFree(second);
        return false;
    }
    void* target = nullptr;
    void* target2 = nullptr;
    unsigned target_length = 0, target_length2 = 0;
    const int total = static_cast<int>(frames * a.block_align);
    if (mFmod->mSampleLock(joined, 0, total, &target, &target2, &target_length, &target_length2)) {
        unsigned written = 0;
        for (fmod::Sample* part : {first, second}) {
            const SampleShape s = part == first ? a : b;
            void* p = nullptr;
            void* p2 = nullptr;
            unsigned n = 0, n2 = 0;
            if (mFmod->mSampleLock(part, 0, static_cast<int>(s.frames * s.block_align), &p, &p2, &n, &n2)) {
                const unsigned copy = std::min(n, target_length - written);
                std::memcpy(static_cast<char*>(target) + written, p, copy);
                written += copy;
                mFmod->mSampleUnlock(part, p, p2, n, n2);
            }
        }
        mFmod->mSampleUnlock(joined, target, target2, target_length, target_length2);
    }
    mFmod->mSampleFree(first);
    mFmod->mSampleFree(second);
    mFmod->mSampleSetLoopPoints(joined, static_cast<int>(a.frames), static_cast<int>(b.frames));
    Song song;
    song.mSample = joined;
    song.mLoop = looping;
    mSongs.emplace(id, song);
    return true;
}

}  // namespace Brio

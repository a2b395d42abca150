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

// Plays music through the shared FMOD binding, keeping each song under a caller-chosen id as
// either a module or a sample. Loading adds the entry; the playback calls look it up, ignore
// unknown ids, and address a module by its handle but a sample by using the song id as the FMOD
// channel. Samples come from a WAV cache, which is filled from the .ogg file on a miss. Without a
// binding the loaders return false, so there are no songs to act on.
void PutLeBytes(std::string& out, uint64_t value, int bytes) {
    // Lowest byte first, as RIFF requires: 44100 (0xAC44) in 4 bytes is written as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct SampleShape {
    int mFrequency = 0;
    unsigned mMode = 0;
    unsigned mFrames = 0;
    unsigned mBlockAlign = 0;
};

// Derives the bytes per frame from the mode flags: stereo 16-bit gives 2 * 16 / 8 = 4, mono 8-bit
// gives 1. A sample without the mono or 8-bit flag is taken as stereo or 16-bit. Frames times this
// value is the length in bytes that locking needs.
SampleShape ShapeOf(FMOD_INSTANCE& f, fmod::Sample* sample) {
    SampleShape s;
    s.mMode = f.mSampleGetMode(sample);
    f.mSampleGetDefaults(sample, &s.mFrequency, nullptr, nullptr, nullptr);
    s.mFrames = f.mSampleGetLength(sample);
    const unsigned channels = (s.mMode & fmod::kMono) ? 1 : 2;
    const unsigned bits = (s.mMode & fmod::k8Bits) ? 8 : 16;
    s.mBlockAlign = channels * bits / 8;
    return s;
}

}  // namespace

FModMusicInterface::FModMusicInterface(void*) { mFmod = AcquireFmod(); }

// Songs are stopped before the binding is released, since stopping calls through its function
// pointers.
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

// Zeroing the volume means a later FadeIn starts from silence; PlayMusic sets it back to the cap.
// The entry stays in mSongs, so the song can be started again without loading.
void FModMusicInterface::StopSong(int32_t id, Song& song) {
    song.mVolume = 0.0;
    if (song.mModule) mFmod->mStopSong(song.mModule);
    else mFmod->mStopSound(id);
}

bool FModMusicInterface::LoadMusic(int32_t id, const std::string& fileName) {
    if (!mFmod) return false;
    // An id in use counts as success and keeps its present song, even if the file name differs.
    if (mSongs.count(id)) return true;
    fmod::Module* module = mFmod->mLoadSong(fileName.c_str());
    if (!module) return false;
    Song song;
    song.mModule = module;
    mSongs.emplace(id, song);
    return true;
}

void FModMusicInterface::PlayMusic(int32_t id, int32_t offset, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    // Starts at the full cap and cancels any fade in progress. Volumes are truncated to whole
    // steps: a cap of 0.85 with a master of 0.5 gives 42.
    song->mVolume = song->mCap;
    song->mVolumeStep = 0.0;
    if (song->mModule) {
        mFmod->mSetMasterVolume(song->mModule, static_cast<int>(song->mVolume * mMasterVolume * 100));
        mFmod->mSetLooping(song->mModule, noLoop ? 1 : 2);
        mFmod->mPlaySong(song->mModule);
        mFmod->mSetOrder(song->mModule, offset);
    } else {
        mFmod->mPlaySound(id, song->mSample);
        // Loop mode and volume act on a channel, so they follow the call that starts the sample
        // there. Looping comes from the flag given at load; offset and noLoop affect modules only.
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

// Stores the fade step and continues from the song's current volume. A song already playing isn't
// restarted, so a fade can be turned round midway. For modules an offset of -1 keeps the current
// position; samples ignore offset and noLoop.
void FModMusicInterface::FadeIn(int32_t id, int32_t offset, double speed, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolumeStep = speed;
    if (song->mModule) {
        ApplySongVolume(id, *song);
        mFmod->mSetLooping(song->mModule, noLoop ? 1 : 2);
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
    // Stored even without FMOD; the check must come before the loop, as ApplySongVolume uses mFmod
    // unchecked.
    mMasterVolume = volume;
    if (!mFmod) return;
    for (auto& entry : mSongs) ApplySongVolume(entry.first, entry.second);
}

std::string FModMusicInterface::MusicCachePath(const std::string& fileName) {
    return AppDataFolder() + "cached/" + FileNameOf(fileName, true) + ".wav";
}

// Returns a sample the caller must keep or free, or null if neither file loads. A cached WAV that
// loads is used without consulting the .ogg, whose extension is added here. Failing to write the
// cache costs only a warning or nothing, and the decoded sample is still returned. Callers check
// mFmod first.
fmod::Sample* FModMusicInterface::LoadCachedMusicSample(const std::string& fileName) {
    const std::string cachePath = MusicCachePath(fileName);
    platform::os::create_folders(DirectoryOf(cachePath, false));
    if (platform::os::file_exists(cachePath)) {
        if (fmod::Sample* cached = mFmod->mSampleLoad(fmod::kFreeIndex, cachePath.c_str(), 0, 0)) return cached;
    }
    fmod::Sample* sample = mFmod->mSampleLoad(fmod::kFreeIndex, (fileName + ".ogg").c_str(), 0, 0);
    if (!sample) return nullptr;
    const SampleShape shape = ShapeOf(*mFmod, sample);
    const uint64_t length = static_cast<uint64_t>(shape.mFrames) * shape.mBlockAlign;
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstLength = 0, secondLength = 0;
    // The lock takes its length as an int, so a longer sample is returned without being cached.
    if (length <= 0x7FFFFFFF &&
        mFmod->mSampleLock(sample, 0, static_cast<int>(length), &first, &second, &firstLength, &secondLength)) {
        const unsigned channels = (shape.mMode & fmod::kMono) ? 1 : 2;
        const unsigned bits = (shape.mMode & fmod::k8Bits) ? 8 : 16;
        const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(length, firstLength));
        std::string file;
        file.reserve(44 + bytes);
        file.append("RIFF");
        // The RIFF size leaves out its own first 8 bytes: 1000 bytes of samples make a 1044-byte
        // file with 1036 here.
        PutLeBytes(file, bytes + 36, 4);
        file.append("WAVEfmt ");
        PutLeBytes(file, 16, 4);
        PutLeBytes(file, 1, 2);
        PutLeBytes(file, channels, 2);
        PutLeBytes(file, static_cast<uint32_t>(shape.mFrequency), 4);
        // Bytes per second: 44100 frames of 4 bytes give 176400.
        PutLeBytes(file, static_cast<uint32_t>(shape.mFrequency) * shape.mBlockAlign, 4);
        PutLeBytes(file, shape.mBlockAlign, 2);
        PutLeBytes(file, bits, 2);
        file.append("data");
        PutLeBytes(file, bytes, 4);
        file.append(static_cast<const char*>(first), bytes);
        if (!platform::os::save_file(cachePath, file.data(), file.size())) {
            quill::log_warning().open() << "Music cache \"" << cachePath << "\" not written\n";
        }
        mFmod->mSampleUnlock(sample, first, second, firstLength, secondLength);
    }
    return sample;
}

bool FModMusicInterface::LoadMusicSample(int32_t id, const std::string& fileName, bool looping) {
    if (!mFmod) return false;
    if (mSongs.count(id)) return true;
    fmod::Sample* sample = LoadCachedMusicSample(fileName);
    if (!sample) return false;
    Song song;
    song.mSample = sample;
    song.mLoop = looping;
    mSongs.emplace(id, song);
    return true;
}

// Joins intro and loop into one newly allocated sample, so both play from a single channel with no
// switch between them. On each failure path that returns false, whatever was loaded is freed and
// no entry is added.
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
    const uint64_t frames = static_cast<uint64_t>(a.mFrames) + b.mFrames;
    fmod::Sample* joined = nullptr;
    // The parts are copied as raw bytes, so rate and mode must match exactly. The frame limit
    // keeps the byte total within an int: with 4-byte frames it is 536870911. The max avoids
    // dividing by zero.
    if (a.mFrequency == b.mFrequency && a.mMode == b.mMode && frames <= 0x7FFFFFFF / std::max(a.mBlockAlign, 1u)) {
        joined = mFmod->mSampleAlloc(fmod::kFreeIndex, static_cast<int>(frames), a.mMode | fmod::kLoopNormal,
                                     a.mFrequency, 255, 128, 0);
    }
    if (!joined) {
        mFmod->mSampleFree(first);
        mFmod->mSampleFree(second);
        return false;
    }
    void* target = nullptr;
    void* target2 = nullptr;
    unsigned targetLength = 0, targetLength2 = 0;
    const int total = static_cast<int>(frames * a.mBlockAlign);
    if (mFmod->mSampleLock(joined, 0, total, &target, &target2, &targetLength, &targetLength2)) {
        unsigned written = 0;
        for (fmod::Sample* part : {first, second}) {
            const SampleShape s = part == first ? a : b;
            void* p = nullptr;
            void* p2 = nullptr;
            unsigned n = 0, n2 = 0;
            if (mFmod->mSampleLock(part, 0, static_cast<int>(s.mFrames * s.mBlockAlign), &p, &p2, &n, &n2)) {
                // Limits the copy to the room left in the target. With 4-byte frames, a 1000-frame
                // intro fills 4000 bytes and the loop part begins at offset 4000.
                const unsigned copy = std::min(n, targetLength - written);
                std::memcpy(static_cast<char*>(target) + written, p, copy);
                written += copy;
                mFmod->mSampleUnlock(part, p, p2, n, n2);
            }
        }
        mFmod->mSampleUnlock(joined, target, target2, targetLength, targetLength2);
    }
    // The joined sample has its own memory, so both sources can go once they are copied and
    // unlocked.
    mFmod->mSampleFree(first);
    mFmod->mSampleFree(second);
    mFmod->mSampleSetLoopPoints(joined, static_cast<int>(a.mFrames), static_cast<int>(b.mFrames));
    Song song;
    song.mSample = joined;
    song.mLoop = looping;
    mSongs.emplace(id, song);
    return true;
}

}  // namespace Brio

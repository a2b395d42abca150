// The BASS music back end.
#include "framework/sound/bass_music_interface.h"

#include "framework/services/pak_interface.h"
#include "framework/sound/bass_instance.h"
#include "platform/audio/output.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <cctype>

namespace Brio {

namespace bass = platform::audio::bass;

namespace {

// Songs larger than this are refused before anything is allocated.
constexpr size_t kMaxSongBytes = size_t{256} << 20;

// Decides by at most three characters after the last dot, in any case: "Theme.OGG" gives "ogg" and
// is a stream. A name without a dot gives an empty extension and is loaded as a module.
bool IsStreamName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1, 3);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "wav" || extension == "ogg" || extension == "mp3";
}

}  // namespace

// Succeeds only with the complete contents. A file that cannot be opened, is empty, exceeds the
// limit or reads short gives false and leaves the vector empty, whatever it held before.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return false;
    PakFileSeek(file, 0, SEEK_END);
    const int length = PakFileTell(file);
    PakFileSeek(file, 0, SEEK_SET);
    // The sign test comes first, so a negative length never reaches the cast, where it would turn
    // into a huge size. The limit is checked before the resize below allocates anything.
    bool ok = length > 0 && static_cast<size_t>(length) <= limit;
    if (ok) {
        bytes.resize(static_cast<size_t>(length));
        ok = PakFileRead(bytes.data(), 1, length, file) == length;
    }
    PakFileClose(file);
    if (!ok) bytes.clear();
    return ok;
}

// When AcquireBass gives null the object still exists but plays nothing; the methods then return
// early instead of using mBass.
BassMusicInterface::BassMusicInterface(void* window) {
    mBass = AcquireBass();
    if (!mBass) return;
    // Read before the library starts and written back afterwards, so a change of the system volume
    // made during initialisation does not last.
    const uint32_t systemVolume = platform::audio::system_volume();
    if (mBass->mVersion2) {
        // The two versions take different argument lists, so the call must go through the slot
        // that matches mVersion2. The buffer length, 2000 milliseconds, is set before any song is
        // loaded.
        mBass->BASS_Init(1, 44100, 0, window, nullptr);
        mBass->BASS_SetConfig(bass::kConfigBuffer, 2000);
    } else {
        mBass->BASS_InitV1(-1, 44100, 0, window);
    }
    platform::audio::set_system_volume(systemVolume);
    mBass->BASS_Start();
    // Full scale for the version-1 branch of SetVolume: a volume of 0.5 becomes 20 there.
    mMaxGlobalVolume = 40;
    mModuleLoadFlags = mBass->mVersion2 ? 0x204 : 4;
}

// Songs are freed while the library is still initialised, and the binding is released last because
// the calls before it go through its slots.
BassMusicInterface::~BassMusicInterface() {
    if (!mBass) return;
    for (auto& entry : mSongs) FreeSong(entry.second);
    mSongs.clear();
    mBass->BASS_Stop();
    mBass->BASS_Free();
    ReleaseBass();
}

void BassMusicInterface::SetChannelVolume(const Song& song) {
    mBass->BASS_ChannelSetAttributes(song.Handle(), bass::kKeepFrequency, static_cast<int>(song.mVolume * 100),
                                     bass::kKeepPan);
}

void BassMusicInterface::ApplySongVolume(int32_t, const Song& song) { SetChannelVolume(song); }

void BassMusicInterface::StopFadedSong(int32_t, Song& song) { mBass->BASS_ChannelStop(song.Handle()); }

// Reads the whole file into memory and creates a stream or a module from it, chosen by the file
// name. The song enters the map only once it has a handle, so a failed load leaves the id free for
// another try.
bool BassMusicInterface::LoadMusic(int32_t id, const std::string& fileName) {
    if (!mBass) return false;
    if (mSongs.count(id)) return true;  // the old song stays
    Song song;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(fileName, data, kMaxSongBytes)) return false;
    if (IsStreamName(fileName)) {
        song.mStreamHandle = mBass->BASS_StreamCreateFile(1, data.data(), 0, data.size(), 0);
        if (song.mStreamHandle == 0) {
            quill::log_error().open() << "Music \"" << fileName << "\" not loaded (error " << mBass->BASS_ErrorGetCode()
                                      << ")\n";
            return false;
        }
        // The stream goes on reading from this memory while it plays, so the song must own it.
        // Moving the vector keeps its buffer at the same address, which leaves the pointer given
        // to the library valid.
        song.mStreamData = std::move(data);
    } else {
        // The length goes with the memory: without it the library cannot know where the data ends.
        const uint32_t length = static_cast<uint32_t>(data.size());
        // A module does not need the file bytes after loading, so the local buffer may go when
        // this method returns. The size limit on the read keeps the 32-bit length exact.
        song.mMusicHandle = mBass->mVersion2 ? mBass->BASS_MusicLoad(1, data.data(), 0, length, mModuleLoadFlags, 0)
                                             : mBass->BASS_MusicLoadV1(1, data.data(), 0, length, mModuleLoadFlags);
        if (song.mMusicHandle == 0) {
            quill::log_error().open() << "Music \"" << fileName << "\" not loaded (error " << mBass->BASS_ErrorGetCode()
                                      << ")\n";
            return false;
        }
    }
    mSongs.emplace(id, std::move(song));
    return true;
}

// Starts at the song's cap and cancels any running fade. For a module the offset is an order
// number; for a stream it is a position, where 0 starts from the beginning and -1 plays without
// asking for a restart.
void BassMusicInterface::PlayMusic(int32_t id, int32_t offset, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolume = song->mCap;
    song->mVolumeStep = 0.0;
    song->mStopWhenFaded = noLoop;
    SetChannelVolume(*song);
    mBass->BASS_ChannelStop(song->Handle());
    if (song->mMusicHandle) {
        const uint32_t flags =
            mBass->mVersion2 ? (0x8200u | (noLoop ? 0 : bass::kSampleLoop)) : (noLoop ? 0 : bass::kSampleLoop);
        mBass->PlayFromOrder(song->mMusicHandle, offset, flags);
    } else {
        mBass->BASS_ChannelSetFlags(song->mStreamHandle, noLoop ? 0 : bass::kSampleLoop);
        mBass->BASS_ChannelPlay(song->mStreamHandle, offset != -1);
        // The seek follows the play call because that call restarts the stream and would undo an
        // earlier seek.
        if (offset > 0)
            mBass->BASS_ChannelSetPosition(song->mStreamHandle, static_cast<bass::Qword>(static_cast<int64_t>(offset)));
    }
}

void BassMusicInterface::StopMusic(int32_t id) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolume = 0.0;
    mBass->BASS_ChannelStop(song->Handle());
}

void BassMusicInterface::PauseMusic(int32_t id) {
    if (Song* song = Find(id)) mBass->BASS_ChannelPause(song->Handle());
}

void BassMusicInterface::ResumeMusic(int32_t id) {
    // The 0 asks for no restart, so a paused song goes on from where it stopped.
    if (Song* song = Find(id)) mBass->BASS_ChannelPlay(song->Handle(), 0);
}

void BassMusicInterface::StopAllMusic() {
    if (!mBass) return;
    for (auto& entry : mSongs) {
        entry.second.mVolume = 0.0;
        mBass->BASS_ChannelStop(entry.second.Handle());
    }
}

// The stream is freed before its memory, since it may still be reading from it. The handles are
// not cleared, so the caller must drop the song from the map afterwards.
void BassMusicInterface::FreeSong(Song& song) {
    if (song.mStreamHandle) {
        mBass->BASS_StreamFree(song.mStreamHandle);
        song.mStreamData.clear();
        song.mStreamData.shrink_to_fit();
    } else if (song.mMusicHandle) {
        mBass->BASS_MusicFree(song.mMusicHandle);
    }
}

// The entry is erased last: the pointer from Find refers into the map, and StopMusic looks the id
// up again.
void BassMusicInterface::UnloadMusic(int32_t id) {
    Song* song = Find(id);
    if (!song) return;
    StopMusic(id);
    FreeSong(*song);
    mSongs.erase(id);
}

void BassMusicInterface::UnloadAllMusic() {
    if (!mBass) return;
    StopAllMusic();
    for (auto& entry : mSongs) FreeSong(entry.second);
    mSongs.clear();
}

void BassMusicInterface::PauseAllMusic() {
    if (!mBass) return;
    // Songs that are stopped or already paused are left alone.
    for (auto& entry : mSongs) {
        if (mBass->BASS_ChannelIsActive(entry.second.Handle()) == bass::kPlaying) {
            mBass->BASS_ChannelPause(entry.second.Handle());
        }
    }
}

void BassMusicInterface::ResumeAllMusic() {
    if (!mBass) return;
    // Picks songs by their present state, so one paused earlier through PauseMusic is resumed as
    // well, while stopped songs stay silent.
    for (auto& entry : mSongs) {
        if (mBass->BASS_ChannelIsActive(entry.second.Handle()) == bass::kPaused) {
            mBass->BASS_ChannelPlay(entry.second.Handle(), 0);
        }
    }
}

// Unlike PlayMusic, this does not set the volume to the cap: the song starts at its current
// mVolume, which is 0.0 after StopMusic. Only the step is stored here; no volume is raised in this
// method.
void BassMusicInterface::FadeIn(int32_t id, int32_t offset, double speed, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    song->mVolumeStep = speed;
    song->mStopWhenFaded = noLoop;
    mBass->BASS_ChannelStop(song->Handle());
    SetChannelVolume(*song);
    if (song->mMusicHandle) {
        // With -1 a module restarts from its beginning, and its flags are not touched.
        if (offset == -1) {
            mBass->BASS_ChannelPlay(song->mMusicHandle, 1);
        } else {
            const uint32_t flags =
                mBass->mVersion2 ? (0x200u | (noLoop ? 0 : bass::kSampleLoop)) : (noLoop ? 0 : bass::kSampleLoop);
            mBass->PlayFromOrder(song->mMusicHandle, offset, flags);
        }
    } else {
        mBass->BASS_ChannelSetFlags(song->mStreamHandle, noLoop ? 0 : bass::kSampleLoop);
        mBass->BASS_ChannelPlay(song->mStreamHandle, offset != -1);
        if (offset > 0)
            mBass->BASS_ChannelSetPosition(song->mStreamHandle, static_cast<bass::Qword>(static_cast<int64_t>(offset)));
    }
}

// Lowering the cap pulls the current volume down with it, but raising it does not bring the volume
// back: a song at 0.8 capped to 0.5 plays at 0.5 and stays there when the cap becomes 1.0.
void BassMusicInterface::SetSongMaxVolume(int32_t id, double volume) {
    Song* song = Find(id);
    if (!song) return;
    song->mCap = volume;
    song->mVolume = std::min(song->mVolume, song->mCap);
    SetChannelVolume(*song);
}

bool BassMusicInterface::IsPlaying(int32_t id) {
    Song* song = Find(id);
    return song && mBass->BASS_ChannelIsActive(song->Handle()) == bass::kPlaying;
}

// Sets the library's overall levels, leaving each song's own mVolume alone. Version 2 takes
// separate stream and music levels, so 0.5 is sent as 50 to both.
void BassMusicInterface::SetVolume(double volume) {
    if (!mBass) return;
    if (mBass->mVersion2) {
        mBass->BASS_SetConfig(bass::kConfigStreamVolume, static_cast<bass::Dword>(volume * 100));
        mBass->BASS_SetConfig(bass::kConfigMusicVolume, static_cast<bass::Dword>(volume * 100));
    } else if (mBass->BASS_SetGlobalVolumes) {
        const int v = static_cast<int>(mMaxGlobalVolume * volume);
        mBass->BASS_SetGlobalVolumes(v, v, v);
    }
}

void BassMusicInterface::SetMusicAmplify(int32_t id, double amplification) {
    if (Song* song = Find(id)) {
        // The factor is sent in hundredths with the fraction dropped, so 0.5 becomes 50.
        mBass->BASS_MusicSetAttribute(song->Handle(), bass::kMusicAmplify,
                                      static_cast<bass::Dword>(amplification * 100));
    }
}

}  // namespace Brio

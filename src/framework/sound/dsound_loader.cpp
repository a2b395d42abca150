// Sound file loading: cached decodes, WAVE files, Ogg Vorbis, Sun audio and MP3 (through FMOD),
// and the cache files written after a decode.
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/dsound_manager.h"
#include "framework/sound/fmod_instance.h"
#include "platform/audio/sound_buffer.h"
#include "platform/audio/sound_decoders.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"
#include "platform/os/safe_save.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Brio {

// A file a loader reads: an archive-layer file, or a cache file on the disk.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Bytes read (fewer at the end).
    virtual int64_t Read(void* buffer, uint32_t bytes) = 0;
    // Positions are absolute, counted in bytes from the start of the file.
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() = 0;
    virtual int64_t Size() = 0;
};

namespace {

constexpr uint8_t kCacheKey = DSoundManager::kCacheKey;

// Owns its archive-layer handle until Close or Release. The other methods pass the handle on
// unchecked, so callers test IsOpen first.
class PakSource : public SoundSource {
public:
    explicit PakSource(const std::string& path) : mFile(PakFileOpen(path, "rb")) {}
    ~PakSource() override { Close(); }
    bool IsOpen() const { return mFile != nullptr; }
    void Close() {
        if (mFile) PakFileClose(mFile);
        mFile = nullptr;
    }
    // Hands the handle to the caller, who must close it from then on; the destructor then finds
    // null and leaves it alone.
    PakFile* Release() {
        PakFile* file = mFile;
        mFile = nullptr;
        return file;
    }
    int64_t Read(void* buffer, uint32_t bytes) override {
        int64_t total = 0;
        auto* out = static_cast<uint8_t*>(buffer);
        while (bytes > 0) {
            // The archive call takes an int, so one request is capped at 1 GiB, which fits. The
            // loop makes up larger reads and carries on after short ones.
            const int chunk = static_cast<int>(std::min<uint32_t>(bytes, 1u << 30));
            const int got = PakFileRead(out + total, 1, chunk, mFile);
            if (got <= 0) break;
            total += got;
            bytes -= static_cast<uint32_t>(got);
        }
        return total;
    }
    bool Seek(int64_t position) override {
        // The archive layer seeks with 32-bit offsets; a larger position is refused rather than
        // cut down to a wrong one.
        return position >= 0 && position <= INT32_MAX &&
               PakFileSeek(mFile, static_cast<int32_t>(position), SEEK_SET) == 0;
    }
    int64_t Tell() override { return PakFileTell(mFile); }
    int64_t Size() override {
        // Measuring moves the file position to the end, so it is saved and put back. ReadWave and
        // DecodeAuFile ask for the size after reading a header and rely on this.
        const int here = PakFileTell(mFile);
        if (PakFileSeek(mFile, 0, SEEK_END) != 0) return -1;
        const int size = PakFileTell(mFile);
        PakFileSeek(mFile, here, SEEK_SET);
        return size;
    }

private:
    PakFile* mFile;
};

class DiskSource : public SoundSource {
public:
    explicit DiskSource(const std::string& path) {
        mFile.open(path, platform::os::FileAccess::read, platform::os::FileCreation::open_existing);
    }
    bool IsOpen() const { return mFile.is_open(); }
    int64_t Read(void* buffer, uint32_t bytes) override {
        int64_t total = 0;
        auto* out = static_cast<uint8_t*>(buffer);
        while (bytes > 0) {
            const int64_t got = mFile.read(out + total, bytes);
            // Both the end of the file and a read error stop the loop, so callers see either one
            // as a count smaller than they asked for.
            if (got <= 0) break;
            total += got;
            bytes -= static_cast<uint32_t>(got);
        }
        return total;
    }
    bool Seek(int64_t position) override { return mFile.seek(position, platform::os::SeekFrom::start) == position; }
    int64_t Tell() override { return mFile.position(); }
    int64_t Size() override { return mFile.size(); }

private:
    platform::os::File mFile;
};

// The top byte is widened to unsigned before its shift, because a value of 0x80 or more moved up
// by 24 would overflow a signed int. The bytes 10 27 00 00 give 10000.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Sun audio headers store the high byte first: 00 00 1F 40 gives 8000.
uint32_t Be32(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Appends the lowest `bytes` bytes of the value, low byte first, whatever the machine's own order:
// 1000 in two bytes becomes E8 03.
void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void LogDamaged(const std::string& path, const std::string& why) {
    quill::log_error().open() << "Sound \"" << path << "\" not loaded: " << why << '\n';
}

// The shared gate in front of buffer creation: mono or stereo, a rate within the platform's
// limits, and 8 or 16 bits. It logs the reason itself, so callers just return.
bool ShapeOk(unsigned channels, uint32_t rate, unsigned bits, const std::string& path) {
    if (channels < 1 || channels > 2) {
        LogDamaged(path, "unsupported channel count " + std::to_string(channels));
        return false;
    }
    if (rate < platform::audio::kMinFrequency || rate > platform::audio::kMaxFrequency) {
        LogDamaged(path, "unsupported sample rate " + std::to_string(rate));
        return false;
    }
    if (bits != 8 && bits != 16) {
        LogDamaged(path, "unsupported sample size " + std::to_string(bits));
        return false;
    }
    return true;
}

// Mu-law magnitude of one Sun audio byte (already OR 0x80), as the segments give it.
int32_t MuLawMagnitude(int m) {
    // Louder segments have smaller byte values, and the step doubles from one segment to the next,
    // from 2 up to 256. The formulas meet at the borders: 240 gives 30 and 239 gives 32. Silence
    // is 255, giving 0, and the peak is 128, giving 7904.
    if (m >= 240) return (255 - m) * 2;
    if (m >= 224) return (247 - m) * 4;
    if (m >= 208) return (235 - m) * 8;
    if (m >= 192) return (221 - m) * 16;
    if (m >= 176) return (206 - m) * 32;
    if (m >= 160) return 12192 - 64 * m;
    if (m >= 144) return 22368 - 128 * m;
    return 40672 - 256 * m;  // 128 to 143: the loudest segment, continued to its end
}

// The four functions from here adapt the archive layer to the callbacks of the Vorbis reader, with
// the PakFile handle passed as the untyped source.
size_t PakRead(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0 || count == 0) return 0;
    // Limits the count so that size times count stays within an int, which is what the archive
    // layer takes. The reader gets a short count and can ask again.
    const size_t limit = static_cast<size_t>(INT32_MAX) / size;
    const int got = PakFileRead(buffer, static_cast<int>(size), static_cast<int>(std::min(count, limit)),
                                static_cast<PakFile*>(source));
    return got > 0 ? static_cast<size_t>(got) : 0;
}
int PakSeek(void* source, int64_t offset, int origin) {
    if (!source) return -1;
    // Checked before the cast, since a 64-bit offset cut to 32 bits would land somewhere else in
    // the file.
    if (offset < INT32_MIN || offset > INT32_MAX) return -1;
    return PakFileSeek(static_cast<PakFile*>(source), static_cast<int32_t>(offset), origin) == 0 ? 0 : -1;
}
int PakClose(void* source) { return PakFileClose(static_cast<PakFile*>(source)); }
long PakTell(void* source) { return PakFileTell(static_cast<PakFile*>(source)); }

}  // namespace

// An empty result means "do not cache this sound". That covers names of one or two characters,
// names starting with a slash or backslash, names with a drive letter, and names that
// resolve_in_root turns down.
std::string DSoundManager::CachePathOf(const std::string& name) const {
    if (name.size() <= 2 || name[0] == '\\' || name[0] == '/' || name[1] == ':') return std::string();
    std::string resolved;
    if (!platform::os::resolve_in_root(mCacheFolder, name + ".wav", resolved)) return std::string();
    return resolved;
}

// Replaces the sound's source buffer with a new one and returns it locked through `data`. On true
// the caller must fill it and then Unlock it with the same pointer and size. On false nothing new
// is stored, and the slot's former buffer has been released already.
bool DSoundManager::CreateLockedBuffer(int id, unsigned channels, uint32_t rate, unsigned bits, uint32_t bytes,
                                       void** data) {
    ReleaseBuffer(id);
    const platform::audio::WaveFormat format = platform::audio::pcm_format(channels, rate, bits);
    platform::audio::BufferDescription description;
    description.flags = 0x80EA;
    description.bytes = bytes;
    description.format = &format;
    std::unique_ptr<platform::audio::SoundBuffer> buffer;
    if (mDirectSound->CreateSoundBuffer(description, &buffer) != platform::audio::kSoundOk) return false;
    uint32_t locked = 0;
    // A lock over fewer bytes than asked also counts as failure, because the decoders write all
    // `bytes` through one pointer.
    if (buffer->Lock(0, bytes, data, &locked) != platform::audio::kSoundOk || locked != bytes) return false;
    mDataSizes[id] = bytes;
    // Stored only once the lock has succeeded, so a failure above lets the local pointer destroy
    // the buffer.
    mSourceBuffers[id] = std::move(buffer);
    return true;
}

// Tries the cached decode first, then .wav, .mp3, .ogg and .au, and stops at the first that loads.
// The three decoded formats are written to the cache for the next run; a .wav is not, as it needs
// no decoding. A cache file that cannot be written does not fail the load.
bool DSoundManager::LoadSound(int id, const std::string& name) {
    if (id < 0 || id >= kMaxSounds) return false;
    ReleaseSound(id);
    // With no sound device the load counts as a success, so a machine without sound does not
    // report missing files.
    if (!mDirectSound) return true;
    mFileNames[id] = name;

    const std::string cache_path = CachePathOf(name);
    if (!cache_path.empty()) {
        // The source lives only in this block, so the cache file is closed again before
        // WriteCachedSound may replace it.
        DiskSource cached(cache_path);
        if (cached.IsOpen() && ReadWave(id, cached, cache_path)) return true;
        // Reached when the cache file is absent, out of date or unreadable; the folder has to
        // exist before a new one can be saved.
        platform::os::create_folders(DirectoryOf(cache_path, false));
    }
    if (ReadWaveFile(id, name + ".wav")) return true;
    if (mFmod && DecodeMp3File(id, name + ".mp3")) {
        WriteCachedSound(id, cache_path, name + ".mp3");
        return true;
    }
    if (DecodeOggFile(id, name + ".ogg")) {
        WriteCachedSound(id, cache_path, name + ".ogg");
        return true;
    }
    if (DecodeAuFile(id, name + ".au")) {
        WriteCachedSound(id, cache_path, name + ".au");
        return true;
    }
    // Stored before the attempts, so it is taken back when none of them succeeds.
    mFileNames[id].clear();
    return false;
}

bool DSoundManager::ReadWaveFile(int id, const std::string& path) {
    if (!ValidId(id) || !mDirectSound) return false;
    PakSource file(path);
    return file.IsOpen() && ReadWave(id, file, path);
}

// Walks the chunks of a WAVE file, either a plain one or a cache file from WriteCachedSound, and
// returns true once a data chunk has filled the buffer. Anything that describes the samples must
// come before that chunk: "fmt " sets their shape, "dep " can reject the file as out of date, and
// "xor " gives the key.
bool DSoundManager::ReadWave(int id, SoundSource& file, const std::string& path) {
    uint8_t header[12];
    if (file.Read(header, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return false;
    }
    const int64_t size = file.Size();
    unsigned bits = 16, channels = 1;
    uint32_t rate = 22050;
    // Zero means the samples are stored plain; a "xor " chunk replaces it.
    uint8_t key = 0;
    for (;;) {
        uint8_t chunk[8];
        const int64_t got = file.Read(chunk, 8);
        // No bytes at all is a clean end without a data chunk and fails silently; one to seven
        // bytes mean a cut header and are logged.
        if (got < 8) {
            if (got > 0) LogDamaged(path, "chunk header cut short");
            return false;
        }
        const uint32_t length = Le32(chunk + 4);
        const int64_t start = file.Tell();
        const int64_t left = size - start;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            // Only the 16 bytes common to PCM formats are read; the seek at the end of the loop
            // skips any extra ones.
            if (length < 16 || file.Read(fmt, 16) != 16) {
                LogDamaged(path, "format chunk cut short");
                return false;
            }
            if (Le16(fmt) != 1) {
                LogDamaged(path, "not integer PCM (format " + std::to_string(Le16(fmt)) + ")");
                return false;
            }
            channels = Le16(fmt + 2);
            rate = Le32(fmt + 4);
            bits = Le16(fmt + 14);
            if (!ShapeOk(channels, rate, bits, path)) return false;
        } else if (std::memcmp(chunk, "dep ", 4) == 0) {
            // This chunk holds a two-byte name length, the name of the file the sound was decoded
            // from, and that file's write time in eight bytes.
            uint8_t n[2];
            if (file.Read(n, 2) != 2) return false;
            const uint32_t name_length = std::min<uint32_t>(Le16(n), 255);
            char name[256];
            uint8_t stored[8];
            if (file.Read(name, name_length) != name_length || file.Read(stored, 8) != 8) return false;
            // Stays 0 when the source cannot be found, so the cache is then accepted only if the
            // stored time is 0 too.
            int64_t now = 0;
            GetFileLastWriteTime(std::string(name, name_length), now);
            if (Le32(stored) != static_cast<uint32_t>(now) || Le32(stored + 4) != static_cast<uint32_t>(now >> 32)) {
                return false;  // out of date: the source changed since it was decoded
            }
        } else if (std::memcmp(chunk, "xor ", 4) == 0) {
            if (file.Read(&key, 1) != 1) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Compared with what is really left in the file, so that a false length is refused
            // before a buffer of that size is requested.
            if (length > left) {
                LogDamaged(path, "data chunk runs past the end of the file");
                return false;
            }
            // Checked here as well because a file may reach its data without a "fmt " chunk, in
            // which case the defaults of 16 bits, mono and 22050 apply.
            if (!ShapeOk(channels, rate, bits, path)) return false;
            void* data = nullptr;
            if (!CreateLockedBuffer(id, channels, rate, bits, length, &data)) {
                LogDamaged(path, "no sound buffer for " + std::to_string(length) + " bytes");
                ReleaseBuffer(id);
                return false;
            }
            const int64_t read = file.Read(data, length);
            auto* bytes = static_cast<uint8_t*>(data);
            // XOR with the same key undoes the writer's pass. It has to run before Unlock, while
            // the pointer into the buffer is still valid.
            if (key) {
                for (uint32_t i = 0; i < length; ++i) bytes[i] ^= key;
            }
            const bool unlocked = mSourceBuffers[id]->Unlock(data, length) == platform::audio::kSoundOk;
            // A short read is judged only after Unlock, so the buffer is never released while
            // locked.
            if (!unlocked || read != length) {
                ReleaseBuffer(id);
                return false;
            }
            return true;
        }
        // Moves to the next chunk from the recorded start, however much of this one was read, and
        // so steps over unknown chunks whole. A chunk reaching past the end of the file ends the
        // load.
        if (start + static_cast<int64_t>(length) > size || !file.Seek(start + length)) return false;
    }
}

// Decodes to 16-bit samples by one of two routes: straight into a buffer of the announced length
// when that length is believable, or through a growing vector when it is missing or too large.
bool DSoundManager::DecodeOggFile(int id, const std::string& path) {
    if (!ValidId(id) || !mDirectSound) return false;
    PakSource source(path);
    if (!source.IsOpen()) return false;
    // Has to be taken before Release, which leaves the source without a handle.
    const int64_t file_size = source.Size();
    platform::audio::ReadCallbacks callbacks;
    callbacks.source = source.Release();
    callbacks.read = PakRead;
    callbacks.seek = PakSeek;
    callbacks.close = PakClose;
    callbacks.tell = PakTell;
    platform::audio::VorbisReader reader;
    std::string error;
    if (!reader.open(callbacks, error)) {
        // The PakSource gave up its handle above, so its destructor will not close it when opening
        // fails.
        PakFileClose(static_cast<PakFile*>(callbacks.source));
        LogDamaged(path, error);
        return false;
    }
    const unsigned channels = static_cast<unsigned>(reader.channels());
    if (!ShapeOk(channels, reader.rate(), 16, path)) return false;
    const uint32_t frame_bytes = channels * 2;
    // Trust the stream's own length only when its size can plausibly hold it; otherwise decode
    // what is really there, so a damaged last page cannot make us allocate gigabytes.
    const int64_t claimed = reader.total_frames() * frame_bytes;
    // Allows 64 decoded bytes for each byte of the file: a 100000-byte file may claim up to
    // 6400000 bytes, about 36 seconds of 44100 Hz stereo. The buffer maximum caps this for larger
    // files.
    const int64_t plausible = std::min<int64_t>(platform::audio::kMaxBufferBytes, std::max<int64_t>(file_size, 1) * 64);
    if (reader.total_frames() > 0 && claimed <= plausible) {
        void* data = nullptr;
        const uint32_t bytes = static_cast<uint32_t>(claimed);
        if (!CreateLockedBuffer(id, channels, reader.rate(), 16, bytes, &data)) {
            ReleaseBuffer(id);
            return false;
        }
        uint32_t filled = 0;
        // One read may deliver less than asked, so the loop goes on until the buffer is full. A
        // stream that ends or fails early leaves `filled` short and is rejected below.
        while (filled < bytes) {
            const long got = reader.read(static_cast<uint8_t*>(data) + filled,
                                         static_cast<int>(std::min<uint32_t>(bytes - filled, 1u << 20)));
            if (got <= 0) break;
            filled += static_cast<uint32_t>(got);
        }
        const bool unlocked = mSourceBuffers[id]->Unlock(data, bytes) == platform::audio::kSoundOk;
        if (!unlocked || filled != bytes) {
            LogDamaged(path, "damaged Ogg Vorbis stream");
            ReleaseBuffer(id);
            return false;
        }
        return true;
    }
    std::vector<uint8_t> pcm;
    uint8_t chunk[16384];
    for (;;) {
        const long got = reader.read(chunk, sizeof chunk);
        if (got == 0) break;
        // Tested before the insert, so the vector does not grow past the largest buffer allowed.
        if (got < 0 || pcm.size() + static_cast<size_t>(got) > platform::audio::kMaxBufferBytes) {
            LogDamaged(path, got < 0 ? "damaged Ogg Vorbis stream" : "decodes to more than a sound may hold");
            return false;
        }
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    void* data = nullptr;
    // Drops an incomplete last frame: 4098 bytes of stereo, at 4 bytes a frame, become 4096.
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() - pcm.size() % frame_bytes);
    if (!CreateLockedBuffer(id, channels, reader.rate(), 16, bytes, &data)) {
        LogDamaged(path, "no samples decoded");
        ReleaseBuffer(id);
        return false;
    }
    std::memcpy(data, pcm.data(), bytes);
    if (mSourceBuffers[id]->Unlock(data, bytes) != platform::audio::kSoundOk) {
        ReleaseBuffer(id);
        return false;
    }
    return true;
}

// Loads the two Sun audio encodings accepted here: 1, mu-law, widened to 16 bits, and 2, signed
// 8-bit samples. The header is six big-endian 32-bit fields, and the samples start at the offset
// it gives.
bool DSoundManager::DecodeAuFile(int id, const std::string& path) {
    if (!ValidId(id) || !mDirectSound) return false;
    PakSource file(path);
    if (!file.IsOpen()) return false;
    uint8_t header[24];
    if (file.Read(header, 24) != 24 || std::memcmp(header, ".snd", 4) != 0) return false;
    const uint32_t offset = Be32(header + 4);
    uint32_t data_size = Be32(header + 8);
    const uint32_t encoding = Be32(header + 12);
    const uint32_t rate = Be32(header + 16);
    const uint32_t channels = Be32(header + 20);
    const int64_t size = file.Size();
    // The fixed header alone takes 24 bytes, so a smaller offset would point back into it.
    if (offset < 24 || offset > size || !file.Seek(offset)) {
        LogDamaged(path, "data offset outside the file");
        return false;
    }
    if (data_size == 0xFFFFFFFFu) data_size = static_cast<uint32_t>(size - offset);  // "unknown size"
    if (data_size > size - offset) {
        LogDamaged(path, "data runs past the end of the file");
        return false;
    }
    if (encoding != 1 && encoding != 2) {
        LogDamaged(path, "unsupported Sun audio encoding " + std::to_string(encoding));
        return false;
    }
    const unsigned bits = encoding == 1 ? 16 : 8;
    if (!ShapeOk(channels, rate, bits, path)) return false;
    // The size after decoding: 1000 mu-law bytes need 16 * 1000 / 8 = 2000 bytes, while 8-bit data
    // keeps its size. The 64-bit product lets the limit below see the true value.
    const uint64_t bytes = static_cast<uint64_t>(bits) * data_size / 8;
    void* data = nullptr;
    if (bytes > platform::audio::kMaxBufferBytes ||
        !CreateLockedBuffer(id, channels, rate, bits, static_cast<uint32_t>(bytes), &data)) {
        LogDamaged(path, "no sound buffer for " + std::to_string(bytes) + " bytes");
        ReleaseBuffer(id);
        return false;
    }
    std::vector<uint8_t> source(data_size);
    const int64_t read = file.Read(source.data(), data_size);
    if (encoding == 2) {
        // Sun audio holds signed 8-bit samples; 8-bit buffers play unsigned ones.
        auto* out = static_cast<uint8_t*>(data);
        for (uint32_t i = 0; i < data_size; ++i) out[i] = source[i] ^ 0x80;
    } else {
        auto* out = static_cast<int16_t*>(data);
        for (uint32_t i = 0; i < data_size; ++i) {
            const int b = source[i];
            const int32_t sign = b >= 0x80 ? 1 : -1;
            // OR 0x80 folds both halves of the byte range onto 128 to 255, leaving the sign to the
            // top bit. Byte 0x00 gives -7904 * 4 = -31616 and 0x80 gives 31616, so the result fits
            // 16 bits; 0xFF gives 0.
            out[i] = static_cast<int16_t>(sign * MuLawMagnitude(b | 0x80) * 4);
        }
    }
    const bool unlocked = mSourceBuffers[id]->Unlock(data, static_cast<uint32_t>(bytes)) == platform::audio::kSoundOk;
    if (!unlocked || read != data_size) {
        ReleaseBuffer(id);
        return false;
    }
    return true;
}

// FMOD opens and decodes the file as a sample; the samples are then copied into an ordinary sound
// buffer and the FMOD sample is freed. Needs the FMOD module as well as the sound device.
bool DSoundManager::DecodeMp3File(int id, const std::string& path) {
    if (!ValidId(id) || !mDirectSound || !mFmod) return false;
    platform::audio::fmod::Sample* sample = mFmod->mSampleLoad(platform::audio::fmod::kFreeIndex, path.c_str(), 0, 0);
    if (!sample) return false;
    const unsigned mode = mFmod->mSampleGetMode(sample);
    int frequency = 0;
    mFmod->mSampleGetDefaults(sample, &frequency, nullptr, nullptr, nullptr);
    const unsigned channels = (mode & platform::audio::fmod::kMono) ? 1 : 2;
    const unsigned bits = (mode & platform::audio::fmod::k8Bits) ? 8 : 16;
    // FMOD gives the length in sample frames, so 1000 frames of 16-bit stereo take 1000 * 2 * 16 /
    // 8 = 4000 bytes.
    const uint64_t bytes = static_cast<uint64_t>(mFmod->mSampleGetLength(sample)) * channels * bits / 8;
    void* data = nullptr;
    if (!ShapeOk(channels, static_cast<uint32_t>(frequency), bits, path) || bytes > platform::audio::kMaxBufferBytes ||
        !CreateLockedBuffer(id, channels, static_cast<uint32_t>(frequency), bits, static_cast<uint32_t>(bytes),
                            &data)) {
        ReleaseBuffer(id);
        mFmod->mSampleFree(sample);
        return false;
    }
    void* first = nullptr;
    void* second = nullptr;
    unsigned first_length = 0, second_length = 0;
    if (mFmod->mSampleLock(sample, 0, static_cast<int>(bytes), &first, &second, &first_length, &second_length)) {
        // Copies no more than the first locked part holds, and no more than the buffer was created
        // for.
        std::memcpy(data, first, std::min<uint64_t>(first_length, bytes));
        mFmod->mSampleUnlock(sample, first, second, first_length, second_length);
    }
    mSourceBuffers[id]->Unlock(data, static_cast<uint32_t>(bytes));
    mFmod->mSampleFree(sample);
    return true;
}

// Saves a freshly decoded sound as a WAVE file that ReadWave accepts, with two added chunks: "dep
// " ties it to its source and "xor " names the key its samples are stored with. An empty path,
// meaning the sound is not to be cached, returns false at once.
bool DSoundManager::WriteCachedSound(int id, const std::string& cache_path, const std::string& source_path) {
    if (cache_path.empty() || !ValidId(id) || !mSourceBuffers[id]) return false;
    platform::audio::SoundBuffer& buffer = *mSourceBuffers[id];
    void* data = nullptr;
    uint32_t locked = 0;
    if (buffer.Lock(0, mDataSizes[id], &data, &locked) != platform::audio::kSoundOk) return false;
    platform::audio::WaveFormat format;
    buffer.GetFormat(&format);
    int64_t source_time = 0;
    // Ignoring the result is deliberate in effect: a source whose time cannot be found is recorded
    // with 0, the same value ReadWave computes for it.
    GetFileLastWriteTime(source_path, source_time);
    const std::string name = source_path.substr(0, std::min<size_t>(source_path.size(), 0xFFFF));
    const uint32_t block_align = format.channels * format.bits_per_sample / 8u;

    std::string file;
    // 71 is everything except the name and the samples: 12 for the RIFF header, 24 for the format
    // chunk, 18 for the fixed part of "dep ", 9 for "xor " and 8 for the data header.
    file.reserve(71 + name.size() + locked);
    file.append("RIFF");
    PutLe(file, 0, 4);  // patched below
    file.append("WAVEfmt ");
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);
    PutLe(file, format.channels, 2);
    PutLe(file, format.samples_per_sec, 4);
    PutLe(file, format.samples_per_sec * block_align, 4);
    PutLe(file, block_align, 2);
    PutLe(file, format.bits_per_sample, 2);
    file.append("dep ");
    // The name plus 10 bytes: 2 for its length and 8 for the time. A 14-character name makes a
    // chunk of 24.
    PutLe(file, name.size() + 10, 4);
    PutLe(file, name.size(), 2);
    file.append(name);
    PutLe(file, static_cast<uint64_t>(source_time), 8);
    file.append("xor ");
    PutLe(file, 1, 4);
    file.push_back(static_cast<char>(kCacheKey));
    file.append("data");
    PutLe(file, locked, 4);
    const size_t samples_at = file.size();
    file.append(static_cast<const char*>(data), locked);
    // Covers only the samples; the headers stay plain so that ReadWave can find the key before it
    // needs it.
    for (size_t i = samples_at; i < file.size(); ++i) file[i] = static_cast<char>(file[i] ^ kCacheKey);
    // The RIFF length leaves out its own 8-byte header. With a 14-character name and 1000 sample
    // bytes the file has 1085 bytes and the field holds 1077.
    const uint32_t riff = static_cast<uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);

    const bool saved = platform::os::save_file(cache_path, file.data(), file.size());
    if (!saved) quill::log_warning().open() << "Sound cache \"" << cache_path << "\" not written\n";
    // Reports whether the buffer was unlocked, not whether the file was saved; a failed save is
    // just logged.
    return buffer.Unlock(data, locked) == platform::audio::kSoundOk;
}

// Finds a file's write time in the archive if it is listed there, otherwise on the disk. When it
// returns false the time is 0, which the cache code uses as it stands.
bool DSoundManager::GetFileLastWriteTime(const std::string& path, int64_t& time) {
    time = 0;
    PakInterface* pak = GetPakInterface();
    if (pak && pak->IsInArchive(path)) {
        // The archive's search wants a pattern: take the entry of exactly this name among its matches.
        const std::string name = FileNameOf(path);
        const std::string folder = DirectoryOf(path, false);
        PakFindData found;
        PakFindState* state = pak->FindFirst(folder.empty() ? "*" : folder + "\\*", &found);
        bool matched = false;
        while (state && !matched) {
            matched = platform::os::equal_ignoring_case(found.mFileName, name);
            if (!matched && !pak->FindNext(state, &found)) break;
        }
        // The search state is closed whether or not an entry matched, before the result is used.
        if (state) pak->FindClose(state);
        if (matched) time = found.mLastWriteTime;
        return matched;
    }
    platform::os::FileInfo info;
    // A folder of the same name does not count as the file.
    if (!platform::os::query_file(path, info) || info.directory) return false;
    time = info.times.written;
    return true;
}

}  // namespace Brio

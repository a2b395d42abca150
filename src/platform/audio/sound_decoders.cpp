// Decoders into 16-bit PCM over libvorbisfile, libmpg123, libopenmpt and our own RIFF reader.
#include "platform/audio/sound_decoders.h"

#include "platform/audio/mixer.h"
#include "platform/audio/wave_format.h"

#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform::audio {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
    // would overflow a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The common gate on mono or stereo and on the mixer's rate range. error is written only on
// failure, so callers can return straight away.
bool check_shape(int channels, long rate, std::string& error) {
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (rate < static_cast<long>(kMinFrequency) || rate > static_cast<long>(kMaxFrequency)) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    return true;
}

bool finish(DecodedSound& out, std::string& error) {
    // Turns the flat sample count into whole frames and trims the rest: 5 stereo samples become 2
    // frames and 4 samples. Zero channels count as zero frames, which avoids the division and ends
    // in the error below.
    out.frames = out.channels ? static_cast<std::uint32_t>(out.samples.size() / out.channels) : 0;
    out.samples.resize(static_cast<std::size_t>(out.frames) * out.channels);
    if (out.frames == 0) {
        error = "no samples decoded";
        return false;
    }
    return true;
}

// Memory as a file for libvorbisfile.
struct MemoryFile {
    // A view of the caller's bytes, which must outlive the decoder reading them. pos never passes
    // size.
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Follows fread: returns complete items, not bytes. With 10 bytes left and items of 4, it copies 8
// and returns 2; at the end it returns 0, which libvorbisfile takes as end of file.
std::size_t memory_read(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (m->size - m->pos) / size);
    std::memcpy(buffer, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

// Reads a whole open Vorbis stream; `size_hint` (the file's size) sizes the first allocation.
bool drain_vorbis(OggVorbis_File& file, std::size_t size_hint, DecodedSound& out, std::string& error) {
    vorbis_info* info = ov_info(&file, -1);
    if (!info || !check_shape(info->channels, info->rate, error)) {
        if (!info) error = "no stream information";
        return false;
    }
    out.channels = static_cast<std::uint16_t>(info->channels);
    out.rate = static_cast<std::uint32_t>(info->rate);
    // Only a first guess, and the vector grows if it is too low. A 100,000-byte file reserves
    // 800,000 samples, unless the cap is lower.
    out.samples.reserve(std::min<std::size_t>(size_hint * 8, kMaxDecodedSamples));
    std::int16_t chunk[4096];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples. A call may fill only part
        // of chunk, so the loop runs until it returns 0; got counts bytes over all channels.
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk), sizeof chunk, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            error = "damaged Ogg Vorbis stream";
            return false;
        }
        // A chained stream may start a new section with another layout. out has a single channel
        // count, so mixing layouts would misalign the interleaved samples.
        vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out.channels) {
            error = "the stream changes its channel count";
            return false;
        }
        const std::size_t samples = static_cast<std::size_t>(got) / 2;
        // Tested before the insertion, so the result never exceeds the limit, whatever the stream
        // claims.
        if (out.samples.size() + samples > kMaxDecodedSamples) {
            error = "decodes to more samples than a sound may hold";
            return false;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + samples);
    }
    return finish(out, error);
}

// Reserves room for the stream's samples as the decoder estimates them, held to what a sound may
// hold and to what so many bytes could decode to (a damaged header may claim any length).
void reserve_mpeg_samples(mpg123_handle* handle, int channels, std::size_t bytes, DecodedSound& out) {
    const off_t frames = mpg123_length(handle);
    // An unknown or empty length reserves nothing; the samples then grow the vector as they
    // arrive.
    if (frames <= 0) return;
    // No MPEG audio stream packs more than 48 sample frames into a byte.
    const std::size_t most = std::min<std::size_t>(kMaxDecodedSamples, bytes * 48 * std::size_t(channels));
    // For a 1,000-byte stereo stream the reservation stops at 1,000 * 48 * 2 = 96,000 samples,
    // even if the header claims hours.
    out.samples.reserve(std::min<std::size_t>(std::size_t(frames) * std::size_t(channels), most));
}

void init_mpg123() {
    static std::once_flag once;
    // Decoders may be called from several threads; call_once lets one run the library's
    // initialisation while the others wait for it.
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

bool decode_wav(const void* data, std::size_t size, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The size test comes first, so the comparisons never read past a shorter input. The RIFF
    // length field itself is not consulted.
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // These values apply when a data chunk comes before any format chunk.
    int channels = 1, bits = 16;
    std::uint32_t rate = 22050;
    std::size_t pos = 12;
    // pos never exceeds size, so the unsigned subtraction cannot wrap: a chunk is skipped only
    // once its length is known to fit in what is left.
    while (size - pos >= 8) {
        const std::uint8_t* chunk = p + pos;
        const std::uint32_t length = le32(chunk + 4);
        pos += 8;
        const std::size_t left = size - pos;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The 16 bytes read below must be both claimed by the chunk and present in the file. A
            // longer format chunk is fine; its extra bytes are skipped with the rest.
            if (length < 16 || left < 16) {
                error = "format chunk cut short";
                return false;
            }
            if (le16(p + pos) != kFormatPcm) {
                error = "not integer PCM";
                return false;
            }
            channels = le16(p + pos + 2);
            rate = le32(p + pos + 4);
            bits = le16(p + pos + 14);
            if (!check_shape(channels, rate, error)) return false;
            // Besides rejecting other formats, this keeps the bits / 8 divisor in the data branch
            // at 1 or 2.
            if (bits != 8 && bits != 16) {
                error = "unsupported sample size " + std::to_string(bits);
                return false;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const std::size_t bytes = std::min<std::size_t>(length, left);  // a cut file plays what it has
            // Counts single samples over both channels. An odd last byte of 16-bit data is
            // dropped: 7 bytes give 3 samples.
            const std::size_t count = bytes / static_cast<std::size_t>(bits / 8);
            if (count > kMaxDecodedSamples) {
                error = "more samples than a sound may hold";
                return false;
            }
            out.channels = static_cast<std::uint16_t>(channels);
            out.rate = rate;
            out.samples.resize(count);
            const std::uint8_t* s = p + pos;
            if (bits == 8) {
                for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>((s[i] - 128) * 256);
            } else {
                // Assembling the bytes through le16 works at any alignment and on any byte order;
                // the cast restores the sign, so 0xFFFF becomes -1.
                for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<std::int16_t>(le16(s + 2 * i));
            }
            // The first data chunk decides the result; whatever follows it is not read.
            return finish(out, error);
        }
        // A chunk that runs past the end leaves no position to continue from, so the search ends
        // without data.
        if (length > left) break;
        pos += length;
    }
    error = "no data chunk";
    return false;
}

bool decode_vorbis(const void* data, std::size_t size, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    MemoryFile memory{static_cast<const std::uint8_t*>(data), size, 0};
    // Read straight through: a seekable source makes libvorbisfile scan the whole stream for its
    // links and length before the first sample, which costs more than growing the result.
    const ov_callbacks callbacks{memory_read, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    // On failure libvorbisfile has already released its own state, so ov_clear is due only after a
    // successful open.
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const bool ok = drain_vorbis(file, size, out, error);
    ov_clear(&file);
    return ok;
}

bool decode_mpeg(const void* data, std::size_t size, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    init_mpg123();
    int result = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &result);
    if (!handle) {
        error = "cannot start the MPEG decoder";
        return false;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted output formats, so that only the signed 16-bit ones added below remain
    // and chunk can be read as int16. Allowing both mono and stereo keeps the stream's own channel
    // count.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (std::size_t i = 0; i < rate_count; ++i) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The size lets the decoder tell the stream's length once it knows the format, so the samples
    // are allocated once (growing them copied each sample several times, most into fresh pages).
    bool ok = mpg123_open_feed(handle) == MPG123_OK &&
              mpg123_set_filesize(handle, static_cast<off_t>(std::min<std::size_t>(size, 0x7FFFFFFF))) == MPG123_OK &&
              mpg123_feed(handle, static_cast<const unsigned char*>(data), size) == MPG123_OK;
    if (!ok) error = "the MPEG decoder refused the data";
    std::int16_t chunk[4608];
    // The whole input was fed beforehand, so a request for more data means the end of the stream
    // here, not a pause.
    while (ok) {
        std::size_t done = 0;
        result = mpg123_read(handle, chunk, sizeof chunk, &done);
        // Reported before the first samples and again whenever the format changes. A repeat with
        // the same shape is accepted; a different one fails, since out holds one rate and one
        // channel count.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
            if (out.channels != 0 && (out.channels != channels || out.rate != static_cast<std::uint32_t>(rate))) {
                error = "the stream changes its format";
                ok = false;
                break;
            }
            if (!check_shape(channels, rate, error)) {
                ok = false;
                break;
            }
            // out.channels is still 0 only at the first format, so the reservation is made once
            // and must come before the assignment below.
            if (out.channels == 0) reserve_mpeg_samples(handle, channels, size, out);
            out.channels = static_cast<std::uint16_t>(channels);
            out.rate = static_cast<std::uint32_t>(rate);
        } else if (result != MPG123_OK && result != MPG123_NEED_MORE && result != MPG123_DONE) {
            error = std::string("damaged MPEG stream: ") + mpg123_plain_strerror(result);
            ok = false;
            break;
        }
        // done is in bytes. The last samples can arrive together with the end result, so they are
        // appended before the loop is left.
        const std::size_t samples = done / 2;
        if (out.samples.size() + samples > kMaxDecodedSamples) {
            error = "decodes to more samples than a sound may hold";
            ok = false;
            break;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + samples);
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;
    }
    // Errors inside the loop break out instead of returning, so the handle is freed here on either
    // outcome.
    mpg123_delete(handle);
    if (!ok) return false;
    // No format was ever announced, so the data held nothing recognisable as MPEG audio; this
    // gives a clearer message than finish would.
    if (out.channels == 0) {
        error = "no MPEG audio frames found";
        return false;
    }
    return finish(out, error);
}

bool decode_module(const void* data, std::size_t size, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    int code = 0;
    const char* message = nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(
        data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, &code, &message, nullptr);
    if (!module) {
        error = std::string("not a tracker module") + (message ? std::string(": ") + message : std::string());
        // The library allocates the message, so it has to be released through the library, after
        // its text has been copied into error.
        openmpt_free_string(message);
        return false;
    }
    openmpt_free_string(message);
    // Plays the module once, so that the read loop below reaches an end.
    openmpt_module_set_repeat_count(module, 0);
    const double seconds = openmpt_module_get_duration_seconds(module);
    // Half the sample limit, because each stereo frame takes two samples, turned into seconds at
    // the output rate.
    const double limit = static_cast<double>(kMaxDecodedSamples / 2) / kOutputRate;
    // Written as a negated comparison so that a NaN duration is refused too.
    if (!(seconds >= 0.0) || seconds > limit) {
        openmpt_module_destroy(module);
        error = "the module plays longer than a song may";
        return false;
    }
    const std::int32_t orders = std::min<std::int32_t>(openmpt_module_get_num_orders(module), 256);
    for (std::int32_t o = 0; o < orders; ++o) {
        // Seeking returns the time in seconds at which the order starts, which becomes a frame
        // index: at 44100 Hz, an order at 2.0 seconds gets frame 88200. The clamp keeps entries
        // within the module's duration.
        const double at = openmpt_module_set_position_order_row(module, o, 0);
        const double frame = std::clamp(at, 0.0, seconds) * kOutputRate;
        out.order_frames.push_back(static_cast<std::uint32_t>(frame));
    }
    // The loop above leaves the module at the last order visited; without this rewind rendering
    // would start there.
    openmpt_module_set_position_order_row(module, 0, 0);
    out.channels = 2;
    out.rate = kOutputRate;
    // The extra frame covers the fraction lost when the duration is cut to whole frames.
    out.samples.reserve(static_cast<std::size_t>(seconds * kOutputRate + 1) * 2);
    std::int16_t chunk[2 * 1024];
    for (;;) {
        // Returns frames, not samples: 1024 frames fill the 2048 entries of chunk, hence the
        // factors of 2 below.
        const std::size_t got = openmpt_module_read_interleaved_stereo(module, kOutputRate, 1024, chunk);
        if (got == 0) break;
        // The duration check above relies on the library's estimate, so the limit is enforced
        // again on what is really rendered.
        if (out.samples.size() + 2 * got > kMaxDecodedSamples) {
            openmpt_module_destroy(module);
            error = "the module plays longer than a song may";
            return false;
        }
        out.samples.insert(out.samples.end(), chunk, chunk + 2 * got);
    }
    openmpt_module_destroy(module);
    return finish(out, error);
}

// Chooses by the first four bytes. MPEG audio has no single fixed signature, so it takes whatever
// is left, including inputs under 4 bytes. Compressed audio in a RIFF file still goes to
// decode_wav, which refuses it.
bool decode_stream(const void* data, std::size_t size, DecodedSound& out, std::string& error) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (size >= 4 && std::memcmp(p, "RIFF", 4) == 0) return decode_wav(data, size, out, error);
    if (size >= 4 && std::memcmp(p, "OggS", 4) == 0) return decode_vorbis(data, size, out, error);
    return decode_mpeg(data, size, out, error);
}

struct VorbisReader::State {
    // libvorbisfile keeps a pointer to callbacks while the file is open, so both live in one heap
    // object whose address stays put.
    OggVorbis_File file;
    ReadCallbacks callbacks;
};

namespace {

// These four adapters unpack the ReadCallbacks passed as the data source and forward to the
// caller's functions, of which only read is required.
std::size_t callback_read(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto* c = static_cast<ReadCallbacks*>(source);
    return c->read(buffer, size, count, c->source);
}
int callback_seek(void* source, ogg_int64_t offset, int origin) {
    auto* c = static_cast<ReadCallbacks*>(source);
    // Failing here tells libvorbisfile that the source cannot seek, and it then reads the stream
    // straight through.
    return c->seek ? c->seek(c->source, offset, origin) : -1;
}
int callback_close(void* source) {
    auto* c = static_cast<ReadCallbacks*>(source);
    // With no close function there is nothing to release, which counts as success.
    return c->close ? c->close(c->source) : 0;
}
long callback_tell(void* source) {
    auto* c = static_cast<ReadCallbacks*>(source);
    return c->tell ? c->tell(c->source) : -1;
}

}  // namespace

VorbisReader::VorbisReader() : state_(new State) {}

VorbisReader::~VorbisReader() {
    // Must precede the delete, as clearing the file calls back through the callbacks stored in
    // State.
    close();
    delete state_;
}

bool VorbisReader::open(const ReadCallbacks& callbacks, std::string& error) {
    // Lets a reader be reused: the previous stream is released before its callbacks are
    // overwritten.
    close();
    state_->callbacks = callbacks;
    const ov_callbacks c{callback_read, callback_seek, callback_close, callback_tell};
    // When opening fails, open_ stays false and the close callback isn't run, so the source
    // remains the caller's to release.
    if (!callbacks.read || ov_open_callbacks(&state_->callbacks, &state_->file, nullptr, 0, c) < 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    open_ = true;
    vorbis_info* info = ov_info(&state_->file, -1);
    channels_ = info ? info->channels : 0;
    rate_ = info && info->rate > 0 ? static_cast<std::uint32_t>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
    // A source that cannot seek has no known length; the library's various negative codes are
    // reduced to -1.
    total_frames_ = total >= 0 ? total : -1;
    return true;
}

// Returns bytes of little-endian signed 16-bit samples, often fewer than asked for, 0 at the end
// and a negative value on error. Callers have to loop to fill a buffer.
long VorbisReader::read(void* buffer, int bytes) {
    if (!open_) return -1;
    int section = 0;
    const long got = ov_read(&state_->file, static_cast<char*>(buffer), bytes, 0, 2, 1, &section);
    if (got > 0) {
        vorbis_info* now = ov_info(&state_->file, section);
        if (!now || now->channels != channels_) return -1;  // a chained stream that changes shape
    }
    return got;
}

void VorbisReader::close() {
    // Makes repeated calls harmless and keeps ov_clear away from a file that was never opened.
    // Clearing also runs the caller's close function.
    if (!open_) return;
    ov_clear(&state_->file);
    open_ = false;
}

}  // namespace platform::audio

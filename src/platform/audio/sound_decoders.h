// Decoders into 16-bit PCM: WAV (our own), Ogg Vorbis, MPEG audio and tracker modules from memory,
// and an Ogg Vorbis reader over caller-supplied file callbacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {

// Most samples (frames x channels) one decode may produce: about 12 minutes of 44.1 kHz stereo.
// Bounds what a damaged header or a hostile stream can make the game allocate.
constexpr std::size_t kMaxDecodedSamples = std::size_t{64} << 20;

struct DecodedSound {
    std::vector<std::int16_t> samples;  // interleaved
    std::uint32_t frames = 0;
    std::uint16_t channels = 0;  // 1 or 2
    std::uint32_t rate = 0;      // Hz
    // Tracker modules only: the first frame of each entry of the order list (an order that is
    // never reached starts at the end).
    std::vector<std::uint32_t> order_frames;
};

// Each answers false with `error` saying why for data it cannot play: a wrong signature, a
// damaged stream, more than 2 channels, a rate outside 100 to 100000 Hz, nothing decoded, or more
// than kMaxDecodedSamples.
bool decode_wav(const void* data, std::size_t size, DecodedSound& out, std::string& error);
bool decode_vorbis(const void* data, std::size_t size, DecodedSound& out, std::string& error);
bool decode_mpeg(const void* data, std::size_t size, DecodedSound& out, std::string& error);
// Renders one pass of the module at 44.1 kHz stereo.
bool decode_module(const void* data, std::size_t size, DecodedSound& out, std::string& error);
// A stream file by its content: "RIFF" as WAV, "OggS" as Ogg Vorbis, anything else as MPEG audio.
bool decode_stream(const void* data, std::size_t size, DecodedSound& out, std::string& error);

// File operations an Ogg Vorbis reader pulls its bytes through (the C library's shapes).
struct ReadCallbacks {
    void* source = nullptr;
    std::size_t (*read)(void* buffer, std::size_t size, std::size_t count, void* source) = nullptr;
    int (*seek)(void* source, std::int64_t offset, int origin) = nullptr;  // 0 or -1
    int (*close)(void* source) = nullptr;
    long (*tell)(void* source) = nullptr;
};

// An Ogg Vorbis stream read through callbacks, decoded on demand into 16-bit little-endian
// signed samples.
class VorbisReader {
public:
    VorbisReader();
    ~VorbisReader();
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    // False (error set) when the data is not an Ogg Vorbis stream; the source is then left open
    // for the caller to close. Once open, the reader closes the source itself.
    bool open(const ReadCallbacks& callbacks, std::string& error);
    int channels() const { return channels_; }
    std::uint32_t rate() const { return rate_; }
    // Frames of the whole stream as its last page claims them; -1 when unknown.
    std::int64_t total_frames() const { return total_frames_; }
    // Bytes decoded into `buffer` (at most `bytes`), 0 at the end, negative on a damaged stream.
    long read(void* buffer, int bytes);
    void close();

private:
    struct State;
    State* state_;
    bool open_ = false;
    int channels_ = 0;
    std::uint32_t rate_ = 0;
    std::int64_t total_frames_ = -1;
};

}  // namespace platform::audio

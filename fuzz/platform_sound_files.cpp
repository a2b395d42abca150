// Fuzzes the sound decoders: the first byte picks one (WAVE, Ogg Vorbis, MPEG audio, tracker
// module, the stream decoder that chooses by content, and the Ogg Vorbis reader over file
// callbacks), the rest is the file. What decodes has the shape and size the decoders promise.
#include "platform/audio/sound_decoders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Wraps the input in an in-memory file with read, seek and tell callbacks and feeds it to one of
// six decoding paths. Five of them turn the bytes into one sound, whose shape is then checked; the
// sixth opens a reader over the callbacks and pulls blocks until it ends. A failed check aborts,
// so the fuzzer keeps the input. The read position stays between 0 and the size, which the
// subtraction in the read callback relies on.
struct FuzzSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

// Like fread, hands out whole items only: with 10 bytes left, size 4 and count 5 it copies 2
// items, moves on 8 bytes and returns 2. Dividing what is left, rather than multiplying count by
// size, keeps a huge count from overflowing.
std::size_t fuzz_read(void* buffer, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<FuzzSource*>(source);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (s->size - s->at) / size);
    std::memcpy(buffer, s->data + s->at, n * size);
    s->at += n * size;
    return n;
}

int fuzz_seek(void* source, std::int64_t offset, int origin) {
    auto* s = static_cast<FuzzSource*>(source);
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? std::int64_t(s->at) : std::int64_t(s->size);
    // The offset is bounded before it is added, so the sum can't overflow. From position 40 of
    // 100, an offset of -50 gives -10 and is refused with the position unmoved; seeking exactly to
    // the end is allowed.
    if (offset > std::int64_t(s->size) || offset < -std::int64_t(s->size)) return -1;
    const std::int64_t to = base + offset;
    if (to < 0 || to > std::int64_t(s->size)) return -1;
    s->at = std::size_t(to);
    return 0;
}

long fuzz_tell(void* source) { return long(static_cast<FuzzSource*>(source)->at); }

void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void read_through(const std::uint8_t* data, std::size_t size) {
    FuzzSource source{data, size, 0};
    platform::audio::ReadCallbacks callbacks;
    callbacks.source = &source;
    callbacks.read = fuzz_read;
    callbacks.seek = fuzz_seek;
    callbacks.tell = fuzz_tell;
    platform::audio::VorbisReader reader;
    std::string error;
    if (!reader.open(callbacks, error)) return;
    char buffer[4096];
    std::size_t total = 0;
    for (long got; (got = reader.read(buffer, sizeof buffer)) > 0;) {
        if (got > long(sizeof buffer)) broken("a read past its buffer");
        total += std::size_t(got);
        // The total counts bytes; the limit ends a stream that would keep returning data.
        if (total > platform::audio::kMaxDecodedSamples * 2) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* bytes = data + 1;
    const std::size_t count = size - 1;
    platform::audio::DecodedSound sound;
    std::string error;
    bool decoded = false;
    switch (data[0] % 6) {
    case 0: decoded = platform::audio::decode_wav(bytes, count, sound, error); break;
    case 1: decoded = platform::audio::decode_vorbis(bytes, count, sound, error); break;
    case 2: decoded = platform::audio::decode_mpeg(bytes, count, sound, error); break;
    case 3: decoded = platform::audio::decode_module(bytes, count, sound, error); break;
    case 4: decoded = platform::audio::decode_stream(bytes, count, sound, error); break;
    default: read_through(bytes, count); return 0;
    }
    if (!decoded) {
        if (error.empty()) broken("a refusal without a reason");
        return 0;
    }
    // The frame count is widened before the multiplication. 1000 frames in 2 channels must come
    // with exactly 2000 samples.
    if (sound.channels < 1 || sound.channels > 2 || sound.frames == 0 ||
        sound.samples.size() != std::size_t(sound.frames) * sound.channels ||
        sound.samples.size() > platform::audio::kMaxDecodedSamples)
        broken("a decoded sound out of shape");
    return 0;
}

// The JPEG 2000 codec module over OpenJPEG: the stream is taken whole, its header read at open,
// and decoding writes 8-bit BGRA at full resolution.
#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/jpeg2000/j2k_codec.h"

using platform::jpeg2000::StreamCallbacks;

namespace {

// Loads a whole JPEG 2000 file or stream into memory, checks it, and hands out an opaque handle
// from which callers ask for sizes and pixels. Both open functions fill a Codec's byte vector and
// pass it to OpenBytes, which picks the format, bounds the tile grid and lets OpenJPEG read the
// bytes back through the stream callbacks. The first successful decode keeps its samples in the
// handle, and Sample scales them into the caller's buffer. Calls on one handle share its state
// without a lock, while the error code is kept per thread.
constexpr int32_t kVersion = 0x200000;
constexpr size_t kMaxStreamSize = size_t(1) << 30;
// 67108864 pixels, such as 8192 x 8192; at 4 bytes each the output is at most 256 MiB without row
// padding.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
// Decoding visits every tile at a cost of its own, so a file of a few bytes that declares a
// grid of millions of tiny tiles would take minutes: tiles must hold 64 pixels on average, and
// there are at most 16384 of them (a picture of the largest size in tiles of 64 x 64).
constexpr int64_t kMinPixelsPerTile = 64;
constexpr int64_t kMaxTiles = 16384;

enum ErrorCode : int32_t {
    kOk = 0,
    kBadArgument = 1,
    kReadFailed = 2,
    kNotJpeg2000 = 3,
    kBadHeader = 4,
    kDecodeFailed = 5,
    kUnsupported = 6,
    kBufferTooSmall = 7,
};

// Successful opens and decodes reset this to kOk; the two size queries leave it alone when they
// succeed.
thread_local int32_t tLastError = kOk;

int32_t Fail(int32_t code) {
    tLastError = code;
    return code;
}

// Everything behind one handle. The OpenJPEG stream holds a pointer to this object as its user
// data, so it must stay at one address while the stream lives.
struct Codec {
    std::vector<uint8_t> bytes;
    // Read position of the stream callbacks, kept within 0..bytes.size() so that the subtraction
    // in StreamRead cannot wrap.
    size_t pos = 0;
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
    bool decoded = false;

    // Runs on half-opened handles too, hence the null checks. The byte vector is released after
    // this body, so it outlives the stream that reads from it.
    ~Codec() {
        if (image) opj_image_destroy(image);
        if (stream) opj_stream_destroy(stream);
        if (codec) opj_destroy_codec(codec);
    }
};

OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* codec = static_cast<Codec*>(user);
    const size_t left = codec->bytes.size() - codec->pos;
    // OpenJPEG takes -1, not 0, as the end of the stream.
    if (left == 0) return OPJ_SIZE_T(-1);
    const size_t n = count < left ? count : left;
    std::memcpy(buffer, codec->bytes.data() + codec->pos, n);
    codec->pos += n;
    return n;
}

OPJ_OFF_T StreamSkip(OPJ_OFF_T count, void* user) {
    auto* codec = static_cast<Codec*>(user);
    // Refuses a move outside the data and leaves the position as it was. At position 10 of 100
    // bytes, 90 lands exactly on the end and -10 on the start, while 91 and -11 are refused.
    if (count < 0 ? size_t(-count) > codec->pos : size_t(count) > codec->bytes.size() - codec->pos) return -1;
    codec->pos = size_t(OPJ_OFF_T(codec->pos) + count);
    return count;
}

OPJ_BOOL StreamSeek(OPJ_OFF_T position, void* user) {
    auto* codec = static_cast<Codec*>(user);
    // The end itself is a valid position; the next read there reports the end of the stream.
    if (position < 0 || size_t(position) > codec->bytes.size()) return OPJ_FALSE;
    codec->pos = size_t(position);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// The caller makes sure that four bytes exist at `at`. The casts come before the shifts because a
// byte would otherwise promote to a signed int, and a shift by 24 could reach its sign bit.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Where the codestream of a JP2 file starts (its "jp2c" box), or the end when there is none.
size_t CodestreamInJp2(const std::vector<uint8_t>& b) {
    size_t at = 0;
    // `at` never passes the end, since a box longer than what remains ends the walk, so this
    // subtraction cannot wrap.
    while (b.size() - at >= 8) {
        uint64_t length = BigEndian32(b, at);
        size_t header = 8;
        // A length of 1 means that the real length is a 64-bit number after the box type, which
        // makes the box header 16 bytes long.
        if (length == 1) {
            if (b.size() - at < 16) break;
            length = uint64_t(BigEndian32(b, at + 8)) << 32 | BigEndian32(b, at + 12);
            header = 16;
        }
        // Tested before the length is judged, because a codestream box may give length 0, meaning
        // that it runs to the end of the file.
        if (std::memcmp(b.data() + at + 4, "jp2c", 4) == 0) return at + header;
        // A length below the header size would stall the walk or land inside the same header;
        // length 0 marks the last box, so nothing follows it.
        if (length == 0 || length < header || length > b.size() - at) break;
        at += size_t(length);
    }
    return b.size();
}

// Whether the codestream at `at` declares a tile grid within the bounds above. A header too
// short or too odd to read here is left to the library, which refuses it.
bool TileGridFits(const std::vector<uint8_t>& b, size_t at) {
    // Also covers the "no codestream" answer of CodestreamInJp2: with `at` at the end, fewer than
    // 44 bytes remain and no field is read.
    if (at > b.size() || b.size() - at < 44 || b[at + 2] != 0xFF || b[at + 3] != 0x51) return true;
    const int64_t width = BigEndian32(b, at + 8), height = BigEndian32(b, at + 12);
    const int64_t left = BigEndian32(b, at + 16), top = BigEndian32(b, at + 20);
    const int64_t tileWidth = BigEndian32(b, at + 24), tileHeight = BigEndian32(b, at + 28);
    const int64_t tileLeft = BigEndian32(b, at + 32), tileTop = BigEndian32(b, at + 36);
    if (tileWidth == 0 || tileHeight == 0 || left >= width || top >= height || tileLeft > width || tileTop > height)
        return true;
    // Columns and rows each stay below 2^32, but their product, like the pixels', may not fit a
    // signed 64-bit number: more than kMaxTiles is refused before it is multiplied.
    const uint64_t across = uint64_t((width - tileLeft + tileWidth - 1) / tileWidth);
    const uint64_t down = uint64_t((height - tileTop + tileHeight - 1) / tileHeight);
    // Division stands in for the product: with 200 columns the limit is 16384 / 200 = 81 rows, so
    // 82 rows (16400 tiles) are refused. The zero test guards the division when the grid starts at
    // the right edge.
    if (across != 0 && down > uint64_t(kMaxTiles) / across) return false;
    const uint64_t tiles = across * down;
    const uint64_t pixels = uint64_t(width - left) * uint64_t(height - top);
    // One tile is accepted however small the picture: 5 x 5 gives 25 / 64 = 0, raised to 1. A 1024
    // x 1024 picture may have up to 16384 tiles.
    return tiles <= std::max<uint64_t>(1, pixels / kMinPixelsPerTile);
}

// Brings one sample to 0..255.
inline uint32_t Sample(const opj_image_comp_t& comp, int32_t x, int32_t y) {
    // A subsampled component has fewer samples than the picture has pixels, so neighbours share
    // one: with dx = 2, x = 6 and x = 7 both read column 3. The clamp keeps the last pixels inside
    // the component's data.
    const int32_t cx = std::min<int32_t>(x / int32_t(comp.dx), int32_t(comp.w) - 1);
    const int32_t cy = std::min<int32_t>(y / int32_t(comp.dy), int32_t(comp.h) - 1);
    int64_t v = comp.data[size_t(cy) * comp.w + size_t(cx)];
    const int precision = int(comp.prec);
    // Moves a signed range up to start at zero: at 8 bits, -128 becomes 0 and 127 becomes 255.
    if (comp.sgnd) v += int64_t(1) << (precision - 1);
    // Deep samples lose their low bits (12-bit 4095 >> 4 = 255). Shallow ones are stretched so
    // that their maximum reaches 255: 4-bit 8 becomes 8 * 255 / 15 = 136.
    if (precision > 8) v >>= (precision - 8);
    else if (precision < 8) v = v * 255 / ((int64_t(1) << precision) - 1);
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

#define J2K_EXPORT extern "C" __attribute__((visibility("default")))

J2K_EXPORT int32_t J2K_getVersion() { return kVersion; }

J2K_EXPORT int32_t J2K_getLastError() { return tLastError; }

// The answers are string literals, so the caller must not free them.
J2K_EXPORT const char* J2K_getErrorStr(int32_t code) {
    switch (code) {
    case kOk: return "no error";
    case kBadArgument: return "bad argument";
    case kReadFailed: return "the stream could not be read";
    case kNotJpeg2000: return "not a JPEG 2000 stream";
    case kBadHeader: return "damaged header";
    case kDecodeFailed: return "damaged image data";
    case kUnsupported: return "unsupported image layout";
    case kBufferTooSmall: return "output buffer too small";
    default: return "unknown error";
    }
}

// Ends the life of a handle from either open function; null does nothing.
J2K_EXPORT void J2K_Close(void* handle) { delete static_cast<Codec*>(handle); }

namespace {

// Takes ownership of `codec`: it is either returned as the handle or deleted here, so callers must
// not touch it after a null answer.
void* OpenBytes(Codec* codec) {
    static const uint8_t kJp2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const uint8_t kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};
    const std::vector<uint8_t>& b = codec->bytes;
    OPJ_CODEC_FORMAT format;
    if (b.size() >= 12 && std::memcmp(b.data(), kJp2Signature, 12) == 0) format = OPJ_CODEC_JP2;
    else if (b.size() >= 4 && std::memcmp(b.data(), kCodestream, 4) == 0) format = OPJ_CODEC_J2K;
    else {
        Fail(kNotJpeg2000);
        delete codec;
        return nullptr;
    }
    // The library's header reading already makes a record for every tile: the grid is checked
    // before it.
    if (!TileGridFits(b, format == OPJ_CODEC_JP2 ? CodestreamInJp2(b) : 0)) {
        Fail(kUnsupported);
        delete codec;
        return nullptr;
    }
    codec->codec = opj_create_decompress(format);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_set_error_handler(codec->codec, Quiet, nullptr);
    opj_set_warning_handler(codec->codec, Quiet, nullptr);
    opj_set_info_handler(codec->codec, Quiet, nullptr);
    // OPJ_TRUE makes this an input stream.
    codec->stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    if (!codec->codec || !codec->stream || !opj_setup_decoder(codec->codec, &parameters)) {
        Fail(kBadArgument);
        delete codec;
        return nullptr;
    }
    // No free function is given, because the Codec owns the stream: its destructor destroys the
    // stream, which must not delete the Codec in turn.
    opj_stream_set_user_data(codec->stream, codec, nullptr);
    opj_stream_set_user_data_length(codec->stream, b.size());
    opj_stream_set_read_function(codec->stream, StreamRead);
    opj_stream_set_skip_function(codec->stream, StreamSkip);
    opj_stream_set_seek_function(codec->stream, StreamSeek);
    // The later calls rely on these checks: they subtract the unsigned corners without testing
    // their order, and decoding reads component 0 unconditionally.
    if (!opj_read_header(codec->stream, codec->codec, &codec->image) || !codec->image || codec->image->numcomps == 0 ||
        codec->image->x1 <= codec->image->x0 || codec->image->y1 <= codec->image->y0) {
        Fail(kBadHeader);
        delete codec;
        return nullptr;
    }

    tLastError = kOk;
    return codec;
}

}  // namespace

J2K_EXPORT void* J2K_OpenCustom(const StreamCallbacks* callbacks, void* stream) {
    if (!callbacks || !callbacks->seek || !callbacks->read) {
        Fail(kBadArgument);
        return nullptr;
    }
    auto* codec = new Codec;
    if (callbacks->seek(stream, 0) != 0) {
        Fail(kReadFailed);
        delete codec;
        return nullptr;
    }
    uint8_t chunk[65536];
    for (;;) {
        const int32_t got = callbacks->read(chunk, int32_t(sizeof chunk), stream);
        if (got <= 0) break;
        // Checked before the insert, so the vector never grows past the limit.
        if (codec->bytes.size() + size_t(got) > kMaxStreamSize) {
            Fail(kReadFailed);
            delete codec;
            return nullptr;
        }
        codec->bytes.insert(codec->bytes.end(), chunk, chunk + got);
    }
    // All the bytes are in memory by now, so later calls on the handle need neither the callbacks
    // nor the caller's stream.
    if (callbacks->close) callbacks->close(stream);
    return OpenBytes(codec);
}

J2K_EXPORT void* J2K_OpenFile(const char* path) {
    if (!path) {
        Fail(kBadArgument);
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        Fail(kReadFailed);
        return nullptr;
    }
    auto* codec = new Codec;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && codec->bytes.size() + got <= kMaxStreamSize) {
        codec->bytes.insert(codec->bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    // An empty file matches neither signature and ends as kNotJpeg2000.
    return OpenBytes(codec);
}

J2K_EXPORT int32_t J2K_GetInfo(void* handle, int32_t* width, int32_t* height, int32_t* components) {
    auto* codec = static_cast<Codec*>(handle);
    if (!codec || !width || !height || !components) return Fail(kBadArgument);
    *width = int32_t(codec->image->x1 - codec->image->x0);
    *height = int32_t(codec->image->y1 - codec->image->y0);
    *components = int32_t(codec->image->numcomps);
    return kOk;
}

// Computes the size from the full picture, halved `level` times and rounded up: width 1001 at
// level 3 gives (1001 + 7) >> 3 = 126. The sum is 64-bit so that the rounding term cannot
// overflow.
J2K_EXPORT int32_t J2K_GetResolutionDimensions(void* handle, int32_t level, int32_t* width, int32_t* height) {
    auto* codec = static_cast<Codec*>(handle);
    if (!codec || !width || !height || level < 0 || level > 31) return Fail(kBadArgument);
    const uint32_t w = codec->image->x1 - codec->image->x0;
    const uint32_t h = codec->image->y1 - codec->image->y0;
    *width = int32_t((uint64_t(w) + (uint64_t(1) << level) - 1) >> level);
    *height = int32_t((uint64_t(h) + (uint64_t(1) << level) - 1) >> level);
    return kOk;
}

J2K_EXPORT int32_t J2K_Decode(void* handle, uint8_t* buffer, int32_t size, const char* options, int32_t pitch) {
    auto* codec = static_cast<Codec*>(handle);
    if (!codec || !buffer || size <= 0) return Fail(kBadArgument);
    // Null options are accepted; a given string must contain "bpp=4", the only output layout
    // written here.
    if (options && std::strstr(options, "bpp=4") == nullptr) return Fail(kUnsupported);
    opj_image_t* image = codec->image;
    const int64_t width = int64_t(image->x1) - image->x0;
    const int64_t height = int64_t(image->y1) - image->y0;
    if (width * height > kMaxPixels) return Fail(kUnsupported);
    // The last row needs its pixels but not its padding: 100 x 50 at pitch 512 needs 512 * 49 +
    // 400 = 25488 bytes.
    if (pitch < width * 4 || int64_t(pitch) * (height - 1) + width * 4 > size) return Fail(kBufferTooSmall);
    // Decoding consumes the stream, so it is done once; later calls convert the kept samples
    // again, perhaps into another buffer or pitch.
    if (!codec->decoded) {
        if (!opj_decode(codec->codec, codec->stream, image) || !opj_end_decompress(codec->codec, codec->stream)) {
            return Fail(kDecodeFailed);
        }
        codec->decoded = true;
    }
    const uint32_t count = image->numcomps;
    // Sample divides by dx and dy, indexes up to w - 1 and h - 1, and shifts by precision - 1, so
    // each component must pass here before the pixel loop.
    for (uint32_t c = 0; c < count; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        if (!comp.data || comp.w == 0 || comp.h == 0 || comp.dx == 0 || comp.dy == 0 || comp.prec == 0 ||
            comp.prec > 31) {
            return Fail(kUnsupported);
        }
    }
    const bool color = count >= 3;
    // Two components are gray with alpha, four or more take the fourth as alpha, and one or three
    // give opaque pixels.
    const int alphaIndex = count == 2 ? 1 : count >= 4 ? 3 : -1;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* out = reinterpret_cast<uint32_t*>(buffer + size_t(y) * size_t(pitch));
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t r = Sample(image->comps[0], x, y);
            const uint32_t g = color ? Sample(image->comps[1], x, y) : r;
            const uint32_t b = color ? Sample(image->comps[2], x, y) : r;
            const uint32_t a = alphaIndex >= 0 ? Sample(image->comps[alphaIndex], x, y) : 255;
            // On a little-endian processor this word lies in memory as B, G, R, A: 0xFF010203 is
            // stored as 03 02 01 FF.
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    tLastError = kOk;
    return kOk;
}

// Small image files made in memory for the decoder tests.
#include "image_fixtures.h"

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <webp/encode.h>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

namespace fixtures {

namespace {

// Encodes small pictures in memory as PNG, JPEG, GIF, TGA, WebP and JPEG 2000, so decoder tests
// need no files on disk. PNG, JPEG, WebP and JPEG 2000 go through their libraries, which write
// into a byte string by callback or hand back a buffer that is copied and freed. GIF and TGA are
// put together by hand, GIF with its own LZW coder on top of a bit packer. Pixel arrays are read
// by width and height without a size check, so callers must pass enough samples.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
    static_cast<Bytes*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
// Nothing is buffered, but the callback must exist: given null, libpng falls back to its stdio
// flush and would treat the byte string as a FILE.
void PngFlush(png_structp) {}

}  // namespace

Bytes MakePng(const PngSpec& spec) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where the failure becomes an exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png fixture");
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty()) {
        std::vector<png_color> colors;
        for (uint32_t c : spec.palette) colors.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        png_set_PLTE(png, info, colors.data(), int(colors.size()));
    }
    if (!spec.transparency.empty()) {
        // One alpha byte per palette entry, starting at index 0. The null colour argument means
        // this serves palette images, not a transparent grey or RGB value.
        png_set_tRNS(png, info, spec.transparency.data(), int(spec.transparency.size()), nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t perRow = size_t(spec.width) * channels;
    // Seven passes for Adam7, otherwise one. Every pass is given all the full rows, and libpng
    // picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < spec.height; ++y) {
            // Rounded up to whole bytes: five 1-bit samples take one byte, plus eight spare.
            std::vector<uint8_t> row((perRow * spec.depth + 7) / 8 + 8, 0);
            for (size_t i = 0; i < perRow; ++i) {
                const uint32_t v = spec.samples[y * perRow + i];
                if (spec.depth == 16) {
                    // PNG stores 16-bit samples high byte first.
                    row[i * 2] = uint8_t(v >> 8);
                    row[i * 2 + 1] = uint8_t(v);
                } else if (spec.depth == 8) {
                    row[i] = uint8_t(v);
                } else {
                    const size_t bit = i * spec.depth;
                    // The first sample takes the highest bits: at depth 2, sample 1 starts at bit
                    // 2 and is shifted left by 4. Values must fit the depth, or they spill into
                    // the neighbouring sample.
                    row[bit / 8] |= uint8_t(v << (8 - spec.depth - bit % 8));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes MakeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, the library allocates the memory itself. The pointer and size
    // are final after jpeg_finish_compress, and the caller must free the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    // Must be set before jpeg_set_defaults, which derives the file's colour space from it. Any
    // count other than 1 or 3 is taken as CMYK.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

namespace {

// Packs codes of varying width into bytes, lowest bits first, as GIF expects. Codes 4, 1 and 5 at
// 3 bits each add up to 4 + 8 + 320 = 332, giving the byte 0x4C with a single 1 bit left over. At
// most 7 bits wait between calls, so a 12-bit code always fits the accumulator.
class BitWriter {
public:
    void Put(int code, int width) {
        bits_ |= uint32_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Pads the last byte with zero bits. It does not reset the writer, so call it once, at the
    // end.
    Bytes Finish() {
        if (count_ > 0) bytes_.push_back(char(bits_ & 0xFF));
        return bytes_;
    }

private:
    Bytes bytes_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

// GIF's 16-bit numbers are stored low byte first.
void Word(Bytes& out, int value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

// The smallest power of two that holds the entries, and at least 1 bit: 5 colours need 3 bits, a
// table of 8.
int TableBits(size_t entries) {
    int bits = 1;
    while ((size_t(2) << (bits - 1)) < entries) ++bits;
    return bits;
}

}  // namespace

Bytes MakeGif(const GifSpec& spec) {
    Bytes out = "GIF89a";
    Word(out, spec.width);
    Word(out, spec.height);
    const int tableBits = spec.palette.empty() ? 1 : TableBits(spec.palette.size());
    const bool global = !spec.palette.empty() && !spec.localTable;
    // The header stores the table size as bits minus one; the high bit says that a global table
    // follows.
    out.push_back(char(global ? 0x80 | (tableBits - 1) : 0));
    out.push_back(0);
    out.push_back(0);
    auto table = [&]() {
        // A table must have its full power-of-two length, so missing entries are filled with
        // black.
        for (int i = 0; i < (1 << tableBits); ++i) {
            const uint32_t c = i < int(spec.palette.size()) ? spec.palette[i] : 0;
            out.push_back(char(c >> 16));
            out.push_back(char(c >> 8));
            out.push_back(char(c));
        }
    };
    if (global) table();
    // A negative index means no transparency, and the control block is left out.
    if (spec.transparent >= 0) {
        out += "\x21\xF9\x04";
        out.push_back(1);
        Word(out, 0);
        out.push_back(char(spec.transparent));
        out.push_back(0);
    }
    out += "\x21\xFE\x05hello";
    // The zero terminator is pushed separately, because appending a C string stops before its
    // null.
    out.push_back(0);
    out.push_back(',');
    Word(out, 0);
    Word(out, 0);
    Word(out, spec.width);
    Word(out, spec.height);
    uint8_t flags = spec.interlaced ? 0x40 : 0;
    if (spec.localTable && !spec.palette.empty()) flags |= 0x80 | (tableBits - 1);
    out.push_back(char(flags));
    if (spec.localTable && !spec.palette.empty()) table();

    // The indices in file order (interlaced: the four passes).
    std::vector<uint8_t> order;
    // With 10 rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    if (spec.interlaced) {
        const int start[4] = {0, 4, 2, 1};
        const int step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < spec.height; y += step[pass])
                order.insert(order.end(), spec.indices.begin() + y * spec.width,
                             spec.indices.begin() + (y + 1) * spec.width);
    } else {
        order = spec.indices;
    }

    // GIF does not allow a code size below 2, even for two colours. Indices must stay below 1 <<
    // codeSize, where the clear and end codes begin.
    const int codeSize = spec.codeSize > 0 ? spec.codeSize : std::max(2, tableBits);
    out.push_back(char(codeSize));
    const int clear = 1 << codeSize;
    BitWriter bits;
    // Maps a known string's code plus the next index to the code of the longer string.
    std::map<std::pair<int, int>, int> dictionary;
    int next = clear + 2;
    int width = codeSize + 1;
    bits.Put(clear, width);
    int current = order.empty() ? -1 : order[0];
    for (size_t i = 1; i < order.size(); ++i) {
        const auto key = std::make_pair(current, int(order[i]));
        const auto found = dictionary.find(key);
        if (found != dictionary.end()) {
            current = found->second;
            continue;
        }
        bits.Put(current, width);
        // Tested before the new entry is added, because the decoder builds its table one entry
        // behind. With code size 2, the first three codes after the clear use 3 bits and the
        // fourth uses 4; widening after the insertion would come one code too early.
        if (next >= (1 << width) && width < 12) ++width;
        if (next < 4096) {
            dictionary[key] = next++;
        } else {
            // All 4096 codes are taken, so the clear goes out at 12 bits and both sides start
            // over. The pending index then begins a new string.
            bits.Put(clear, width);
            dictionary.clear();
            next = clear + 2;
            width = codeSize + 1;
        }
        current = order[i];
    }
    if (current >= 0) bits.Put(current, width);
    // The decoder may widen after the last code as well, so the end code follows the same rule.
    if (next >= (1 << width) && width < 12) ++width;
    bits.Put(clear + 1, width);
    const Bytes data = bits.Finish();
    // Data travels in blocks of up to 255 bytes, each led by its length: 600 bytes become 255, 255
    // and 90. A zero length ends them.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(char(n));
        out += data.substr(i, n);
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

Bytes MakeTga(int width, int height, int bitsPerPixel, const std::vector<uint32_t>& pixels) {
    Bytes out(18, '\0');
    out[2] = 2;
    out[12] = char(width & 0xFF);
    out[13] = char(width >> 8);
    out[14] = char(height & 0xFF);
    out[15] = char(height >> 8);
    out[16] = char(bitsPerPixel);
    const int bytes = bitsPerPixel / 8;
    // The zero descriptor byte puts the origin at the bottom left, so the bottom row comes first.
    // Pixels go out low byte first: 0xAARRGGBB becomes B, G, R and, at 32 bits, A.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bytes; ++b) out.push_back(char(pixels[y * width + x] >> (8 * b)));
    return out;
}

Bytes MakeWebp(int width, int height, const std::vector<uint32_t>& pixels) {
    uint8_t* output = nullptr;
    const size_t size =
        WebPEncodeLosslessBGRA(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, width * 4, &output);
    // Lossless covers visible pixels; with the library's default settings, colours under zero
    // alpha may change.
    Bytes out(reinterpret_cast<char*>(output), size);
    WebPFree(output);
    return out;
}

namespace {

// A growable output with a position, since the encoder may seek back and overwrite bytes it has
// already written. Moving past the end fills the gap with zeros.
struct J2kSink {
    Bytes bytes;
    size_t pos = 0;
};
OPJ_SIZE_T J2kWrite(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* sink = static_cast<J2kSink*>(user);
    if (sink->bytes.size() < sink->pos + size) sink->bytes.resize(sink->pos + size);
    std::memcpy(&sink->bytes[sink->pos], buffer, size);
    sink->pos += size;
    return size;
}
OPJ_OFF_T J2kSkip(OPJ_OFF_T size, void* user) {
    auto* sink = static_cast<J2kSink*>(user);
    sink->pos += size_t(size);
    if (sink->bytes.size() < sink->pos) sink->bytes.resize(sink->pos);
    return size;
}
OPJ_BOOL J2kSeek(OPJ_OFF_T position, void* user) {
    auto* sink = static_cast<J2kSink*>(user);
    sink->pos = size_t(position);
    if (sink->bytes.size() < sink->pos) sink->bytes.resize(sink->pos);
    return OPJ_TRUE;
}

}  // namespace

Bytes MakeJ2k(int width, int height, const std::vector<uint32_t>& pixels) {
    opj_image_cmptparm_t parameters[3];
    std::memset(parameters, 0, sizeof parameters);
    for (auto& p : parameters) {
        p.dx = p.dy = 1;
        p.w = width;
        p.h = height;
        p.prec = 8;
    }
    opj_image_t* image = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    // The image area has to be set by hand; the component sizes alone do not define it.
    image->x1 = width;
    image->y1 = height;
    for (int i = 0; i < width * height; ++i) {
        image->comps[0].data[i] = (pixels[i] >> 16) & 0xFF;
        image->comps[1].data[i] = (pixels[i] >> 8) & 0xFF;
        image->comps[2].data[i] = pixels[i] & 0xFF;
    }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    // Each resolution past the first halves the picture, so small images need fewer than the
    // default six.
    settings.numresolution = 2;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    opj_setup_encoder(codec, &settings, image);
    J2kSink sink;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_user_data(stream, &sink, nullptr);
    opj_stream_set_write_function(stream, J2kWrite);
    opj_stream_set_skip_function(stream, J2kSkip);
    opj_stream_set_seek_function(stream, J2kSeek);
    // Stops at the first failing step. The result is kept so that the library objects are released
    // before the throw.
    const bool ok =
        opj_start_compress(codec, image, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    if (!ok) throw std::runtime_error("j2k fixture");
    return sink.bytes;
}

}  // namespace fixtures

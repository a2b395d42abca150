// ReadImage of PNG, JPEG and WebP files against the bare library decoding the same bytes, and the
// GIF decoder against giflib; each benchmark is followed by its peer.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <unistd.h>
#include <cstdio>
// libjpeg's header needs FILE declared first.
#include <jpeglib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/imagelib/image_lib.h"

#include "beside_peer.h"

namespace {

// Measures how fast the imagelib readers decode one synthetic 512 by 512 picture, next to the
// plain libraries doing the same job. The picture is encoded once, on first use, into files and
// byte strings that all the benchmarks share. ReadImage gets the file paths, the peers get the
// bytes of those files from memory, and both GIF decoders work from memory. The peers size their
// buffers and rows from this constant instead of the decoded header, so the pictures and the peers
// have to keep using the same size.
constexpr int kDecodeSize = 512;

// A picture with smooth gradients, edges and a little texture, as game art has.
uint32_t Pixel(int x, int y) {
    // The sums can pass 255 and the mask then wraps them, which makes hard edges: at x = 511 the
    // gradient gives 254, and a square that adds 40 gives 294, stored as 38.
    const int r = (x * 255 / kDecodeSize + ((x / 64 + y / 64) % 2) * 40) & 0xFF;
    const int g = (y * 255 / kDecodeSize + ((x * 7 + y * 13) % 23)) & 0xFF;
    const int b = ((x + y) * 255 / (2 * kDecodeSize)) & 0xFF;
    // Opaque inside a circle of radius 200 around the centre, fully transparent elsewhere. The
    // transparent pixels keep their colours, so the encoders still receive varied data there.
    const int a =
        (x - kDecodeSize / 2) * (x - kDecodeSize / 2) + (y - kDecodeSize / 2) * (y - kDecodeSize / 2) < 200 * 200 ? 255
                                                                                                                  : 0;
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Reads in binary mode so that no byte is translated. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Output callback for giflib. UserData is the string WriteGif passed to EGifOpen, and giflib takes
// a return value other than length as a failed write.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

// Builds all encoded pictures in its constructor and owns the folder they lie in. The PNG and JPEG
// bytes are read back from the written files, and the WebP file is written from the bytes, so a
// path and its byte string hold the same data.
struct Pictures {
    std::string folder;
    std::string png, jpg, webp;  // paths
    std::string pngBytes, jpgBytes, webpBytes, gifBytes, gifPhotoBytes;

    Pictures() {
        // The process id keeps two runs at the same time from sharing a folder, which the first to
        // finish would delete under the other.
        folder =
            (std::filesystem::temp_directory_path() / ("sunvale-bench-images-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        ImageLib::Image image;
        image.Allocate(kDecodeSize, kDecodeSize);
        for (int y = 0; y < kDecodeSize; ++y)
            for (int x = 0; x < kDecodeSize; ++x) image.mBits[y * kDecodeSize + x] = Pixel(x, y);
        png = folder + "/picture.png";
        jpg = folder + "/picture.jpg";
        webp = folder + "/picture.webp";
        ImageLib::WritePngImage(png, &image);
        ImageLib::WriteJpegImage(jpg, &image, 90);
        uint8_t* encoded = nullptr;
        // A 32-bit pixel 0xAARRGGBB lies in little-endian memory as B, G, R, A, the order this
        // call expects. The stride is in bytes, hence the factor 4.
        const size_t size = WebPEncodeBGRA(reinterpret_cast<const uint8_t*>(image.mBits), kDecodeSize, kDecodeSize,
                                           kDecodeSize * 4, 85, &encoded);
        webpBytes.assign(reinterpret_cast<char*>(encoded), size);
        // The buffer was allocated by libwebp and has to go back to it; the bytes are copied out
        // first.
        WebPFree(encoded);
        std::ofstream(webp, std::ios::binary) << webpBytes;
        pngBytes = ReadFile(png);
        jpgBytes = ReadFile(jpg);

        gifBytes = WriteGif([](int x, int y) { return Pixel(x, y); });
        // A photograph as GIF files hold one: the colours carry grain, so the codes' strings are short.
        uint32_t seed = 12345;
        // The generator is captured by reference, so it runs on from pixel to pixel in the row
        // order of WriteGif. With its fixed seed, every run gets the same grain.
        gifPhotoBytes = WriteGif([&seed](int x, int y) {
            const uint32_t p = Pixel(x, y);
            uint32_t grained = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                seed = seed * 1103515245u + 12345u;
                // Six bits of the generator minus 32 add between -32 and 31 to a channel. The
                // clamp keeps the result in a byte: 250 + 31 = 281 becomes 255 and does not carry
                // into the next channel.
                const int c = int(p >> shift & 0xFF) + int(seed >> 16 & 63) - 32;
                grained |= uint32_t(std::clamp(c, 0, 255)) << shift;
            }
            return grained;
        });
    }
    // The picture of pixel(x, y) reduced to a 3-3-2 palette, written by giflib.
    template <class PixelAt>
    static std::string WriteGif(PixelAt pixel) {
        std::string bytes;
        int error = 0;
        GifFileType* gif = EGifOpen(&bytes, GifWrite, &error);
        ColorMapObject* map = GifMakeMapObject(256, nullptr);
        // Palette index i holds red in its top three bits, green in the next three and blue in the
        // last two, each stretched to 0..255. Index 241 (7, 4, 1) becomes red 255, green 145, blue
        // 85.
        for (int i = 0; i < 256; ++i) {
            map->Colors[i].Red = GifByteType((i >> 5) * 255 / 7);
            map->Colors[i].Green = GifByteType(((i >> 2) & 7) * 255 / 7);
            map->Colors[i].Blue = GifByteType((i & 3) * 255 / 3);
        }
        EGifPutScreenDesc(gif, kDecodeSize, kDecodeSize, 8, 0, map);
        // With no colour map of its own, the image uses the global one from the screen descriptor.
        EGifPutImageDesc(gif, 0, 0, kDecodeSize, kDecodeSize, false, nullptr);
        std::vector<GifByteType> line(kDecodeSize);
        for (int y = 0; y < kDecodeSize; ++y) {
            for (int x = 0; x < kDecodeSize; ++x) {
                const uint32_t p = pixel(x, y);
                // Takes the top bits of each channel and packs them in the palette's order, so no
                // colour search is needed: 0xFF8040 gives 7, 4 and 1, which is index 241. Alpha is
                // dropped.
                line[x] = GifByteType(((p >> 21) & 7) << 5 | ((p >> 13) & 7) << 2 | ((p >> 6) & 3));
            }
            EGifPutLine(gif, line.data(), kDecodeSize);
        }
        // Closing writes the GIF trailer through GifWrite, so it must come before bytes is
        // returned. The map is freed separately because giflib works on its own copy.
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        return bytes;
    }
    ~Pictures() {
        // The overload with an error code is used because an exception must not leave a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Built on the first call and destroyed at normal program exit. Callers fetch their picture before
// their timed loop, so encoding is never part of a measurement.
const Pictures& Files() {
    static Pictures pictures;
    return pictures;
}

// Call after the timed loop, when the iteration count is final. An iteration counts as one picture
// of 262144 pixels, about 0.26 Mpixel.
void Count(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kDecodeSize * kDecodeSize);
    state.counters["Mpixel/s"] =
        benchmark::Counter(double(state.iterations()) * kDecodeSize * kDecodeSize / 1e6, benchmark::Counter::kIsRate);
}

void ReadImageFile(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        // The caller owns the returned image, so freeing it falls within the timing too.
        std::unique_ptr<ImageLib::Image> image(ImageLib::ReadImage(path, false));
        benchmark::DoNotOptimize(image->mBits[0]);
    }
    Count(state);
}

void ReadImagePng(benchmark::State& state) { ReadImageFile(state, Files().png); }
void ReadImageJpeg(benchmark::State& state) { ReadImageFile(state, Files().jpg); }
void ReadImageWebp(benchmark::State& state) { ReadImageFile(state, Files().webp); }

// A read position in a borrowed byte string, used by the libpng and giflib callbacks alike. The
// string must outlive the decoder reading from it.
struct PngSource {
    const std::string* bytes;
    size_t pos;
};

// libpng asks for the stream in many pieces, so pos carries the place from one call to the next.
void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    std::memcpy(out, source->bytes->data() + source->pos, count);
    source->pos += count;
}

// libpng alone, with the same output layout (8-bit BGRA rows).
void LibpngPeer(benchmark::State& state) {
    const std::string& bytes = Files().pngBytes;
    std::vector<uint32_t> pixels(kDecodeSize * kDecodeSize);
    std::vector<png_bytep> rows(kDecodeSize);
    // libpng takes an array of row pointers; these all point into one contiguous buffer, allocated
    // once outside the timing.
    for (int y = 0; y < kDecodeSize; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * kDecodeSize);
    for (auto _ : state) {
        // A read struct serves for one picture only, so creating and destroying it belongs to the
        // cost of each decode.
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        PngSource source{&bytes, 0};
        png_set_read_fn(png, &source, PngRead);
        png_read_info(png, info);
        // The transformations have to be requested after png_read_info and before
        // png_read_update_info, which puts them into effect for the rows.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_bgr(png);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels[0]);
    }
    Count(state);
}

// libjpeg alone: memory source, its default RGB output.
void LibjpegPeer(benchmark::State& state) {
    const std::string& bytes = Files().jpgBytes;
    std::vector<uint8_t> pixels(kDecodeSize * kDecodeSize * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        // The error manager must be in place before jpeg_create_decompress, which already reports
        // its failures through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            // The library advances output_scanline by the rows it delivered, so the target is
            // computed afresh each pass. Rows are 512 * 3 = 1536 bytes apart.
            JSAMPROW row = pixels.data() + size_t(info.output_scanline) * kDecodeSize * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels[0]);
    }
    Count(state);
}

void LibwebpPeer(benchmark::State& state) {
    const std::string& bytes = Files().webpBytes;
    for (auto _ : state) {
        int w = 0, h = 0;
        // libwebp allocates the output itself, so allocating and freeing are timed here.
        uint8_t* out = WebPDecodeBGRA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h);
        benchmark::DoNotOptimize(out[0]);
        WebPFree(out);
    }
    Count(state);
}

// Input callback for giflib. Near the end it hands out only what is left: asked for 16 bytes with
// 10 remaining, it copies and returns 10, and after that 0.
int GifRead(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<PngSource*>(gif->UserData);
    const size_t n = std::min(size_t(count), source->bytes->size() - source->pos);
    std::memcpy(out, source->bytes->data() + source->pos, n);
    source->pos += n;
    return int(n);
}

// giflib: decode the first frame line by line and map it to 32-bit colours, as the decoder does.
void GiflibDecode(const std::string& bytes, std::vector<uint32_t>& pixels, std::vector<GifByteType>& line) {
    PngSource source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    GifRecordType record;
    // WriteGif puts no extension before the image, so the first record already ends this loop.
    do {
        DGifGetRecordType(gif, &record);
    } while (record != IMAGE_DESC_RECORD_TYPE);
    DGifGetImageDesc(gif);
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    // With 256 entries, any 8-bit index stays within the table even if the map is shorter.
    uint32_t colors[256] = {};
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        colors[i] = 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
    }
    // Lines arrive in file order, which is top to bottom because WriteGif writes without
    // interlacing.
    for (int y = 0; y < kDecodeSize; ++y) {
        DGifGetLine(gif, line.data(), kDecodeSize);
        uint32_t* out = pixels.data() + y * kDecodeSize;
        for (int x = 0; x < kDecodeSize; ++x) out[x] = colors[line[x]];
    }
    DGifCloseFile(gif, &error);
}

// Both decoders give the same pixels, or the figures are not of the same work.
void GifDecoder(benchmark::State& state) {
    const std::string& bytes = Files().gifBytes;
    std::vector<uint32_t> theirs(kDecodeSize * kDecodeSize);
    std::vector<GifByteType> line(kDecodeSize);
    GiflibDecode(bytes, theirs, line);
    {
        std::unique_ptr<ImageLib::Image> image(
            ImageLib::DecodeGif(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "bench"));
        // After SkipWithError the timed loop below runs no iterations, so a null image is not
        // dereferenced there.
        if (!image || !std::equal(theirs.begin(), theirs.end(), image->mBits))
            state.SkipWithError("the decoder and giflib gave different pixels");
    }
    for (auto _ : state) {
        std::unique_ptr<ImageLib::Image> image(
            ImageLib::DecodeGif(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "bench"));
        benchmark::DoNotOptimize(image->mBits[0]);
    }
    Count(state);
}

void GiflibPeer(benchmark::State& state) {
    const std::string& bytes = Files().gifBytes;
    std::vector<uint32_t> pixels(kDecodeSize * kDecodeSize);
    std::vector<GifByteType> line(kDecodeSize);
    for (auto _ : state) {
        GiflibDecode(bytes, pixels, line);
        benchmark::DoNotOptimize(pixels[0]);
    }
    Count(state);
}

// The decoder and giflib in turn each iteration, on the drawing (0) or the photograph (1):
// "vs_giflib" is the ratio of their times measured side by side; both must give the same pixels.
void GifBesideGiflib(benchmark::State& state) {
    const std::string& bytes = state.range(0) ? Files().gifPhotoBytes : Files().gifBytes;
    std::vector<uint32_t> theirs(kDecodeSize * kDecodeSize);
    std::vector<GifByteType> line(kDecodeSize);
    std::unique_ptr<ImageLib::Image> image;
    beside_peer::Time(
        state, "vs_giflib",
        [&] {
            // The image is declared outside so that the last one survives for the comparison after
            // the timing. Each reset also frees the previous picture.
            image.reset(ImageLib::DecodeGif(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "bench"));
        },
        [&] { GiflibDecode(bytes, theirs, line); });
    if (!image || !std::equal(theirs.begin(), theirs.end(), image->mBits))
        state.SkipWithError("the decoder and giflib gave different pixels");
    // Counts one picture per iteration, although two decoders ran.
    Count(state);
}

}  // namespace

// The part before the slash groups a reader with its peer, so a filter such as gif/ runs just that
// format.
BENCHMARK(ReadImagePng)->Name("png/ReadImage");
BENCHMARK(LibpngPeer)->Name("png/libpng_peer");
BENCHMARK(ReadImageJpeg)->Name("jpeg/ReadImage");
BENCHMARK(LibjpegPeer)->Name("jpeg/libjpeg_peer");
BENCHMARK(ReadImageWebp)->Name("webp/ReadImage");
BENCHMARK(LibwebpPeer)->Name("webp/libwebp_peer");
BENCHMARK(GifDecoder)->Name("gif/DecodeGif");
BENCHMARK(GiflibPeer)->Name("gif/giflib_peer");
// Manual time is needed because the loop holds both decoders, and its wall clock would be their
// sum.
BENCHMARK(GifBesideGiflib)->Name("gif/beside_giflib")->ArgName("photo")->Arg(0)->Arg(1)->UseManualTime();

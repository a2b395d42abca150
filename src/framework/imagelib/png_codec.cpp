// PNG reading and writing over libpng; every depth and interlace arrives as 8-bit BGRA.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/imagelib/image_file.h"
#include "framework/imagelib/image_lib.h"
#include "platform/os/safe_save.h"

namespace ImageLib {

namespace {

// Converts between PNG bytes in memory and 32-bit pixels through libpng. One PngState serves as
// both the I/O and the error pointer: reading advances pos through data, writing appends to
// output, and OnError leaves its text in message. ReadInto and WriteFrom hold the jump points and
// report failure as false; DecodePng and WritePngImage own the buffers, destroy the libpng structs
// and log. The state must therefore outlive the png struct that points to it.
struct PngState {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    std::vector<uint8_t>* output = nullptr;
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    // The text is copied because the jump may discard the memory it lives in. The copy is cut to
    // fit and always terminated.
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// Warnings are dropped; a file that merely causes them still decodes without a log line.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // Comparing with the remainder avoids an overflow in pos + count. png_error does not return,
    // so a truncated file fails as a whole, where a truncated JPEG may still show its part.
    if (count > state->size - state->pos) png_error(png, "Read Error");
    std::memcpy(out, state->data + state->pos, count);
    state->pos += count;
}

void WriteBytes(png_structp png, png_bytep in, png_size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    state->output->insert(state->output->end(), in, in + count);
}

// There is nothing to flush in memory, but a null function would make libpng fall back to its
// stdio flush.
void FlushNothing(png_structp) {}

// Runs inside the frame that set the jump point; objects with destructors live in the caller.
bool ReadInto(png_structp png, png_infop info, Image* image, std::vector<png_bytep>* rows) {
    // Errors raised by any call below return here, including the png_error calls made in this
    // function.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || !image->Allocate(int32_t(width), int32_t(height))) {
        png_error(png, "image too large");
    }
    // Palettes become RGB, grey below 8 bits widens to 8, and a tRNS chunk becomes an alpha
    // channel.
    png_set_expand(png);
    png_set_strip_16(png);
    // The filler supplies opaque alpha only when neither the colour type nor a tRNS chunk does.
    // Without it such rows would have 3 bytes per pixel instead of 4.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Applies the requested conversions to the row description. It has to follow them and precede
    // the row length check.
    png_read_update_info(png, info);
    // Rows are written straight into the picture, so any other length would break its layout: a
    // width of 100 must give 400 bytes.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        (*rows)[y] = reinterpret_cast<png_bytep>(image->mBits + size_t(y) * width);
    }
    // Interlaced files visit the rows in several passes, so libpng needs the pointers to the whole
    // picture at once.
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

bool WriteFrom(png_structp png, png_infop info, const Image* image) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_color_8 bits{8, 8, 8, 8, 8};
    png_set_sBIT(png, info, &bits);
    png_set_IHDR(png, info, png_uint_32(image->mWidth), png_uint_32(image->mHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The pixels lie in memory as B, G, R, A, and libpng swaps them to the file's order as each
    // row is written.
    png_set_bgr(png);
    for (int32_t y = 0; y < image->mHeight; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(image->mBits + size_t(y) * size_t(image->mWidth)));
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

Image* DecodePng(const uint8_t* data, size_t size, const std::string& name) {
    // The size test comes first because the comparison reads 8 bytes. It does not consume them:
    // pos starts at 0 and libpng reads the signature again.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        LogFailure(name, "not a PNG file");
        return nullptr;
    }
    PngState state;
    state.data = data;
    state.size = size;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &state, ReadBytes);

    std::unique_ptr<Image> image(new Image);
    std::vector<png_bytep> rows;
    const bool ok = ReadInto(png, info, image.get(), &rows);
    // Destroyed on both outcomes before the log line, which is possible because the message lives
    // in the state and not in libpng.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        LogFailure(name, state.message[0] ? state.message : "damaged PNG header");
        return nullptr;
    }
    return image.release();
}

bool WritePngImage(const std::string& name, const Image* image) {
    if (!image || !image->mBits || image->mWidth <= 0 || image->mHeight <= 0) return false;
    std::vector<uint8_t> bytes;
    PngState state;
    state.output = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &state, WriteBytes, FlushNothing);
    const bool ok = WriteFrom(png, info, image);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        LogFailure(name, std::string("PNG not written: ") + state.message);
        return false;
    }
    // The file is saved only once the whole PNG is in memory, so a failed encode does not touch
    // the target.
    return platform::os::save_file(name, bytes.data(), bytes.size());
}

}  // namespace ImageLib

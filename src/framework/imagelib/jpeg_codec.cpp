// JPEG reading and writing over libjpeg; its fatal errors jump back here instead of ending the process.
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/imagelib/image_file.h"
#include "framework/imagelib/image_lib.h"
#include "platform/os/safe_save.h"

namespace ImageLib {

namespace {

// Converts between JPEG bytes in memory and 32-bit pixels, with libjpeg calling back for input,
// output and errors. Each callback struct has the library's struct as its first member, so the
// pointer libjpeg hands back can be cast to the whole; that member must stay first. DecodeJpeg and
// WriteJpegImage set up the structs and own the buffers, while DecodeInto and EncodeFrom make the
// calls that may fail. A fatal error is logged and jumps into those inner functions, which return
// false so that the outer ones can clean up.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    const std::string* name;
};

// Replaces libjpeg's printing to stderr. Warnings come here as well as fatal errors, so a picture
// that decodes may still leave a log line.
void OutputMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    char text[JMSG_LENGTH_MAX];
    errors->pub.format_message(info, text);
    LogFailure(*errors->name, text);
}

[[noreturn]] void ErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->pub.output_message(info);
    // libjpeg does not expect this handler to return. The jump runs no destructors, and its target
    // frame must still be active.
    std::longjmp(errors->jump, 1);
}

// A source over bytes in memory. Running out after some data supplies an end-of-image marker
// (with a warning), so a cut file shows what it holds; an empty file is an error.
struct MemorySource {
    jpeg_source_mgr pub;
    const uint8_t* data;
    size_t size;
    // True just for a source of no bytes; FillInput uses it to choose between an error and the
    // supplied end marker.
    bool startOfFile;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr info) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    // The whole input is offered at once, so FillInput is called only after the data has run out.
    source->pub.next_input_byte = source->data;
    source->pub.bytes_in_buffer = source->size;
    source->startOfFile = source->size == 0;
}

boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    if (source->startOfFile) ERREXIT(info, JERR_INPUT_EMPTY);
    WARNMS(info, JWRN_JPEG_EOF);
    source->pub.next_input_byte = kEndOfImage;
    source->pub.bytes_in_buffer = 2;
    source->startOfFile = false;
    // TRUE says that bytes are available; FALSE would make libjpeg suspend and wait for more.
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    // A skip may reach past the data. With 10 to skip and 4 left, the count falls to 6, then by 2
    // for each supplied marker, until the rest fits the buffer.
    while (size_t(count) > source->bytes_in_buffer) {
        count -= long(source->bytes_in_buffer);
        source->fill_input_buffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

// Runs inside the frame that set the jump point; objects with destructors live in the caller.
bool DecodeInto(jpeg_decompress_struct* info, ErrorManager* errors, MemorySource* source, Image* image,
                std::vector<uint8_t>* row) {
    // Zero on the first pass, nonzero when ErrorExit jumps back. It must precede the first libjpeg
    // call, since creating the decompressor can already fail.
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    // Set after creation, which clears the struct apart from a few fields such as the error
    // manager.
    info->src = &source->pub;
    jpeg_read_header(info, TRUE);
    // libjpeg turns YCCK into CMYK but has no conversion from CMYK to RGB, so both take the manual
    // path below.
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    // Grey and colour come out as BGRA straight into the picture; CMYK is converted here.
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // Fills in the output size before decompression starts, so the picture can be allocated first.
    jpeg_calc_output_dimensions(info);
    if (info->output_width > 0x7FFFFFFF || info->output_height > 0x7FFFFFFF ||
        !image->Allocate(int32_t(info->output_width), int32_t(info->output_height))) {
        ERREXIT(info, JERR_WIDTH_OVERFLOW);
    }
    jpeg_start_decompress(info);
    const size_t width = info->output_width;
    if (cmyk) row->resize(width * 4);
    while (info->output_scanline < info->output_height) {
        // Taken before the read, which advances output_scanline.
        uint32_t* out = image->mBits + size_t(info->output_scanline) * width;
        JSAMPROW target = cmyk ? row->data() : reinterpret_cast<JSAMPROW>(out);
        // Without a row the counter would not move, and the loop would never end.
        if (jpeg_read_scanlines(info, &target, 1) != 1) break;
        if (!cmyk) continue;
        const uint8_t* in = row->data();
        // Adobe's files store the inks inverted; others store them plain.
        const bool inverted = info->saw_Adobe_marker;
        for (size_t x = 0; x < width; ++x, in += 4) {
            uint32_t c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            // Here c, m, y and k hold 255 minus the ink, so each channel is a product scaled back
            // to a byte: c = 200 and k = 128 give 25600 / 255 = 100. Plain inks of 55 and 127
            // reach the same values through the inversion above.
            out[x] = 0xFF000000u | (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

struct MemoryDestination {
    jpeg_destination_mgr pub;
    std::vector<uint8_t>* bytes;
};

void InitDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    // A first block of 64 KB, which EmptyOutput doubles when it fills.
    dest->bytes->resize(65536);
    dest->pub.next_output_byte = dest->bytes->data();
    dest->pub.free_in_buffer = dest->bytes->size();
}

boolean EmptyOutput(j_compress_ptr info) {
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    // libjpeg calls this with the whole buffer used, whatever free_in_buffer says. At 65536 bytes
    // the vector grows to 131072 and writing goes on at offset 65536. The pointer is recomputed
    // because resizing may move the data.
    const size_t used = dest->bytes->size();
    dest->bytes->resize(used * 2);
    dest->pub.next_output_byte = dest->bytes->data() + used;
    dest->pub.free_in_buffer = dest->bytes->size() - used;
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    // Cuts off the unused tail: 131072 bytes with 31072 free leave 100000. Only a finished
    // compression gets here, so after an error the vector's length means nothing.
    dest->bytes->resize(dest->bytes->size() - dest->pub.free_in_buffer);
}

bool EncodeFrom(jpeg_compress_struct* info, ErrorManager* errors, MemoryDestination* dest, const Image* image,
                int quality) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(info);
    info->dest = &dest->pub;
    info->image_width = JDIMENSION(image->mWidth);
    info->image_height = JDIMENSION(image->mHeight);
    // BGRX in, RGB out: the alpha byte is dropped by the library.
    info->input_components = 4;
    info->in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so that is set first; quality and coding
    // options follow because this call would overwrite them.
    jpeg_set_defaults(info);
    info->optimize_coding = TRUE;
    // TRUE limits the quantisation values to 255, which keeps the file baseline.
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(image->mBits + size_t(info->next_scanline) * size_t(image->mWidth));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

Image* DecodeJpeg(const uint8_t* data, size_t size, const std::string& name) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // Fills in the library's default handlers, so the two replacements must come after it. The
    // error manager must be in place before the decompressor is created.
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    errors.name = &name;
    MemorySource source{};
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInput;
    source.pub.skip_input_data = SkipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    source.data = data;
    source.size = size;

    std::unique_ptr<Image> image(new Image);
    std::vector<uint8_t> row;
    const bool ok = DecodeInto(&info, &errors, &source, image.get(), &row);
    // Runs after success and failure alike, and also copes with a decompressor whose creation
    // failed.
    jpeg_destroy_decompress(&info);
    return ok ? image.release() : nullptr;
}

bool WriteJpegImage(const std::string& name, const Image* image, int quality) {
    if (!image || !image->mBits || image->mWidth <= 0 || image->mHeight <= 0) return false;
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    errors.name = &name;
    std::vector<uint8_t> bytes;
    MemoryDestination dest{};
    dest.pub.init_destination = InitDestination;
    dest.pub.empty_output_buffer = EmptyOutput;
    dest.pub.term_destination = TermDestination;
    dest.bytes = &bytes;
    const bool ok = EncodeFrom(&info, &errors, &dest, image, quality);
    jpeg_destroy_compress(&info);
    // The target is touched only after a complete encode, so a failed one leaves an existing file
    // alone.
    return ok && platform::os::save_file(name, bytes.data(), bytes.size());
}

}  // namespace ImageLib

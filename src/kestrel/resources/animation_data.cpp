// Frame tables: the regular grid and the frame-data file.
#include "kestrel/resources/animation_data.h"

#include <algorithm>

#include "framework/graphics/image.h"
#include "framework/services/pak_interface.h"
#include "kestrel/io/pak_ifstream.h"
#include "platform/os/file_system.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

// Builds frame tables in two ways: by cutting an image into equal cells, or by reading rectangles
// and offsets from a binary file. Both fill the same frame list and cell size, which the base
// class serves to callers. The file's load and save must keep the same field order, as nothing in
// the file names its fields. A load works on local copies and replaces the table only after the
// whole file has been read and checked.
AnimationRegularData::AnimationRegularData(const Brio::Image& image)
    : AnimationRegularData(image.mWidth, image.mHeight, image.mColumns, image.mRows) {}

// Cell sizes are whole pixels, so a remainder at the right or bottom edge belongs to no frame: a
// width of 103 in 10 columns gives cells 10 wide and leaves 3 pixels out. A column or row count of
// zero or less leaves the table without frames.
AnimationRegularData::AnimationRegularData(int width, int height, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return;
    size_.width = width / columns;
    size_.height = height / rows;
    frames_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            AnimationFrame frame;
            frame.left = i * size_.width;
            frame.top = j * size_.height;
            frame.right = (i + 1) * size_.width;
            frame.bottom = (j + 1) * size_.height;
            frames_.push_back(frame);
        }
    }
}

namespace {

// Far beyond any image; what drawing adds and subtracts of these numbers stays inside an int.
constexpr std::int32_t kMostFramePixels = 1 << 24;

// Both limits are inclusive, and an empty rectangle (left equal to right) passes; only a reversed
// one is refused.
bool frame_numbers_fit(const AnimationFrame& f) {
    for (std::int32_t v : {f.left, f.top, f.right, f.bottom, f.offset_x, f.offset_y})
        if (v < -kMostFramePixels || v > kMostFramePixels) return false;
    return f.left <= f.right && f.top <= f.bottom;
}

}  // namespace

bool AnimationOptimizedData::load(const std::string& path) {
    const bool exists = GetPakInterface() ? GetPakInterface()->FileExists(path) : platform::os::file_exists(path);
    if (!exists) return false;
    // Failures are read from the state, so a damaged file never throws out of here.
    PakIFStream in(path, 0);
    if (!in.is_open()) return false;
    std::vector<AnimationFrame> frames;
    math::Dimensions2<int> size;
    char version = 0;
    std::int32_t count = 0;
    if (in.read_char(version) && in.read_count(count, true)) {
        // The count comes from the file, so the reservation is capped; a longer list still loads,
        // with the vector growing as it goes.
        frames.reserve(static_cast<std::size_t>(std::min(count, io::kMaxReserve)));
        // Testing the stream as well ends the loop at the first failed read, however large the
        // count is.
        for (std::int32_t i = 0; i < count && in; ++i) {
            AnimationFrame frame;
            // Each frame starts with one byte that is read to keep the position and otherwise
            // ignored.
            in.read_char(version);
            in.read_int(frame.left);
            in.read_int(frame.top);
            in.read_int(frame.right);
            in.read_int(frame.bottom);
            in.read_int(frame.offset_x);
            in.read_int(frame.offset_y);
            frames.push_back(frame);
        }
    }
    in.read_int(size.width);
    in.read_int(size.height);
    const bool fits = size.width >= 0 && size.width <= kMostFramePixels && size.height >= 0 &&
                      size.height <= kMostFramePixels && std::all_of(frames.begin(), frames.end(), frame_numbers_fit);
    if (!in || !fits) {
        log_warning().open() << "Damaged frame data, not used: " << path << '\n';
        return false;
    }
    frames_ = std::move(frames);
    size_ = size;
    return true;
}

bool AnimationOptimizedData::save(const std::string& path) const {
    io::OFStream out;
    try {
        out.open(path.c_str());
        if (!out.is_open()) return false;
        out.write_char(0);
        out.write_int(static_cast<std::int32_t>(frames_.size()));
        for (const AnimationFrame& frame : frames_) {
            out.write_char(0);
            out.write_int(frame.left);
            out.write_int(frame.top);
            out.write_int(frame.right);
            out.write_int(frame.bottom);
            out.write_int(frame.offset_x);
            out.write_int(frame.offset_y);
        }
        out.write_int(size_.width);
        out.write_int(size_.height);
        // Closed inside the try and before the state is tested, so that a failure in finishing the
        // file also gives false.
        out.close();
    } catch (const std::exception&) {
        return false;
    }
    return bool(out);
}

}  // namespace quill::kestrel

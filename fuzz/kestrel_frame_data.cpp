// Fuzzes frame-data files of sprite animations. A table that loads is walked as drawing walks it:
// each frame's rectangle and its place in the cell, mirrored too, without overflowing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "kestrel/resources/animation_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_support::run_folder() + "/frames_anim.dat";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    quill::kestrel::AnimationOptimizedData frames;
    if (!frames.load(path)) return 0;
    const auto& cell = frames.frame_size();
    std::int64_t sum = 0;
    for (std::uint32_t i = 0; i < frames.frame_count(); ++i) {
        const quill::kestrel::AnimationFrame f = frames.frame(i);
        const int width = f.right - f.left;
        const int height = f.bottom - f.top;
        const int mirrored_x = cell.width + f.left - f.right - f.offset_x;
        sum += width + height + mirrored_x + f.offset_y + cell.height / 2;
    }
    return sum == 0x7FFFFFFFFFFFll ? 1 : 0;
}

// gui_faces: images of sample buttons and sounds from a text description.
//
//   gui_faces DESCRIPTION OUT_FOLDER
//
// Each line of the description (blank lines and "#" comments aside) writes one file under
// OUT_FOLDER:
//   face PATH WIDTH HEIGHT EDGE COLOR          a button face; EDGE raised, sunken or flat
//   check PATH SIZE EDGE COLOR MARK            a check box; MARK none or tick
//   arrow PATH SIZE EDGE COLOR DIRECTION       a step button; DIRECTION up, down, left or right
//   mask PATH WIDTH HEIGHT RADIUS              white where a rounded rectangle covers, clear elsewhere
//   sound PATH SECONDS HERTZ                   a short tone (WAVE)
// Colours are AARRGGBB in hexadecimal.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/imagelib/image_lib.h"
#include "platform/os/safe_save.h"
#include "sound_gen.h"

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "gui_faces: %s\n", text.c_str());
    return 1;
}

uint32_t Shade(uint32_t color, int percent) {
    uint32_t out = color & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        int c = int((color >> shift) & 0xFF) * percent / 100;
        if (c > 255) c = 255;
        out |= uint32_t(c) << shift;
    }
    return out;
}

// The face with a two-pixel edge: light top-left and dark bottom-right when raised, the other
// way round when sunken.
uint32_t FacePixel(int x, int y, int w, int h, const std::string& edge, uint32_t color) {
    const bool top_left = x < 2 || y < 2;
    const bool bottom_right = x >= w - 2 || y >= h - 2;
    if (edge == "raised") {
        if (bottom_right) return Shade(color, 55);
        if (top_left) return Shade(color, 140);
    } else if (edge == "sunken") {
        if (top_left) return Shade(color, 55);
        if (bottom_right) return Shade(color, 140);
    }
    return color;
}

bool Inside(int x, int y, int w, int h, int r) {
    const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Whether (x, y) lies on a triangle pointing `direction` centred in a size by size square.
bool OnArrow(int x, int y, int size, const std::string& direction) {
    const int c = size / 2;
    const int reach = size / 4;
    int along = 0, across = 0;
    if (direction == "up") along = c + reach / 2 - y, across = x - c;
    else if (direction == "down") along = y - (c - reach / 2), across = x - c;
    else if (direction == "left") along = c + reach / 2 - x, across = y - c;
    else along = x - (c - reach / 2), across = y - c;
    return along >= 0 && along <= reach && across >= -(reach - along) && across <= reach - along;
}

// Whether (x, y) lies on a tick mark in a size by size box.
bool OnTick(int x, int y, int size) {
    const int corner_x = size * 2 / 5, corner_y = size * 3 / 4;
    if (x >= size / 5 && x <= corner_x) return y >= corner_y - (corner_x - x) - 1 && y <= corner_y - (corner_x - x) + 1;
    if (x > corner_x && x <= size * 4 / 5)
        return y >= corner_y - (x - corner_x) * 2 - 1 && y <= corner_y - (x - corner_x) * 2 + 1;
    return false;
}

template <typename Pixel>
bool WritePng(const std::string& path, int w, int h, Pixel pixel) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    ImageLib::Image image;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || !image.Allocate(w, h)) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.mBits[size_t(y) * size_t(w) + size_t(x)] = pixel(x, y);
    return ImageLib::WritePngImage(path, &image);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: gui_faces DESCRIPTION OUT_FOLDER");
    std::ifstream in(argv[1]);
    if (!in) return Fail(std::string("cannot read ") + argv[1]);
    const std::string out = argv[2];
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string kind, path;
        if (!(words >> kind) || kind[0] == '#') continue;
        words >> path;
        const std::string target = out + "/" + path;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        bool ok = false;
        if (kind == "face") {
            int w = 0, h = 0;
            std::string edge;
            uint32_t color = 0;
            words >> w >> h >> edge >> std::hex >> color;
            ok = words && WritePng(target, w, h, [&](int x, int y) { return FacePixel(x, y, w, h, edge, color); });
        } else if (kind == "check" || kind == "arrow") {
            int size = 0;
            std::string edge, extra;
            uint32_t color = 0;
            words >> size >> edge >> std::hex >> color >> extra;
            const bool arrow = kind == "arrow";
            ok = words && WritePng(target, size, size, [&](int x, int y) {
                     const bool mark = arrow ? OnArrow(x, y, size, extra) : (extra == "tick" && OnTick(x, y, size));
                     return mark ? 0xFF202020u : FacePixel(x, y, size, size, edge, color);
                 });
        } else if (kind == "mask") {
            int w = 0, h = 0, r = 0;
            words >> w >> h >> r;
            ok = words && WritePng(target, w, h,
                                   [&](int x, int y) { return Inside(x, y, w, h, r) ? 0xFFFFFFFFu : 0x00000000u; });
        } else if (kind == "sound") {
            double seconds = 0, hertz = 0;
            words >> seconds >> hertz;
            if (words && seconds > 0 && seconds < 10 && hertz > 0) {
                std::error_code error;
                std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
                const std::string wave = sound_gen::Wave(sound_gen::Tone(hertz, seconds, 22050, 1, 0.4), 1, 22050);
                ok = platform::os::save_file(target, wave.data(), wave.size());
            }
        } else {
            return Fail(where + ": unknown kind " + kind);
        }
        if (!ok) return Fail(where + ": cannot write " + target);
    }
    return 0;
}

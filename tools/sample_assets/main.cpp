// sample_assets: the binary parts of the sample content, made from scratch.
//
//   sample_assets OUT_FOLDER
//
// Writes OUT_FOLDER/common/{panel,button,progress_bar}.png (with a "_button" alpha image) and
// OUT_FOLDER/common/click.ogg, and the menu music OUT_FOLDER/music/menu_theme.ogg that the checked-in
// playlist music/menu_list.txt names. The bitmap font comes from font_maker.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/imagelib/image_lib.h"
#include "platform/os/safe_save.h"
#include "sound_gen.h"

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "sample_assets: %s\n", text.c_str());
    return 1;
}

// A framed panel: a light inside, a darker two-pixel border.
template <typename Pixel>
bool WritePng(const std::string& path, int32_t width, int32_t height, Pixel pixel) {
    ImageLib::Image image;
    if (!image.Allocate(width, height)) return false;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.mBits[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y, width, height);
    return ImageLib::WritePngImage(path, &image);
}

uint32_t Panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return border ? 0xFF6B4A2Bu : 0xFFF2E3C6u;
}

uint32_t Button(int32_t x, int32_t y, int32_t w, int32_t h) {
    const uint32_t shade = uint32_t(0x60 + 0x80 * (h - y) / h);
    return 0xFF000000u | (shade / 3) << 16 | shade << 8 | (shade / 4);
}

// Round corners through the alpha image: white where the button shows.
uint32_t ButtonAlpha(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = 6;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const int32_t dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r ? 0xFFFFFFFFu : 0xFF000000u;
}

// Two frames side by side: empty and full.
uint32_t ProgressBar(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool full = x >= w / 2;
    const bool border = y == 0 || y == h - 1 || x % (w / 2) == 0 || x % (w / 2) == w / 2 - 1;
    if (border) return 0xFF303030u;
    return full ? 0xFF3FA34Du : 0xFF8A8A8Au;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: sample_assets OUT_FOLDER");
    const std::string common = std::string(argv[1]) + "/common";
    std::error_code error;
    std::filesystem::create_directories(common, error);
    if (error) return Fail("cannot make " + common);
    if (!WritePng(common + "/panel.png", 96, 64, Panel)) return Fail("cannot write the panel");
    if (!WritePng(common + "/button.png", 80, 24, Button)) return Fail("cannot write the button");
    if (!WritePng(common + "/_button.png", 80, 24, ButtonAlpha)) return Fail("cannot write the button's alpha");
    if (!WritePng(common + "/progress_bar.png", 128, 12, ProgressBar)) return Fail("cannot write the progress bar");
    const std::string click = sound_gen::OggVorbis(sound_gen::Tone(880, 0.08, 22050, 1, 0.4), 1, 22050);
    if (!platform::os::save_file(common + "/click.ogg", click.data(), click.size()))
        return Fail("cannot write the click");
    // Two seconds of a fifth: long enough to hear the cross-fades.
    const std::string music = std::string(argv[1]) + "/music";
    std::filesystem::create_directories(music, error);
    if (error) return Fail("cannot make " + music);
    std::vector<int16_t> theme = sound_gen::Tone(262, 2.0, 22050, 2, 0.2);
    const std::vector<int16_t> fifth = sound_gen::Tone(392, 2.0, 22050, 2, 0.15);
    for (size_t i = 0; i < theme.size() && i < fifth.size(); ++i) theme[i] = int16_t(theme[i] + fifth[i]);
    const std::string ogg = sound_gen::OggVorbis(theme, 2, 22050);
    if (!platform::os::save_file(music + "/menu_theme.ogg", ogg.data(), ogg.size()))
        return Fail("cannot write the menu music");
    return 0;
}

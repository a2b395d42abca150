// sample_assets: the binary parts of the sample content, made from scratch.
//
//   sample_assets OUT_FOLDER [LANGUAGE_FOLDER]
//
// Writes OUT_FOLDER/common/{panel,button,progress_bar}.png (with a "_button" alpha image),
// OUT_FOLDER/common/click.ogg, OUT_FOLDER/common/tooltip.png from its text description
// tooltip.frame.txt beside it; the menu music OUT_FOLDER/music/menu_theme.ogg that the checked-in
// playlist music/menu_list.txt names; the start-up logos OUT_FOLDER/logos/logo_{0,1}.png; the
// program's icon OUT_FOLDER/icons/sunvale_{48,256}.png; the game
// resource set's OUT_FOLDER/gui/{title,badge}.png and OUT_FOLDER/sounds/{coin.wav,music_theme.ogg};
// and, when given, the language overlay's LANGUAGE_FOLDER/gui/{title,flag}.png. The bitmap font
// comes from font_maker.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// A tooltip frame: a rounded fill inside a one-pixel edge, with a pointer wedge in the right-bottom
// corner piece, as its description says.
struct FrameDescription {
    int32_t width = 32;
    int32_t height = 32;
    int32_t border = 8;
    uint32_t fill = 0xF0FFFFE1u;
    uint32_t edge = 0xFF6B4A2Bu;
    uint32_t pointer = 0xFF6B4A2Bu;
};

bool ReadFrameDescription(const std::string& path, FrameDescription& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "size") {
            words >> out.width >> out.height;
        } else if (key == "border") {
            words >> out.border;
        } else if (key == "fill" || key == "edge" || key == "pointer") {
            uint32_t value = 0;
            words >> std::hex >> value;
            (key == "fill" ? out.fill : key == "edge" ? out.edge : out.pointer) = value;
        } else {
            return false;
        }
        if (!words && !words.eof()) return false;
    }
    return out.width > 2 * out.border && out.height > 2 * out.border && out.border > 1 && out.width <= 4096 &&
           out.height <= 4096;
}

uint32_t FramePixel(const FrameDescription& d, int32_t x, int32_t y) {
    // The pointer: a wedge from the inner corner to the image's corner.
    const int32_t px = x - (d.width - d.border);
    const int32_t py = y - (d.height - d.border);
    if (px >= 0 && py >= 0) return (px - py >= -1 && px - py <= 1) || (px < 2 && py < 2) ? d.pointer : 0u;
    const int32_t inset = d.border / 2;
    const bool inside = x >= inset && y >= inset && x < d.width - inset && y < d.height - inset;
    if (!inside) return 0u;
    const bool edge = x == inset || y == inset || x == d.width - inset - 1 || y == d.height - inset - 1;
    return edge ? d.edge : d.fill;
}

// Flat pictures of one colour, told apart by their size and colour in the resource-set tests.
uint32_t TitleDefault(int32_t, int32_t, int32_t, int32_t) { return 0xFF2B5F8Au; }
uint32_t TitleLanguage(int32_t, int32_t, int32_t, int32_t) { return 0xFF8A2B2Bu; }
uint32_t Badge(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    return dx * dx + dy * dy <= w * h ? 0xFFE0B030u : 0x00000000u;
}

// A sun over a field: the first start-up logo.
uint32_t SunLogo(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = x - w / 2, dy = y - h * 2 / 5, r = h / 4;
    if (dx * dx + dy * dy <= r * r) return 0xFFF6C83Eu;
    return y > h * 2 / 3 ? 0xFF4E9A3Bu : 0xFF9CCFEAu;
}

// The program's icon: the first logo's sun and field on a rounded square, clear outside it.
uint32_t Icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = w / 6;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return 0x00000000u;
    const int32_t dx = x - w / 2, dy = y - h * 2 / 5, sun = w * 7 / 24;
    if (dx * dx + dy * dy <= sun * sun) return 0xFFF6C83Eu;
    // The vale: a field that dips towards the middle.
    const int32_t edge = h * 2 / 3 + (w / 2 - (dx < 0 ? -dx : dx)) * h / (5 * w);
    return y > edge ? 0xFF4E9A3Bu : 0xFF9CCFEAu;
}

// Three bands of the publisher's colours: the second start-up logo.
uint32_t BandsLogo(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    const uint32_t bands[3] = {0xFF2B4A6Bu, 0xFFE3E3E3u, 0xFF8A3B2Bu};
    return bands[std::min<int32_t>(2, 3 * y / h)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return Fail("usage: sample_assets OUT_FOLDER [LANGUAGE_FOLDER]");
    const std::string common = std::string(argv[1]) + "/common";
    std::error_code error;
    std::filesystem::create_directories(common, error);
    if (error) return Fail("cannot make " + common);
    if (!WritePng(common + "/panel.png", 96, 64, Panel)) return Fail("cannot write the panel");
    if (!WritePng(common + "/button.png", 80, 24, Button)) return Fail("cannot write the button");
    if (!WritePng(common + "/_button.png", 80, 24, ButtonAlpha)) return Fail("cannot write the button's alpha");
    if (!WritePng(common + "/progress_bar.png", 128, 12, ProgressBar)) return Fail("cannot write the progress bar");
    FrameDescription frame;
    if (!ReadFrameDescription(common + "/tooltip.frame.txt", frame)) return Fail("cannot read the tooltip frame");
    if (!WritePng(common + "/tooltip.png", frame.width, frame.height,
                  [&frame](int32_t x, int32_t y, int32_t, int32_t) { return FramePixel(frame, x, y); }))
        return Fail("cannot write the tooltip frame");
    const std::string logos = std::string(argv[1]) + "/logos";
    std::filesystem::create_directories(logos, error);
    if (error) return Fail("cannot make " + logos);
    if (!WritePng(logos + "/logo_0.png", 256, 192, SunLogo)) return Fail("cannot write the first logo");
    if (!WritePng(logos + "/logo_1.png", 256, 192, BandsLogo)) return Fail("cannot write the second logo");
    const std::string icons = std::string(argv[1]) + "/icons";
    std::filesystem::create_directories(icons, error);
    if (error) return Fail("cannot make " + icons);
    for (const int32_t size : {48, 256}) {
        if (!WritePng(icons + "/sunvale_" + std::to_string(size) + ".png", size, size, Icon))
            return Fail("cannot write the icon");
    }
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

    const std::string gui = std::string(argv[1]) + "/gui";
    const std::string sounds = std::string(argv[1]) + "/sounds";
    std::filesystem::create_directories(gui, error);
    std::filesystem::create_directories(sounds, error);
    if (!WritePng(gui + "/title.png", 120, 30, TitleDefault)) return Fail("cannot write the title");
    if (!WritePng(gui + "/badge.png", 24, 24, Badge)) return Fail("cannot write the badge");
    const std::string coin = sound_gen::Wave(sound_gen::Tone(1320, 0.06, 22050, 1, 0.4), 1, 22050);
    if (!platform::os::save_file(sounds + "/coin.wav", coin.data(), coin.size())) return Fail("cannot write the coin");
    const std::string sound_theme = sound_gen::OggVorbis(sound_gen::Tone(220, 0.5, 22050, 1, 0.3), 1, 22050);
    if (!platform::os::save_file(sounds + "/music_theme.ogg", sound_theme.data(), sound_theme.size()))
        return Fail("cannot write the theme");

    if (argc > 2) {
        const std::string language_gui = std::string(argv[2]) + "/gui";
        std::filesystem::create_directories(language_gui, error);
        if (!WritePng(language_gui + "/title.png", 140, 30, TitleLanguage)) return Fail("cannot write the title");
        if (!WritePng(language_gui + "/flag.png", 30, 20, TitleLanguage)) return Fail("cannot write the flag");
    }
    return 0;
}

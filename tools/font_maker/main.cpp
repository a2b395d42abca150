// font_maker: renders a system typeface into a glyph PNG and a font descriptor for image fonts.
//
//   font_maker [--verify] [--bold] [--rim PIXELS] FACE PIXEL_HEIGHT OUT_FOLDER NAME
//
// Writes OUT_FOLDER/NAME.png (white glyphs, coverage as alpha, side by side) and OUT_FOLDER/NAME.txt
// (the descriptor, windows-1251) for the printable ASCII characters and the Cyrillic letters.
// --verify loads the written font back and checks its widths against the typeface. --bold takes
// the bold face; --rim gives every glyph a black rim that many pixels wide, which stays black
// under any text colour (colours multiply), so the words read over any ground.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "platform/font/system_font.h"
#include "platform/os/safe_save.h"

namespace {

struct Glyph {
    uint8_t byte;  // windows-1251
    Brio::Rect rect;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
};

// The characters a font gets: printable ASCII, then the letters of windows-1251's Cyrillic half.
std::vector<uint8_t> characters() {
    std::vector<uint8_t> bytes;
    for (int b = 0x20; b < 0x7F; ++b) bytes.push_back(uint8_t(b));
    bytes.push_back(0xA8);
    bytes.push_back(0xB8);
    for (int b = 0xC0; b <= 0xFF; ++b) bytes.push_back(uint8_t(b));
    return bytes;
}

// The character as a descriptor string literal.
std::string quoted(uint8_t byte) {
    if (byte == '"') return "'\"'";
    if (byte == '\\') return "\"\\\\\"";
    return std::string("\"") + char(byte) + "\"";
}

// A texel of a glyph cell: alpha in the high byte, grey (0 black, 255 white) in the low byte.
uint32_t texel_word(uint16_t texel) {
    const uint32_t grey = texel & 0xFFu;
    return uint32_t(texel >> 8) << 24 | grey << 16 | grey << 8 | grey;
}

// The white glyph over a black rim: the coverage spread `rim` pixels round, the glyph's own
// coverage laid over it (straight alpha).
std::vector<uint16_t> with_rim(const std::vector<uint8_t>& coverage, int32_t w, int32_t h, int32_t rim) {
    std::vector<uint16_t> texels(coverage.size(), 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t spread = 0;
            for (int32_t dy = -rim; dy <= rim; ++dy) {
                for (int32_t dx = -rim; dx <= rim; ++dx) {
                    const int32_t qx = x + dx, qy = y + dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h || dx * dx + dy * dy > rim * rim + rim) continue;
                    spread = std::max<int32_t>(spread, coverage[size_t(qy) * w + qx]);
                }
            }
            const int32_t own = coverage[size_t(y) * w + x];
            const int32_t alpha = own + spread * (255 - own) / 255;
            const int32_t grey = alpha ? own * 255 / alpha : 0;
            texels[size_t(y) * w + x] = uint16_t(alpha << 8 | grey);
        }
    }
    return texels;
}

int fail(const std::string& text) {
    std::fprintf(stderr, "font_maker: %s\n", text.c_str());
    return 1;
}

template <typename Item, typename Format>
std::string list_of(const std::vector<Item>& items, Format format) {
    std::string out = "(";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + format(items[i]);
    return out + ")";
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool verify = false, bold = false;
    int32_t rim = 0;
    for (; arg < argc && std::string(argv[arg]).rfind("--", 0) == 0; ++arg) {
        const std::string flag = argv[arg];
        if (flag == "--verify") verify = true;
        else if (flag == "--bold") bold = true;
        else if (flag == "--rim" && arg + 1 < argc) rim = std::atoi(argv[++arg]);
        else return fail("unknown option " + flag);
    }
    if (argc - arg != 4)
        return fail("usage: font_maker [--verify] [--bold] [--rim PIXELS] FACE PIXEL_HEIGHT OUT_FOLDER NAME");
    if (rim < 0 || rim > 8) return fail("bad rim");
    platform::font::FontDescription description;
    description.bold = bold;
    description.face = argv[arg];
    description.pixelHeight = std::atoi(argv[arg + 1]);
    const std::string folder = argv[arg + 2];
    const std::string name = argv[arg + 3];
    if (description.pixelHeight <= 0 || description.pixelHeight > 512) return fail("bad pixel height");
    auto font = platform::font::SystemFont::Create(description);
    if (!font) return fail("no typeface for " + description.face);

    // Each glyph is rendered into a roomy cell, then cut to its inked box.
    const int32_t h = font->Height();
    std::vector<Glyph> glyphs;
    std::vector<std::vector<uint16_t>> cuts;
    int32_t strip_width = 0;
    for (const uint8_t byte : characters()) {
        const char16_t c = Brio::UnicodeOf1251(byte);
        const int32_t advance = font->CharWidth(c);
        const int32_t cell_w = advance + 2 * h;
        const int32_t cell_h = 2 * h;
        std::vector<uint8_t> coverage(size_t(cell_w) * cell_h, 0);
        font->RenderChar(c, h, h / 2, coverage.data(), cell_w, cell_h, cell_w);
        std::vector<uint16_t> cell(coverage.begin(), coverage.end());
        if (rim > 0) cell = with_rim(coverage, cell_w, cell_h, rim);
        else
            for (uint16_t& texel : cell) texel = uint16_t(texel << 8 | 0xFF);
        int32_t left = cell_w, right = -1, top = cell_h, bottom = -1;
        for (int32_t y = 0; y < cell_h; ++y)
            for (int32_t x = 0; x < cell_w; ++x)
                if (cell[size_t(y) * cell_w + x] >> 8) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Glyph glyph;
        glyph.byte = byte;
        // The rims of two neighbours touch rather than cover each other's letters.
        glyph.width = advance + rim;
        std::vector<uint16_t> cut;
        if (right >= 0) {
            const int32_t w = right - left + 1;
            const int32_t gh = bottom - top + 1;
            glyph.rect = Brio::Rect(strip_width, 0, w, gh);
            // A rim starts at the pen and keeps within the line.
            glyph.offsetX = left - h + rim;
            glyph.offsetY = top - h / 2 + rim;
            for (int32_t y = top; y <= bottom; ++y)
                cut.insert(cut.end(), cell.begin() + size_t(y) * cell_w + left,
                           cell.begin() + size_t(y) * cell_w + right + 1);
            strip_width += w + 1;  // a clear column keeps smoothing from bleeding between glyphs
        }
        glyphs.push_back(glyph);
        cuts.push_back(std::move(cut));
    }

    int32_t strip_height = 1;
    for (const Glyph& g : glyphs) strip_height = std::max(strip_height, g.rect.mHeight);
    ImageLib::Image strip;
    if (!strip.Allocate(std::max(1, strip_width), strip_height)) return fail("strip too large");
    std::fill(strip.mBits, strip.mBits + size_t(strip.mWidth) * strip.mHeight, 0x00FFFFFFu);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Brio::Rect& r = glyphs[i].rect;
        for (int32_t y = 0; y < r.mHeight; ++y)
            for (int32_t x = 0; x < r.mWidth; ++x) {
                const uint16_t texel = cuts[i][size_t(y) * r.mWidth + x];
                strip.mBits[size_t(y) * strip.mWidth + r.mX + x] = texel_word(texel);
            }
    }

    std::filesystem::create_directories(folder);
    const std::string image_path = folder + "/" + name + ".png";
    if (!ImageLib::WritePngImage(image_path, &strip)) return fail("cannot write " + image_path);

    std::string text = "# " + description.face + ", " + std::to_string(description.pixelHeight) + " pixels.\n";
    text += "SetDefaultPointSize " + std::to_string(description.pixelHeight) + ";\n";
    text += "CreateLayer Main;\n";
    text += "LayerSetImage Main \"" + name + ".png\";\n";
    text += "LayerSetAscent Main " + std::to_string(font->Ascent() + rim) + ";\n";
    text += "LayerSetDefaultHeight Main " + std::to_string(h + 2 * rim) + ";\n";
    text += "LayerSetCharWidths Main " + list_of(glyphs, [](const Glyph& g) { return quoted(g.byte); }) + " " +
            list_of(glyphs, [](const Glyph& g) { return std::to_string(g.width); }) + ";\n";
    std::vector<Glyph> inked;
    for (const Glyph& g : glyphs)
        if (g.rect.mWidth > 0) inked.push_back(g);
    // The offsets go first: the image map measures the layer's line height from each glyph's
    // rectangle and offset, so read the other way round the descenders would fall outside a line.
    text += "LayerSetCharOffsets Main " + list_of(inked, [](const Glyph& g) { return quoted(g.byte); }) + " " +
            list_of(inked,
                    [](const Glyph& g) {
                        return "(" + std::to_string(g.offsetX) + ", " + std::to_string(g.offsetY) + ")";
                    }) +
            ";\n";
    text += "LayerSetImageMap Main " + list_of(inked, [](const Glyph& g) { return quoted(g.byte); }) + " " +
            list_of(inked,
                    [](const Glyph& g) {
                        return "(" + std::to_string(g.rect.mX) + ", 0, " + std::to_string(g.rect.mWidth) + ", " +
                               std::to_string(g.rect.mHeight) + ")";
                    }) +
            ";\n";
    const std::string descriptor_path = folder + "/" + name + ".txt";
    if (!platform::os::save_file(descriptor_path, text.data(), text.size()))
        return fail("cannot write " + descriptor_path);

    if (verify) {
        Brio::ImageFont loaded(static_cast<Brio::ImageHost*>(nullptr), descriptor_path);
        if (!loaded.mFontData->mInitialized) return fail("the written descriptor does not load");
        const std::string sample = "Sun Vale \xCF\xF0\xE8\xE2\xE5\xF2";
        std::u16string wide;
        for (const char c : sample) wide.push_back(Brio::UnicodeOf1251(uint8_t(c)));
        const int32_t expected = font->TextWidth(wide) + rim * int32_t(wide.size());
        if (loaded.StringWidth(sample) != expected || loaded.StringWidth(wide) != expected) {
            return fail("widths differ from the typeface's");
        }
        // A line must hold every glyph down to its lowest pixel, or a text box cuts descenders.
        for (const Glyph& g : inked)
            if (g.offsetY + g.rect.mHeight > loaded.GetHeight()) return fail("a glyph reaches below the line");
    }
    std::printf("font_maker: wrote %s and %s\n", image_path.c_str(), descriptor_path.c_str());
    return 0;
}

// font_maker: renders a system typeface into a glyph PNG and a font descriptor for image fonts.
//
//   font_maker [--verify] FACE PIXEL_HEIGHT OUT_FOLDER NAME
//
// Writes OUT_FOLDER/NAME.png (white glyphs, coverage as alpha, side by side) and OUT_FOLDER/NAME.txt
// (the descriptor, windows-1251) for the printable ASCII characters and the Cyrillic letters.
// --verify loads the written font back and checks its widths against the typeface.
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
std::vector<uint8_t> Characters() {
    std::vector<uint8_t> bytes;
    for (int b = 0x20; b < 0x7F; ++b) bytes.push_back(uint8_t(b));
    bytes.push_back(0xA8);
    bytes.push_back(0xB8);
    for (int b = 0xC0; b <= 0xFF; ++b) bytes.push_back(uint8_t(b));
    return bytes;
}

// The character as a descriptor string literal.
std::string Quoted(uint8_t byte) {
    if (byte == '"') return "'\"'";
    if (byte == '\\') return "\"\\\\\"";
    return std::string("\"") + char(byte) + "\"";
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "font_maker: %s\n", text.c_str());
    return 1;
}

template <typename Item, typename Format>
std::string List(const std::vector<Item>& items, Format format) {
    std::string out = "(";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + format(items[i]);
    return out + ")";
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const bool verify = argc > 1 && std::string(argv[1]) == "--verify";
    if (verify) ++arg;
    if (argc - arg != 4) return Fail("usage: font_maker [--verify] FACE PIXEL_HEIGHT OUT_FOLDER NAME");
    platform::font::FontDescription description;
    description.face = argv[arg];
    description.pixelHeight = std::atoi(argv[arg + 1]);
    const std::string folder = argv[arg + 2];
    const std::string name = argv[arg + 3];
    if (description.pixelHeight <= 0 || description.pixelHeight > 512) return Fail("bad pixel height");
    auto font = platform::font::SystemFont::Create(description);
    if (!font) return Fail("no typeface for " + description.face);

    // Each glyph is rendered into a roomy cell, then cut to its inked box.
    const int32_t h = font->Height();
    std::vector<Glyph> glyphs;
    std::vector<std::vector<uint8_t>> cuts;
    int32_t stripWidth = 0;
    for (const uint8_t byte : Characters()) {
        const char16_t c = Brio::UnicodeOf1251(byte);
        const int32_t advance = font->CharWidth(c);
        const int32_t cellW = advance + 2 * h;
        const int32_t cellH = 2 * h;
        std::vector<uint8_t> cell(size_t(cellW) * cellH, 0);
        font->RenderChar(c, h, h / 2, cell.data(), cellW, cellH, cellW);
        int32_t left = cellW, right = -1, top = cellH, bottom = -1;
        for (int32_t y = 0; y < cellH; ++y)
            for (int32_t x = 0; x < cellW; ++x)
                if (cell[size_t(y) * cellW + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Glyph glyph;
        glyph.byte = byte;
        glyph.width = advance;
        std::vector<uint8_t> cut;
        if (right >= 0) {
            const int32_t w = right - left + 1;
            const int32_t gh = bottom - top + 1;
            glyph.rect = Brio::Rect(stripWidth, 0, w, gh);
            glyph.offsetX = left - h;
            glyph.offsetY = top - h / 2;
            for (int32_t y = top; y <= bottom; ++y)
                cut.insert(cut.end(), cell.begin() + size_t(y) * cellW + left,
                           cell.begin() + size_t(y) * cellW + right + 1);
            stripWidth += w + 1;  // a clear column keeps smoothing from bleeding between glyphs
        }
        glyphs.push_back(glyph);
        cuts.push_back(std::move(cut));
    }

    int32_t stripHeight = 1;
    for (const Glyph& g : glyphs) stripHeight = std::max(stripHeight, g.rect.mHeight);
    ImageLib::Image strip;
    if (!strip.Allocate(std::max(1, stripWidth), stripHeight)) return Fail("strip too large");
    std::fill(strip.mBits, strip.mBits + size_t(strip.mWidth) * strip.mHeight, 0x00FFFFFFu);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Brio::Rect& r = glyphs[i].rect;
        for (int32_t y = 0; y < r.mHeight; ++y)
            for (int32_t x = 0; x < r.mWidth; ++x)
                strip.mBits[size_t(y) * strip.mWidth + r.mX + x] =
                    0x00FFFFFFu | uint32_t(cuts[i][size_t(y) * r.mWidth + x]) << 24;
    }

    std::filesystem::create_directories(folder);
    const std::string imagePath = folder + "/" + name + ".png";
    if (!ImageLib::WritePngImage(imagePath, &strip)) return Fail("cannot write " + imagePath);

    std::string text = "# " + description.face + ", " + std::to_string(description.pixelHeight) + " pixels.\n";
    text += "SetDefaultPointSize " + std::to_string(description.pixelHeight) + ";\n";
    text += "CreateLayer Main;\n";
    text += "LayerSetImage Main \"" + name + ".png\";\n";
    text += "LayerSetAscent Main " + std::to_string(font->Ascent()) + ";\n";
    text += "LayerSetDefaultHeight Main " + std::to_string(h) + ";\n";
    text += "LayerSetCharWidths Main " + List(glyphs, [](const Glyph& g) { return Quoted(g.byte); }) + " " +
            List(glyphs, [](const Glyph& g) { return std::to_string(g.width); }) + ";\n";
    std::vector<Glyph> inked;
    for (const Glyph& g : glyphs)
        if (g.rect.mWidth > 0) inked.push_back(g);
    // The offsets go first: the image map measures the layer's line height from each glyph's
    // rectangle and offset, so read the other way round the descenders would fall outside a line.
    text +=
        "LayerSetCharOffsets Main " + List(inked, [](const Glyph& g) { return Quoted(g.byte); }) + " " +
        List(inked,
             [](const Glyph& g) { return "(" + std::to_string(g.offsetX) + ", " + std::to_string(g.offsetY) + ")"; }) +
        ";\n";
    text += "LayerSetImageMap Main " + List(inked, [](const Glyph& g) { return Quoted(g.byte); }) + " " +
            List(inked,
                 [](const Glyph& g) {
                     return "(" + std::to_string(g.rect.mX) + ", 0, " + std::to_string(g.rect.mWidth) + ", " +
                            std::to_string(g.rect.mHeight) + ")";
                 }) +
            ";\n";
    const std::string descriptorPath = folder + "/" + name + ".txt";
    if (!platform::os::save_file(descriptorPath, text.data(), text.size()))
        return Fail("cannot write " + descriptorPath);

    if (verify) {
        Brio::ImageFont loaded(static_cast<Brio::ImageHost*>(nullptr), descriptorPath);
        if (!loaded.mFontData->mInitialized) return Fail("the written descriptor does not load");
        const std::string sample = "Sun Vale \xCF\xF0\xE8\xE2\xE5\xF2";
        std::u16string wide;
        for (const char c : sample) wide.push_back(Brio::UnicodeOf1251(uint8_t(c)));
        if (loaded.StringWidth(sample) != font->TextWidth(wide) || loaded.StringWidth(wide) != font->TextWidth(wide)) {
            return Fail("widths differ from the typeface's");
        }
        // A line must hold every glyph down to its lowest pixel, or a text box cuts descenders.
        for (const Glyph& g : inked)
            if (g.offsetY + g.rect.mHeight > loaded.GetHeight()) return Fail("a glyph reaches below the line");
    }
    std::printf("font_maker: wrote %s and %s\n", imagePath.c_str(), descriptorPath.c_str());
    return 0;
}

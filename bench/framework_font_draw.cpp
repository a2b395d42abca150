// Text drawing in glyphs per second: an image font from a descriptor, the system font through its
// atlas, and the system font's peer, FreeType drawing the same glyphs through its own cache.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/image_font.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "platform/font/system_font.h"

#include "beside_peer.h"

namespace {

constexpr int kPointSize = 12;  // 16 pixels at 96 dots per inch
const std::u16string kText = u"The quick brown fox jumps over the lazy dog, 0123456789 times!";

struct Canvas {
    Brio::MemoryImage image;
    Brio::Graphics g;
    Canvas() : g(&image) {
        // An opaque background, as the screen is.
        image.Create(1024, 64);
        uint32_t* bits = image.GetBits();
        std::fill(bits, bits + image.PixelCount(), 0xFF102030u);
        image.MarkBitsChanged();
        g.ClearClipRect();
        g.SetColor(Brio::Color(240, 200, 90));
    }
};

// A descriptor font of the printable ASCII characters rendered from DejaVu Sans.
struct DescriptorFont {
    std::string folder;
    std::unique_ptr<Brio::ImageFont> font;

    DescriptorFont() {
        folder =
            (std::filesystem::temp_directory_path() / ("sunvale-bench-font-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        platform::font::FontDescription description{"DejaVu Sans", 16, false, false, false};
        auto face = platform::font::SystemFont::Create(description);
        const int32_t h = face->Height();
        std::string chars, rects, widths;
        int32_t x = 0;
        std::vector<std::pair<char, int32_t>> cells;
        for (char c = '!'; c <= '~'; ++c) {
            if (c == '"' || c == '\\') continue;
            cells.emplace_back(c, x);
            x += face->CharWidth(char16_t(c)) + 2;
        }
        std::vector<uint8_t> coverage(size_t(x) * h, 0);
        for (const auto& [c, cx] : cells) face->RenderChar(char16_t(c), cx, 0, coverage.data(), x, h, x);
        ImageLib::Image strip;
        strip.Allocate(x, h);
        for (size_t i = 0; i < coverage.size(); ++i) strip.mBits[i] = 0x00FFFFFFu | uint32_t(coverage[i]) << 24;
        ImageLib::WritePngImage(folder + "/glyphs.png", &strip);
        for (const auto& [c, cx] : cells) {
            const int32_t w = face->CharWidth(char16_t(c)) + 2;
            chars += std::string(chars.empty() ? "" : ", ") + "\"" + c + "\"";
            rects += std::string(rects.empty() ? "" : ", ") + "(" + std::to_string(cx) + ", 0, " + std::to_string(w) +
                     ", " + std::to_string(h) + ")";
            widths += std::string(widths.empty() ? "" : ", ") + std::to_string(w - 2);
        }
        std::ofstream(folder + "/font.txt")
            << "CreateLayer Main;\nLayerSetImage Main \"glyphs.png\";\nLayerSetAscent Main " << face->Ascent()
            << ";\nLayerSetImageMap Main (" << chars << ") (" << rects << ");\nLayerSetCharWidths Main (" << chars
            << ") (" << widths << ");\nLayerSetCharWidths Main (\" \") (" << face->CharWidth(u' ') << ");\n";
        font = std::make_unique<Brio::ImageFont>(static_cast<Brio::ImageHost*>(nullptr), folder + "/font.txt");
    }
    ~DescriptorFont() {
        font.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Glyphs drawn, and how many pixels took ink (so a font that draws nothing shows).
void Glyphs(benchmark::State& state, Canvas& canvas) {
    state.SetItemsProcessed(state.iterations() * int64_t(kText.size()));
    const uint32_t* bits = canvas.image.GetBits();
    int64_t ink = 0;
    for (size_t i = 0; i < canvas.image.PixelCount(); ++i) ink += (bits[i] & 0xFFFFFF) != 0x102030;
    state.counters["ink_pixels"] = double(ink);
}

void ImageFontDraw(benchmark::State& state) {
    static DescriptorFont font;
    Canvas canvas;
    for (auto _ : state) font.font->DrawString(&canvas.g, 4, 40, kText, canvas.g.GetColor(), canvas.g.mClipRect);
    Glyphs(state, canvas);
}

void SysFontDraw(benchmark::State& state) {
    Brio::SysFont font("DejaVu Sans", kPointSize, false, false, false);
    Canvas canvas;
    // The first drawing renders the glyph atlas; the figure is the drawing from it.
    font.DrawString(&canvas.g, 4, 40, kText, canvas.g.GetColor(), canvas.g.mClipRect);
    for (auto _ : state) font.DrawString(&canvas.g, 4, 40, kText, canvas.g.GetColor(), canvas.g.mClipRect);
    Glyphs(state, canvas);
}

FT_Error OpenFace(FTC_FaceID, FT_Library library, FT_Pointer path, FT_Face* face) {
    return FT_New_Face(library, static_cast<const std::string*>(path)->c_str(), 0, face);
}

// FreeType's allocator, zeroing what it hands out. FreeType 2.12's cache reads memory it never
// initialised; once fontconfig has left data in the heap, every lookup then loads and renders its
// glyph again. Zeroed memory keeps the cache caching, and the count of allocations shows it: a
// cached lookup allocates nothing.
struct ZeroingMemory {
    FT_MemoryRec_ record{};
    int64_t allocations = 0;

    ZeroingMemory() {
        record.user = this;
        record.alloc = [](FT_Memory m, long size) -> void* {
            ++static_cast<ZeroingMemory*>(m->user)->allocations;
            return std::calloc(1, size_t(size));
        };
        record.free = [](FT_Memory, void* block) { std::free(block); };
        record.realloc = [](FT_Memory m, long current, long size, void* block) -> void* {
            ++static_cast<ZeroingMemory*>(m->user)->allocations;
            auto* grown = static_cast<char*>(std::realloc(block, size_t(size)));
            if (grown && size > current) std::memset(grown + current, 0, size_t(size - current));
            return grown;
        };
    }
};

// FreeType with its cache manager, small-bitmap cache and character-map cache, set up once, after
// fontconfig has found the face (as a program finds its fonts).
struct FreeTypeCache {
    std::string path;
    ZeroingMemory memory;
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_SBitCache sbits = nullptr;
    FTC_CMapCache cmaps = nullptr;
    FTC_ImageTypeRec type{};

    FreeTypeCache() {
        FcInit();
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        FcPatternGetString(match, FC_FILE, 0, &file);
        path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        FT_New_Library(&memory.record, &library);
        FT_Add_Default_Modules(library);
        FT_Set_Default_Properties(library);
        FTC_Manager_New(library, 0, 0, 0, OpenFace, &path, &manager);
        FTC_SBitCache_New(manager, &sbits);
        FTC_CMapCache_New(manager, &cmaps);
        // One face, so a fixed id; the requester gets the path as its data.
        type.face_id = reinterpret_cast<FTC_FaceID>(uintptr_t(1));
        type.height = 16;
        type.flags = FT_LOAD_DEFAULT | FT_LOAD_RENDER;
    }
};

// Draws kText at (4, 40) through the caches: every glyph looked up and its coverage blended in the
// canvas colour.
void FreeTypeDrawText(FreeTypeCache& ft, Canvas& canvas) {
    uint32_t* bits = canvas.image.GetBits();
    const int32_t pitch = canvas.image.mWidth;
    const uint32_t r = 240, g = 200, b = 90;
    int32_t pen = 4;
    for (const char16_t c : kText) {
        const FT_UInt index = FTC_CMapCache_Lookup(ft.cmaps, ft.type.face_id, -1, c);
        FTC_SBit sbit;
        if (FTC_SBitCache_Lookup(ft.sbits, &ft.type, index, &sbit, nullptr) != 0) continue;
        const int32_t left = pen + sbit->left;
        const int32_t top = 40 - sbit->top;
        for (int32_t y = 0; y < sbit->height; ++y) {
            // The row is read first: stores to the canvas then never stall the glyph's loads.
            uint8_t row[256];
            std::memcpy(row, sbit->buffer + y * sbit->pitch, sbit->width);
            uint32_t* out = bits + (top + y) * pitch + left;
            for (int32_t x = 0; x < sbit->width; ++x) {
                const uint32_t a = row[x];
                if (!a) continue;
                const uint32_t d = out[x];
                const uint32_t na = 255 - a;
                out[x] = 0xFF000000u | ((r * a + ((d >> 16) & 255) * na) / 255) << 16 |
                         ((g * a + ((d >> 8) & 255) * na) / 255) << 8 | ((b * a + (d & 255) * na) / 255);
            }
        }
        pen += sbit->xadvance;
    }
}

// The peer: FreeType's small-bitmap cache, warmed up by one drawing before the timing. A lookup that
// allocates during the timing missed the cache, and the figure would not be the cache's.
void FreeTypeCachePeer(benchmark::State& state) {
    static FreeTypeCache ft;
    Canvas canvas;
    FreeTypeDrawText(ft, canvas);
    const int64_t warm = ft.memory.allocations;
    for (auto _ : state) {
        FreeTypeDrawText(ft, canvas);
        benchmark::DoNotOptimize(canvas.image.GetBits()[0]);
    }
    if (ft.memory.allocations != warm) state.SkipWithError("the glyph cache missed: the rate is not the cache's");
    Glyphs(state, canvas);
}

// The system font and FreeType's cache drawing the string in turn, a hundred times each an
// iteration, on canvases of their own: "vs_freetype" is the ratio of their times measured side by
// side. The cache must stay warm (no allocation during the timing), or its figure is not the cache's.
void SysFontBesideFreeType(benchmark::State& state) {
    static FreeTypeCache ft;
    Brio::SysFont font("DejaVu Sans", kPointSize, false, false, false);
    Canvas ours, theirs;
    font.DrawString(&ours.g, 4, 40, kText, ours.g.GetColor(), ours.g.mClipRect);
    FreeTypeDrawText(ft, theirs);
    const int64_t warm = ft.memory.allocations;
    beside_peer::Time(
        state, "vs_freetype",
        [&] {
            for (int k = 0; k < 100; ++k) font.DrawString(&ours.g, 4, 40, kText, ours.g.GetColor(), ours.g.mClipRect);
        },
        [&] {
            for (int k = 0; k < 100; ++k) FreeTypeDrawText(ft, theirs);
        });
    if (ft.memory.allocations != warm) state.SkipWithError("the glyph cache missed: the rate is not the cache's");
    state.SetItemsProcessed(state.iterations() * 100 * int64_t(kText.size()));
}

}  // namespace

BENCHMARK(ImageFontDraw)->Name("image_font/DrawString");
BENCHMARK(SysFontDraw)->Name("sys_font/DrawString");
BENCHMARK(FreeTypeCachePeer)->Name("sys_font/freetype_cache_peer");
BENCHMARK(SysFontBesideFreeType)->Name("sys_font/beside_freetype_cache")->UseManualTime();

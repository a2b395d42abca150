// Operating-system typefaces over fontconfig (finding faces by name) and FreeType (drawing them).
#include "platform/font/system_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/text/conversion.h"

// GCC says so with __SANITIZE_ADDRESS__, clang (before 16) only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUNVALE_SYSTEM_FONT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SUNVALE_SYSTEM_FONT_ASAN)
// fontconfig's configuration reader leaks a few bytes once per process; not ours to mend.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace platform::font {

namespace {

// FreeType's library object is shared; creating and freeing faces goes through this lock.
std::mutex& LibraryLock() {
    // Allocated and never deleted, so a font destroyed during program exit can still take the
    // lock.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Initialised once, on first use. A failure is remembered as null and not tried again, so callers
// must test for it.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) return FT_Library(nullptr);
        return created;
    }();
    return library;
}

struct FoundFile {
    std::string path;
    int index = 0;
};

// fontconfig's best match for the family and style; false when it knows no file at all.
bool Match(const std::string& familyUtf8, bool bold, bool italic, FoundFile& out) {
    // One lock for all lookups keeps fontconfig calls made here from running side by side.
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    // A second family value ranks behind the first, so it is preferred only when the requested
    // family gives no match.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configured aliases and then the defaults have to be filled in before FcFontMatch, which
    // expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    int index = 0;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed. The index picks a face within a collection file and stays 0 if none is given.
        out.path = reinterpret_cast<const char*>(file);
        out.index = index;
    }
    FcPatternDestroy(match);
    return found;
}

// FreeType positions count 64ths of a pixel. Adding 63 before the shift rounds up: 64 stays 1
// pixel, 65 becomes 2.
int32_t Ceil26(FT_Pos value) { return int32_t((value + 63) >> 6); }
// Adding half a pixel rounds to the nearest, with halves going upwards: 96 (1.5) becomes 2 and -96
// becomes -1.
int32_t Round26(FT_Pos value) { return int32_t((value + 32) >> 6); }

}  // namespace

int32_t PixelHeight(int32_t pointSize, int32_t dpi) {
    // Multiplied and divided in 64 bits, rounded half away from zero.
    const int64_t product = int64_t(pointSize) * dpi;
    // Division truncates towards zero, so half the divisor is added with the product's own sign.
    // 10 points at 96 dpi give 960, then 996 / 72 = 13; -10 points give -13.
    return int32_t(product >= 0 ? (product + 36) / 72 : (product - 36) / 72);
}

// The FreeType face with everything derived from it. Loading a glyph overwrites the face's single
// glyph slot and measuring adds to the width table, so Load and Width may only be called with the
// lock held.
struct SystemFont::Face {
    FontDescription description;
    std::string family;
    FT_Face face = nullptr;
    bool emboldenSynth = false;
    bool obliqueSynth = false;
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t underlineTop = 0;
    int32_t underlineThickness = 0;
    mutable std::mutex lock;
    mutable std::unordered_map<char16_t, int32_t> widths;

    // Freeing a face changes the shared library object, hence the library lock and not the face's
    // own. The face is null when opening failed.
    ~Face() {
        std::lock_guard<std::mutex> hold(LibraryLock());
        if (face) FT_Done_Face(face);
    }

    // Loads a glyph (hinted, rendered when asked); false when it cannot.
    bool Load(char16_t c, bool render) const {
        // A character the face lacks gets index 0, the face's missing-glyph shape, and is still
        // loaded and measured like any other.
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return false;
        // Synthetic styles are applied before rendering, while the glyph is still an outline.
        // Emboldening also widens the advance, so measuring passes through here too.
        if (emboldenSynth) FT_GlyphSlot_Embolden(face->glyph);
        if (obliqueSynth) FT_GlyphSlot_Oblique(face->glyph);
        if (render && face->glyph->format != FT_GLYPH_FORMAT_BITMAP) {
            return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
        }
        return true;
    }

    int32_t Width(char16_t c) const {
        const auto found = widths.find(c);
        if (found != widths.end()) return found->second;
        // The advance is rounded per character. A glyph that fails to load counts as 0 wide, and
        // that answer is cached as well.
        const int32_t width = Load(c, false) ? Round26(face->glyph->advance.x) : 0;
        widths.emplace(c, width);
        return width;
    }
};

SystemFont::SystemFont(std::unique_ptr<Face> face) : mFace(std::move(face)) {}
SystemFont::~SystemFont() = default;

// Finds a file, opens it, sets the size and then derives the style and line metrics, which depend
// on the size already being set. Each failure answers null, and the Face destructor closes
// whatever was opened.
std::unique_ptr<SystemFont> SystemFont::Create(const FontDescription& description) {
    const std::string family = text::narrow_to_utf8(description.face);
    FoundFile file;
    if (!Match(family, description.bold, description.italic, file)) return nullptr;

    auto face = std::make_unique<Face>();
    face->description = description;
    {
        // Held only within this block. On the failing return it is released before the Face is
        // destroyed, whose destructor takes the same lock; holding it longer would deadlock.
        std::lock_guard<std::mutex> hold(LibraryLock());
        FT_Library library = Library();
        if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face->face) != 0) {
            face->face = nullptr;
            return nullptr;
        }
    }
    FT_Face f = face->face;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    // A height of zero or less is raised to one pixel.
    const int32_t pixels = std::max(1, description.pixelHeight);
    if (FT_Set_Pixel_Sizes(f, 0, FT_UInt(pixels)) != 0) return nullptr;
    face->family = f->family_name ? f->family_name : "";
    // Synthesis is used only where the matched file lacks the style, otherwise a real bold face
    // would be thickened twice.
    face->emboldenSynth = description.bold && !(f->style_flags & FT_STYLE_FLAG_BOLD);
    face->obliqueSynth = description.italic && !(f->style_flags & FT_STYLE_FLAG_ITALIC);

    // Line metrics as the Windows text metrics give them: the OS/2 "win" ascent and descent
    // when the face has them, else the size's own.
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    // Turns font units into 64ths of a pixel at the chosen size.
    const FT_Fixed scale = f->size->metrics.y_scale;
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        // Ascent and descent are rounded up separately, so the line can be a pixel taller than
        // their rounded sum: 14.1 and 3.2 give 15 + 4 = 19.
        face->ascent = Ceil26(FT_MulFix(os2->usWinAscent, scale));
        face->height = face->ascent + Ceil26(FT_MulFix(os2->usWinDescent, scale));
    } else {
        face->ascent = Ceil26(f->size->metrics.ascender);
        // FreeType's descender is negative below the baseline, unlike the OS/2 value, so it is
        // negated first.
        face->height = face->ascent + Ceil26(-f->size->metrics.descender);
    }
    // Measured from the top of the cell. Positions below the baseline are negative, so with ascent
    // 15 and a position of -2 pixels the underline starts at row 17. It is at least one pixel
    // thick.
    face->underlineTop = face->ascent - Round26(FT_MulFix(f->underline_position, scale));
    face->underlineThickness = std::max(1, Round26(FT_MulFix(f->underline_thickness, scale)));
    return std::unique_ptr<SystemFont>(new SystemFont(std::move(face)));
}

const FontDescription& SystemFont::Description() const { return mFace->description; }
const std::string& SystemFont::FamilyName() const { return mFace->family; }
int32_t SystemFont::Height() const { return mFace->height; }
int32_t SystemFont::Ascent() const { return mFace->ascent; }

// Even this const call may fill the width table and replace the loaded glyph, so it needs the face
// lock.
int32_t SystemFont::CharWidth(char16_t c) const {
    std::lock_guard<std::mutex> hold(mFace->lock);
    return mFace->Width(c);
}

// Takes the lock once and uses Face::Width; calling CharWidth here would lock the same
// non-recursive mutex again.
int32_t SystemFont::TextWidth(const std::u16string& text) const {
    std::lock_guard<std::mutex> hold(mFace->lock);
    int32_t total = 0;
    for (const char16_t c : text) total += mFace->Width(c);
    return total;
}

// Index 0 means the face has no glyph for the character.
bool SystemFont::HasGlyph(char16_t c) const {
    std::lock_guard<std::mutex> hold(mFace->lock);
    return FT_Get_Char_Index(mFace->face, c) != 0;
}

void SystemFont::RenderChar(char16_t c, int32_t x, int32_t y, uint8_t* coverage, int32_t width, int32_t height,
                            int32_t pitch) const {
    std::lock_guard<std::mutex> hold(mFace->lock);
    const Face& face = *mFace;
    // When loading or rendering fails nothing is drawn, not even the underline.
    if (!face.Load(c, true)) return;
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t left = x + slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, which lies ascent rows below y: with y = 0,
    // ascent 15 and bitmap_top 12, the first row is 3. The left bearing may be negative, so a
    // glyph can begin left of x.
    const int32_t top = y + face.ascent - slot->bitmap_top;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        for (int32_t row = 0; row < int32_t(bitmap.rows); ++row) {
            const int32_t ty = top + row;
            if (ty < 0 || ty >= height) continue;
            const uint8_t* in = bitmap.buffer + intptr_t(row) * bitmap.pitch;
            uint8_t* out = coverage + intptr_t(ty) * pitch;
            for (int32_t col = 0; col < int32_t(bitmap.width); ++col) {
                const int32_t tx = left + col;
                if (tx < 0 || tx >= width) continue;
                // One-bit bitmaps hold eight pixels a byte, leftmost in the highest bit: column 10
                // is bit 5 of byte 1. Set bits become full coverage.
                const uint8_t v = mono ? ((in[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0) : in[col];
                if (v > out[tx]) out[tx] = v;
            }
        }
    }
    if (face.description.underline) {
        // Rounded just as in Width, so underlines of neighbouring characters meet when the caller
        // steps by CharWidth. A space has no pixels of its own but is still underlined.
        const int32_t advance = Round26(slot->advance.x);
        for (int32_t row = 0; row < face.underlineThickness; ++row) {
            const int32_t ty = y + face.underlineTop + row;
            if (ty < 0 || ty >= height) continue;
            uint8_t* out = coverage + intptr_t(ty) * pitch;
            for (int32_t tx = std::max(0, x); tx < std::min(width, x + advance); ++tx) out[tx] = 255;
        }
    }
}

}  // namespace platform::font

// Surfaces and textures: storage, locks and the 32-bit copy the rasteriser samples.
#include "platform/d3d9/texture.h"

#include "platform/d3d9/device.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform::d3d9 {

// Holds surface pixels in their own format and, for formats that are not 32-bit, a second ARGB
// copy in shadow_. Writers go through lock_rect and unlock_rect, and the unlock rebuilds the copy
// before touch gives a new stamp. Draws still waiting to read the surface are run before a writing
// lock or a palette change alters it. Texture passes level 0 calls to its one surface and refuses
// other levels.
int bytes_per_pixel(Format format) {
    switch (format) {
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8: return 4;
    case kFormatR5G6B5:
    case kFormatA4R4G4B4: return 2;
    case kFormatP8: return 1;
    default: return 0;
    }
}

Surface::Surface(std::uint32_t width, std::uint32_t height, Format format, Pool pool, Usage usage)
    : width_(width), height_(height), format_(format), pool_(pool), usage_(usage), bpp_(bytes_per_pixel(format)) {
    const size_t n = size_t(width) * height;
    bytes_.assign(n * size_t(bpp_), 0);
    if (!is_argb()) {
        shadow_.assign(n, 0);
        // The palette must be filled before refresh_shadow runs, since that indexes it with pixel
        // bytes; 256 entries cover every byte value.
        if (format == kFormatP8) palette_.assign(256, 0xFF000000u);
        refresh_shadow();
    }
    touch();
}

Result Surface::lock_rect(LockedRect& out, const RectL* rect, std::uint32_t flags) {
    out = LockedRect{};
    if (locked_) return kInvalidCall;
    if (pool_ == kPoolDefault && (usage_ & kUsageRenderTarget)) return kInvalidCall;
    // Waiting draws must see the old pixels, so they run before the caller gets a writable
    // pointer. A read-only lock changes nothing and skips this.
    if (!(flags & kLockReadOnly) && waiting_reader_) waiting_reader_->draw_waiting();
    RectL r{0, 0, std::int32_t(width_), std::int32_t(height_)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > std::int32_t(width_) ||
            rect->bottom > std::int32_t(height_) || rect->left >= rect->right || rect->top >= rect->bottom)
            return kInvalidCall;
        r = *rect;
    }
    out.pitch = std::int32_t(width_) * bpp_;
    // In a 64-wide R5G6B5 surface the pitch is 128 bytes, so left 8, top 2 starts at byte 2 * 128
    // + 8 * 2 = 272.
    out.bits = bytes_.data() + size_t(r.top) * size_t(out.pitch) + size_t(r.left) * size_t(bpp_);
    locked_ = true;
    lock_read_only_ = (flags & kLockReadOnly) != 0;
    return kOk;
}

Result Surface::unlock_rect() {
    if (!locked_) return kInvalidCall;
    locked_ = false;
    if (!lock_read_only_) {
        if (!is_argb()) refresh_shadow();
        touch();
    }
    return kOk;
}

void Surface::touch() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the old count, so stamps start at 1. Relaxed order is enough because only
    // uniqueness matters.
    stamp_ = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Surface::set_palette(const std::uint32_t* colors) {
    if (format_ != kFormatP8 || !colors) return;
    if (waiting_reader_) waiting_reader_->draw_waiting();
    palette_.assign(colors, colors + 256);
    refresh_shadow();
    touch();
}

void Surface::clear_contents() {
    std::fill(bytes_.begin(), bytes_.end(), 0);
    // The palette is kept, so a cleared P8 surface reads as palette entry 0, and a cleared R5G6B5
    // one as opaque black.
    if (!is_argb()) refresh_shadow();
    touch();
}

void Surface::refresh_shadow() {
    const size_t n = size_t(width_) * height_;
    const std::uint8_t* p = bytes_.data();
    switch (format_) {
    case kFormatR5G6B5:
        for (size_t i = 0; i < n; ++i) {
            std::uint16_t v;
            std::memcpy(&v, p + i * 2, 2);
            // Each channel's top bits are repeated into its low bits, so 0 and full stay exact.
            std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            r = (r << 3) | (r >> 2);
            g = (g << 2) | (g >> 4);
            b = (b << 3) | (b >> 2);
            shadow_[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
        break;
    case kFormatA4R4G4B4:
        for (size_t i = 0; i < n; ++i) {
            std::uint16_t v;
            std::memcpy(&v, p + i * 2, 2);
            std::uint32_t a = (v >> 12) & 15, r = (v >> 8) & 15, g = (v >> 4) & 15, b = v & 15;
            // Times 17 repeats the four bits: 8 gives 136 (0x88) and 15 gives 255.
            shadow_[i] = (a * 17u << 24) | (r * 17u << 16) | (g * 17u << 8) | (b * 17u);
        }
        break;
    case kFormatP8:
        for (size_t i = 0; i < n; ++i) shadow_[i] = palette_[p[i]];
        break;
    default: break;
    }
}

Result Texture::lock_rect(std::uint32_t level, LockedRect& out, const RectL* rect, std::uint32_t flags) {
    if (level != 0) return kInvalidCall;
    return level0_->lock_rect(out, rect, flags);
}

Result Texture::unlock_rect(std::uint32_t level) {
    if (level != 0) return kInvalidCall;
    return level0_->unlock_rect();
}

}  // namespace platform::d3d9

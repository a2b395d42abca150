// Surfaces and one-level textures of the software Direct3D 9 device.
#pragma once

#include "platform/d3d9/d3d9_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d9 {

class Device;

// A rectangle of pixels in one format. Surfaces in 16-bit or palette formats keep a 32-bit ARGB
// copy, refreshed when a lock ends, which is what the rasteriser samples.
class Surface {
public:
    Surface(std::uint32_t width, std::uint32_t height, Format format, Pool pool, Usage usage);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    Format format() const { return format_; }
    Pool pool() const { return pool_; }
    Usage usage() const { return usage_; }

    // Exposes the rectangle (the whole surface when null) in the surface's own format. Render
    // targets in the default pool cannot be locked: read them with the device's
    // get_render_target_data. A surface is locked once at a time.
    Result lock_rect(LockedRect& out, const RectL* rect, std::uint32_t flags);
    Result unlock_rect();
    bool locked() const { return locked_; }

    // The 256 ARGB colours a P8 surface's indices stand for (opaque black until set).
    void set_palette(const std::uint32_t* colors);

    // For the device: the pixels as 32-bit ARGB words, `argb_pitch()` words per row.
    std::uint32_t* argb() { return is_argb() ? reinterpret_cast<std::uint32_t*>(bytes_.data()) : shadow_.data(); }
    const std::uint32_t* argb() const {
        return is_argb() ? reinterpret_cast<const std::uint32_t*>(bytes_.data()) : shadow_.data();
    }
    int argb_pitch() const { return int(width_); }
    // Clears every byte (a lost device's default-pool contents).
    void clear_contents();

    // Changes whenever the pixels may have (a lock for writing, a draw into it): two reads with
    // the same stamp read the same pixels. Stamps are never reused, not even by another surface.
    std::uint64_t stamp() const { return stamp_; }
    void touch();
    // The device whose waiting draws read this surface: they are drawn before it is written.
    void set_waiting_reader(Device* device) { waiting_reader_ = device; }
    Device* waiting_reader() const { return waiting_reader_; }

private:
    bool is_argb() const { return format_ == kFormatA8R8G8B8 || format_ == kFormatX8R8G8B8; }
    void refresh_shadow();

    std::uint32_t width_, height_;
    Format format_;
    Pool pool_;
    Usage usage_;
    int bpp_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> shadow_;
    std::vector<std::uint32_t> palette_;
    bool locked_ = false;
    bool lock_read_only_ = false;
    std::uint64_t stamp_ = 0;
    Device* waiting_reader_ = nullptr;
};

// A texture of one mip level.
class Texture {
public:
    explicit Texture(std::shared_ptr<Surface> level0) : level0_(std::move(level0)) {}

    std::uint32_t level_count() const { return 1; }
    // Level 0 only; null for any other level.
    std::shared_ptr<Surface> surface_level(std::uint32_t level) const { return level == 0 ? level0_ : nullptr; }
    Result lock_rect(std::uint32_t level, LockedRect& out, const RectL* rect, std::uint32_t flags);
    Result unlock_rect(std::uint32_t level);

    std::uint32_t width() const { return level0_->width(); }
    std::uint32_t height() const { return level0_->height(); }
    Format format() const { return level0_->format(); }
    Pool pool() const { return level0_->pool(); }
    Surface& level0() const { return *level0_; }

private:
    std::shared_ptr<Surface> level0_;
};

}  // namespace platform::d3d9

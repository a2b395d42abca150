// A DirectDraw surface of the stand-in: pixels in memory, locked with pitch and masks, blitted, flipped.
#pragma once

#include "platform/ddraw/ddraw_types.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform::ddraw {

class Clipper;
struct DeviceState;

// Surfaces are shared: every holder keeps one reference, as with the counted interfaces the
// display code was written against. A surface whose device is gone is lost for good.
class Surface {
public:
    Surface(std::shared_ptr<DeviceState> device, const SurfaceDesc& desc, PixelFormat format);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Locks the whole surface: out receives the size, pitch, first pixel and pixel format.
    // One lock at a time; a second answers kSurfaceBusy.
    Result lock(SurfaceDesc& out, std::uint32_t flags);
    // Ends the lock; a written primary surface shows at once.
    Result unlock();
    Result get_desc(SurfaceDesc& out) const;

    // Copies source_rect of source (null: all of it) to dest (null: all of this surface), stretching
    // by nearest pixel when the sizes differ. Both surfaces must be unlocked and have one format.
    // Without a clipper a rectangle reaching outside this surface is refused (kInvalidRect); with
    // one it is cut to the surface. kBltColorFill fills dest with fx->fill_color instead.
    Result blt(const RectL* dest, Surface* source, const RectL* source_rect, std::uint32_t flags, const BltFx* fx);

    // The source colour key: one pixel value, used by blits with kBltKeySrc.
    Result set_color_key(std::uint32_t key);
    bool get_color_key(std::uint32_t& key) const;

    // Primary surfaces with a back buffer: exchanges the two and shows the new front.
    Result flip();
    // The back buffer of a flipping primary (caps kCapsBackBuffer).
    Result get_attached_surface(std::uint32_t caps, std::shared_ptr<Surface>& out) const;
    Result set_clipper(std::shared_ptr<Clipper> clipper);

    bool is_lost() const;
    Result restore();

    // For tests: makes the surface lost (as a display change would) or brings it back.
    void set_lost(bool lost) { lost_ = lost; }
    bool locked() const { return locked_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    std::uint32_t caps() const { return caps_; }
    const PixelFormat& format() const { return format_; }
    // The pixel value at (x, y), for tests; 0 outside.
    std::uint32_t pixel(int x, int y) const;

private:
    friend class Device;
    int bytes_per_pixel() const { return format_.bit_count / 8; }
    std::uint8_t* row(int y) { return pixels_.get() + std::size_t(y) * std::size_t(pitch_); }
    const std::uint8_t* row(int y) const { return pixels_.get() + std::size_t(y) * std::size_t(pitch_); }
    Result check_usable() const;
    bool is_front_primary() const { return (caps_ & kCapsPrimary) != 0; }
    // Shows a front primary surface in its window.
    void present();
    Result fill(const RectL& rect, std::uint32_t value);

    std::shared_ptr<DeviceState> device_;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::uint32_t caps_ = 0;
    PixelFormat format_;
    // pitch_ * height_ bytes from calloc: a new surface is black, and a fresh mapping costs no pass
    // over bytes the display overwrites anyway (nor the page faults of the ones it never touches).
    struct FreeBytes {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> pixels_;
    std::size_t size_ = 0;
    std::uint64_t video_bytes_ = 0;
    bool locked_ = false;
    bool lock_writes_ = false;
    bool lost_ = false;
    bool has_color_key_ = false;
    std::uint32_t color_key_ = 0;
    std::shared_ptr<Clipper> clipper_;
    std::shared_ptr<Surface> back_buffer_;
};

}  // namespace platform::ddraw

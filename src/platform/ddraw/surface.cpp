// Memory surfaces of the DirectDraw stand-in.
#include "platform/ddraw/surface.h"

#include "platform/ddraw/device.h"
#include "platform/ddraw/device_state.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace platform::ddraw {

namespace {

// Holds pictures in ordinary memory and changes them by direct writes, then hands a primary
// surface's picture to the device's window. Locking gives the caller the raw pixels, while blits
// and flips first check that the surfaces involved are neither lost nor locked. Unlocking after a
// write, filling, blitting and flipping all end in the same presenting step, which spreads 16- and
// 24-bit pixels to 32 bits through per-channel tables. Surfaces of one device share its state,
// whose mutex guards the usage counters, the window pointer and the conversion buffer.
std::uint32_t read_pixel(const std::uint8_t* p, int bytes) {
    switch (bytes) {
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 3: return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    default: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

// Must mirror read_pixel byte for byte. Three-byte pixels go lowest byte first, so 0x112233 is
// stored as 33 22 11; memcpy serves the other sizes because p need not be aligned.
void write_pixel(std::uint8_t* p, int bytes, std::uint32_t v) {
    switch (bytes) {
    case 2: {
        const std::uint16_t w = std::uint16_t(v);
        std::memcpy(p, &w, 2);
        break;
    }
    case 3: p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8), p[2] = std::uint8_t(v >> 16); break;
    default: std::memcpy(p, &v, 4);
    }
}

RectL whole(int width, int height) { return RectL{0, 0, width, height}; }

// Rectangles that do not meet give an empty result, never a negative size: columns 0..10 against
// 20..30 start as left 20, right 10, and right is raised to 20.
RectL intersect(const RectL& a, const RectL& b) {
    RectL r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool same(const RectL& a, const RectL& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A channel of mask `mask` spread over 0..255, by table.
struct ChannelExpand {
    int shift = 0;
    std::uint32_t mask = 0;
    std::uint8_t table[256] = {};
    // Scales each channel value to 0..255 with rounding. Mask 0xF800 gives shift 11 and top 31, so
    // value 16 becomes (16 * 255 + 15) / 31 = 132 and value 31 becomes 255. A zero mask returns
    // early, since it has no lowest bit to count to, and leaves a channel that reads 0.
    explicit ChannelExpand(std::uint32_t m) : mask(m) {
        if (!m) return;
        shift = __builtin_ctz(m);
        const std::uint32_t top = m >> shift;
        const std::uint32_t limit = std::min<std::uint32_t>(top, 255);
        for (std::uint32_t v = 0; v <= limit; ++v) table[v] = std::uint8_t((v * 255 + top / 2) / top);
    }
    std::uint32_t operator()(std::uint32_t p) const {
        const std::uint32_t v = (p & mask) >> shift;
        return v < 256 ? table[v] : 255;
    }
};

}  // namespace

Surface::Surface(std::shared_ptr<DeviceState> device, const SurfaceDesc& desc, PixelFormat format)
    : device_(std::move(device)), width_(desc.width), height_(desc.height), caps_(desc.caps), format_(format) {
    // Rows start on 64-byte boundaries, so a narrow surface's pitch is wider than its pixels.
    const std::size_t row_bytes = std::size_t(width_) * std::size_t(bytes_per_pixel());
    // Rounds up to a multiple of 64: 30 pixels of 2 bytes take 60 bytes and get pitch 64, while 33
    // pixels take 66 and get 128.
    pitch_ = int((row_bytes + 63) / 64 * 64);
    size_ = std::size_t(pitch_) * std::size_t(height_);
    // An empty surface still asks for one byte, so a null result can only mean that memory ran
    // out.
    pixels_.reset(static_cast<std::uint8_t*>(std::calloc(size_ ? size_ : 1, 1)));
    if (!pixels_) throw std::bad_alloc();
    // Kept apart from size_, which flip exchanges, so the destructor gives back exactly what was
    // added here.
    if (caps_ & kCapsVideoMemory) video_bytes_ = size_;
    // The counters change only after the allocation has succeeded. A constructor that throws gets
    // no destructor call, so counting earlier would leave the totals too high.
    std::lock_guard<std::mutex> guard(device_->mutex);
    device_->video_used += video_bytes_;
    ++device_->live_surfaces;
    if (caps_ & kCapsPrimary) device_->has_primary = true;
}

Surface::~Surface() {
    std::lock_guard<std::mutex> guard(device_->mutex);
    device_->video_used -= video_bytes_;
    --device_->live_surfaces;
    if (caps_ & kCapsPrimary) device_->has_primary = false;
}

// Loss is tested before the lock, so a surface that is both answers kSurfaceLost.
Result Surface::check_usable() const {
    if (lost_ || !device_->alive) return kSurfaceLost;
    if (locked_) return kSurfaceBusy;
    return kOk;
}

bool Surface::is_lost() const { return lost_ || !device_->alive; }

// Only clears the mark: the pixels were never released, so the old picture is still there. A
// device that is no longer alive cannot be recovered from.
Result Surface::restore() {
    if (!device_->alive) return kSurfaceLost;
    lost_ = false;
    return kOk;
}

Result Surface::lock(SurfaceDesc& out, std::uint32_t flags) {
    if (Result r = check_usable(); failed(r)) return r;
    locked_ = true;
    // Remembered until unlock, which shows the picture only if the lock allowed writing.
    lock_writes_ = (flags & kLockReadOnly) == 0;
    // get_desc resets the whole record, so the memory pointer has to be filled in after it.
    get_desc(out);
    out.memory = pixels_.get();
    return kOk;
}

// Tests only the lock itself, so a surface lost while locked can still be unlocked.
Result Surface::unlock() {
    if (!locked_) return kNotLocked;
    locked_ = false;
    if (lock_writes_ && is_front_primary()) present();
    return kOk;
}

Result Surface::get_desc(SurfaceDesc& out) const {
    out = SurfaceDesc{};
    out.flags = kDescCaps | kDescWidth | kDescHeight | kDescPitch | kDescPixelFormat;
    out.caps = caps_;
    out.width = width_;
    out.height = height_;
    out.pitch = pitch_;
    out.format = format_;
    return kOk;
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return read_pixel(row(y) + std::size_t(x) * std::size_t(bytes_per_pixel()), bytes_per_pixel());
}

Result Surface::set_color_key(std::uint32_t key) {
    has_color_key_ = true;
    color_key_ = key;
    return kOk;
}

// The key is written even when none was set; only the return value tells whether it counts.
bool Surface::get_color_key(std::uint32_t& key) const {
    key = color_key_;
    return has_color_key_;
}

Result Surface::set_clipper(std::shared_ptr<Clipper> clipper) {
    clipper_ = std::move(clipper);
    return kOk;
}

// Clears out first, so a refused request never leaves an earlier surface in it.
Result Surface::get_attached_surface(std::uint32_t caps, std::shared_ptr<Surface>& out) const {
    out.reset();
    if (!(caps & kCapsBackBuffer) || !back_buffer_) return kInvalidParams;
    out = back_buffer_;
    return kOk;
}

// Both surfaces must be unlocked, because a lock has handed out a pointer into memory that is
// about to change owner. Only the pixel blocks are exchanged: holders keep their Surface objects,
// and the old front picture is afterwards found in the back buffer.
Result Surface::flip() {
    if (!back_buffer_) return kNotFlippable;
    if (Result r = check_usable(); failed(r)) return r;
    if (Result r = back_buffer_->check_usable(); failed(r)) return r;
    pixels_.swap(back_buffer_->pixels_);
    // Pitch, size and format are not exchanged, so the two surfaces must agree in them.
    std::swap(size_, back_buffer_->size_);
    present();
    return kOk;
}

// Does no checking of its own: the rectangle must already lie inside the surface, which blt
// ensures by passing the cut one. It also presents, so blt returns straight after it.
Result Surface::fill(const RectL& rect, std::uint32_t value) {
    const int bytes = bytes_per_pixel();
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t* p = row(y) + std::size_t(rect.left) * std::size_t(bytes);
        for (int x = rect.left; x < rect.right; ++x, p += bytes) write_pixel(p, bytes, value);
    }
    if (is_front_primary()) present();
    return kOk;
}

Result Surface::blt(const RectL* dest, Surface* source, const RectL* source_rect, std::uint32_t flags,
                    const BltFx* fx) {
    if (Result r = check_usable(); failed(r)) return r;
    const RectL bounds = whole(width_, height_);
    const RectL d = dest ? *dest : bounds;
    if (d.right <= d.left || d.bottom <= d.top) return kInvalidRect;
    // The uncut rectangle d is kept beside the cut one, because the stretch is measured from its
    // full size and position.
    const RectL cut = intersect(d, bounds);
    if (!same(cut, d) && !clipper_) return kInvalidRect;

    if (flags & kBltColorFill) {
        if (!fx) return kInvalidParams;
        return cut.right > cut.left && cut.bottom > cut.top ? fill(cut, fx->fill_color) : kOk;
    }
    if (!source) return kInvalidParams;
    if (source != this)
        if (Result r = source->check_usable(); failed(r)) return r;
    // Pixels are copied as raw values without conversion, which is only right when both formats
    // are equal.
    if (source->format_ != format_) return kInvalidPixelFormat;
    const RectL s = source_rect ? *source_rect : whole(source->width_, source->height_);
    // The source rectangle is never cut, even with a clipper, as a part outside would read beyond
    // the source's pixels.
    if (s.right <= s.left || s.bottom <= s.top || s.left < 0 || s.top < 0 || s.right > source->width_ ||
        s.bottom > source->height_)
        return kInvalidRect;
    const bool keyed = (flags & kBltKeySrc) != 0;
    if (keyed && !source->has_color_key_) return kNoColorKey;
    // Comes after the source checks, so bad arguments are reported even when nothing would be
    // visible.
    if (cut.right <= cut.left || cut.bottom <= cut.top) return kOk;

    // A blit within one surface reads a copy, so overlapping rectangles come out as if moved whole.
    std::vector<std::uint8_t> copy;
    const std::uint8_t* from = source->pixels_.get();
    if (source == this) {
        copy.assign(pixels_.get(), pixels_.get() + size_);
        from = copy.data();
    }
    const int bytes = bytes_per_pixel();
    const std::int64_t sw = s.width(), sh = s.height(), dw = d.width(), dh = d.height();
    // Nearest pixel: destination pixel x shows source column s.left + (x - d.left) * sw / dw.
    std::vector<int> columns(std::size_t(cut.width()));
    // Two source columns stretched to four give 0, 0, 1, 1. If d.left is -2, the cut starts at x =
    // 0 and the first entry is 2 * 2 / 4 = 1, so clipping does not shift the picture. As x -
    // d.left stays below dw, the result stays inside the source.
    for (int x = cut.left; x < cut.right; ++x)
        columns[std::size_t(x - cut.left)] = int(s.left + (std::int64_t(x) - d.left) * sw / dw);
    // Equal widths are enough for copying whole rows, since the columns then follow one another;
    // the heights may differ because each row looks up its own source row.
    const bool plain = !keyed && sw == dw;
    const std::uint32_t key = source->color_key_;
    for (int y = cut.top; y < cut.bottom; ++y) {
        const int sy = int(s.top + (std::int64_t(y) - d.top) * sh / dh);
        const std::uint8_t* in = from + std::size_t(sy) * std::size_t(source->pitch_);
        std::uint8_t* out = row(y) + std::size_t(cut.left) * std::size_t(bytes);
        if (plain) {
            std::memcpy(out, in + std::size_t(columns[0]) * std::size_t(bytes), std::size_t(cut.width()) * bytes);
            continue;
        }
        for (std::size_t i = 0; i < columns.size(); ++i, out += bytes) {
            const std::uint32_t v = read_pixel(in + std::size_t(columns[i]) * std::size_t(bytes), bytes);
            // The whole stored value is compared, including bits that no channel mask covers.
            if (!keyed || v != key) write_pixel(out, bytes, v);
        }
    }
    if (is_front_primary()) present();
    return kOk;
}

// Holds the device mutex throughout, since the window pointer and the conversion buffer are
// shared. The mutex is not recursive, so callers must not hold it.
void Surface::present() {
    std::lock_guard<std::mutex> guard(device_->mutex);
    window::Window* window = device_->window;
    if (!window || !device_->alive || width_ <= 0 || height_ <= 0) return;
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    // Pixels of 32 bits go to the window as they are, with the surface's own pitch in bytes.
    if (format_.bit_count == 32) {
        pixels = reinterpret_cast<const std::uint32_t*>(pixels_.get());
        pitch = pitch_;
    } else {
        // 16- and 24-bit pictures are spread to 32 bits for the window.
        const ChannelExpand red(format_.red_mask), green(format_.green_mask), blue(format_.blue_mask);
        // The buffer belongs to the device, so its memory is reused from one presentation to the
        // next.
        std::vector<std::uint32_t>& out = device_->present_buffer;
        out.resize(std::size_t(width_) * std::size_t(height_));
        const int bytes = bytes_per_pixel();
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* in = row(y);
            std::uint32_t* o = out.data() + std::size_t(y) * std::size_t(width_);
            for (int x = 0; x < width_; ++x, in += bytes) {
                const std::uint32_t p = read_pixel(in, bytes);
                // The top byte is set to 255, making every converted pixel opaque.
                o[x] = 0xFF000000u | (red(p) << 16) | (green(p) << 8) | blue(p);
            }
        }
        pixels = out.data();
        pitch = width_ * 4;
    }
    // Counts only the pictures the window accepted.
    if (window->present(pixels, width_, height_, pitch)) ++device_->presented;
}

}  // namespace platform::ddraw

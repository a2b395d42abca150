// Paths of positions: reading them from images and moving them about.
#include "kestrel/math/gravity_path.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "quill/assertion.h"
#include "quill/io/stream.h"

namespace quill::kestrel {

namespace {

using PixelPoint = GravityPath::PixelPoint;

// Halves round upwards; values past the int range stop at its ends.
int round_coordinate(float v) {
    const double r = std::floor(double(v) + 0.5);
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int>(r);
}

[[noreturn]] void fail_position() {
    raise_runtime_error({"GravityPath", 233, "quill::kestrel::GravityPath::position"},
                        "Attempt to take non-existent positions-path's position");
}

}  // namespace

GravityPath::GravityPath(Brio::Image* image, const PixelOrder& order) { load(image, order); }

GravityPath::Position& GravityPath::position(std::size_t index) {
    if (index >= positions_.size()) fail_position();
    return positions_[index];
}

const GravityPath::Position& GravityPath::position(std::size_t index) const {
    if (index >= positions_.size()) fail_position();
    return positions_[index];
}

void GravityPath::add_positions(const Position* positions, std::size_t count) {
    if (!positions || count == 0) return;
    positions_.insert(positions_.end(), positions, positions + count);
}

void GravityPath::load(Brio::Image* image, const PixelOrder& order) {
    if (!image) return;
    const std::int32_t width = image->GetWidth();
    const std::int32_t height = image->GetHeight();
    width_ = width;
    height_ = height;
    std::vector<PixelPoint> points;
    if (width > 0 && height > 0) {
        const Brio::Rect whole(0, 0, width, height);
        // The image's own pixels when it exposes them, so every stored bit counts (a pixel of
        // colour without alpha too); else a copy drawn into a cleared memory image.
        std::unique_ptr<Brio::MemoryImage> copy;
        auto lock = std::make_unique<Brio::Image::Lock>(image, whole, Brio::Image::LOCK_READONLY);
        if (!lock->mPixels) {
            lock.reset();
            copy = std::make_unique<Brio::MemoryImage>();
            copy->Create(width, height);
            copy->Clear();
            Brio::Graphics graphics(copy.get());
            graphics.DrawImage(image, 0, 0);
            lock = std::make_unique<Brio::Image::Lock>(copy.get(), whole, Brio::Image::LOCK_READONLY);
        }
        if (lock->mPixels) {
            for (std::int32_t y = 0; y < height; ++y) {
                const std::uint32_t* row = lock->Row(y);
                for (std::int32_t x = 0; x < width; ++x)
                    if (row[x] != 0) points.push_back(PixelPoint{row[x], x, y});
            }
        }
    }
    const bool mixed = std::any_of(points.begin(), points.end(),
                                   [&points](const PixelPoint& p) { return p.value != points.front().value; });
    if (mixed) std::stable_sort(points.begin(), points.end(), order ? order : PixelOrder(by_value));
    positions_.clear();
    positions_.reserve(points.size());
    for (const PixelPoint& p : points) positions_.emplace_back(p.x, p.y);
}

bool GravityPath::inside(const Position& corner, const math::Dimensions2<int>& size) const {
    const std::int64_t right = std::int64_t(corner.x) + size.width;
    const std::int64_t bottom = std::int64_t(corner.y) + size.height;
    return std::all_of(positions_.begin(), positions_.end(), [&](const Position& p) {
        return p.x >= corner.x && p.y >= corner.y && p.x <= right && p.y <= bottom;
    });
}

void GravityPath::mirror_x() {
    for (Position& p : positions_) p.x = width_ - p.x - 1;
}

void GravityPath::mirror_y() {
    for (Position& p : positions_) p.y = height_ - p.y - 1;
}

void GravityPath::move(const math::Vector2<int>& offset) {
    for (Position& p : positions_) {
        p.x += offset.x;
        p.y += offset.y;
    }
}

void GravityPath::rotate(float angle, const Position& centre) {
    if (positions_.empty()) return;
    const float c = static_cast<float>(std::cos(double(angle)));
    const float s = static_cast<float>(std::sin(double(angle)));
    const float cx = static_cast<float>(centre.x);
    const float cy = static_cast<float>(centre.y);
    for (Position& p : positions_) {
        const float dx = static_cast<float>(p.x) - cx;
        const float dy = static_cast<float>(p.y) - cy;
        p.x = round_coordinate(cx + (c * dx - s * dy));
        p.y = round_coordinate(cy + (c * dy + s * dx));
    }
}

void GravityPath::scale(float factor_x, float factor_y, const Position& centre) {
    const float cx = static_cast<float>(centre.x);
    const float cy = static_cast<float>(centre.y);
    for (Position& p : positions_) {
        p.x = round_coordinate(cx + factor_x * (static_cast<float>(p.x) - cx));
        p.y = round_coordinate(cy + factor_y * (static_cast<float>(p.y) - cy));
    }
}

void GravityPath::write(io::OStream& out) const {
    out.write_int(std::int32_t(0));
    out.write_int(width_);
    out.write_int(height_);
    out.write_int(static_cast<std::int32_t>(positions_.size()));
    for (const Position& p : positions_) {
        out.write_int(std::int32_t(p.x));
        out.write_int(std::int32_t(p.y));
    }
}

void GravityPath::read(io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t count = 0;
    if (!in.read_int(version) || !in.read_int(width) || !in.read_int(height)) return;
    std::vector<Position> positions;
    if (in.read_count(count, true)) {
        // The positions grow as they arrive: a damaged count allocates nothing up front.
        positions.reserve(static_cast<std::size_t>(std::min(count, io::kMaxReserve)));
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            if (!in.read_int(x) || !in.read_int(y)) return;
            positions.emplace_back(x, y);
        }
    }
    if (!in) return;
    positions_ = std::move(positions);
    width_ = width;
    height_ = height;
}

}  // namespace quill::kestrel

// Frame tables of sprite animations drawn from one image: an even grid, or frames packed tightly
// and placed by offsets, read from a frame-data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

// Where a frame's picture sits in its cell, and its rectangle in the image (right and bottom
// exclusive).
struct AnimationFrame {
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const AnimationFrame& o) const {
        return offset_x == o.offset_x && offset_y == o.offset_y && left == o.left && top == o.top && right == o.right &&
               bottom == o.bottom;
    }
};

class AnimationData {
public:
    virtual ~AnimationData() = default;
    virtual std::uint32_t frame_count() const = 0;
    // The cell size.
    virtual const math::Dimensions2<int>& frame_size() const = 0;
    // An index at or past the end gives a record of six zeros.
    virtual AnimationFrame frame(std::uint32_t index) const = 0;
};

// Shared by both kinds: the frames and the cell size.
class AnimationFramesData : public AnimationData {
public:
    std::uint32_t frame_count() const override { return static_cast<std::uint32_t>(frames_.size()); }
    const math::Dimensions2<int>& frame_size() const override { return size_; }
    AnimationFrame frame(std::uint32_t index) const override {
        return index < frames_.size() ? frames_[index] : AnimationFrame();
    }
    const std::vector<AnimationFrame>& frames() const { return frames_; }

protected:
    std::vector<AnimationFrame> frames_;
    math::Dimensions2<int> size_;
};

// Equal cells, made column by column: frame k lies in column k / rows and row k % rows.
class AnimationRegularData : public AnimationFramesData {
public:
    // The grid of the image's column and row counts.
    explicit AnimationRegularData(const Brio::Image& image);
    AnimationRegularData(int width, int height, int columns, int rows);
};

class AnimationOptimizedData : public AnimationFramesData {
public:
    AnimationOptimizedData() = default;
    // False (the data unchanged) when the file is missing, cannot be opened, or is damaged (the
    // reason is logged).
    bool load(const std::string& path);
    // Writes the frame-data file (safely: the old file stays until the new one is whole).
    bool save(const std::string& path) const;

    void set_frames(std::vector<AnimationFrame> frames, const math::Dimensions2<int>& size) {
        frames_ = std::move(frames);
        size_ = size;
    }
};

}  // namespace quill::kestrel

// The device's frames: the draws into the back buffer waiting for present, kept to compare the
// next frame's with. Only the device includes this.
#pragma once

#include "platform/d3d9/device.h"
#include "platform/d3d9/rasterizer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d9 {

struct Device::FrameDraw {
    enum Kind : std::uint8_t { kTriangles, kLines, kFill, kWrite };
    Kind kind = kTriangles;
    // The rectangle of the back buffer the draw may change (within its clip rectangle).
    RectL box;
    // Triangles and lines: the draw's state, and its vertices in the frame's (3 a triangle, 2 a line).
    detail::DrawState state;
    std::uint32_t first = 0, count = 0;
    // The stamps of the stages' textures as drawn, and the textures, held while the draw waits.
    std::uint64_t stamps[kStageCount] = {0, 0};
    std::shared_ptr<Texture> textures[kStageCount];
    // Fill: the colour of the box.
    std::uint32_t color = 0;
    // Write: the rows of the box, at `bits` (`pitch` bytes apart) with a key, else copied into
    // the frame's bytes from `first` on, the box's width a row.
    const std::uint8_t* bits = nullptr;
    std::int32_t pitch = 0;
    std::uint64_t key = 0;
    std::shared_ptr<const void> owner;
};

struct Device::Frame {
    std::vector<FrameDraw> draws;
    std::vector<detail::RVertex> vertices;
    std::vector<std::uint8_t> bytes;
    // Whether draw i of this frame is drawn as draw j of the other.
    bool same(std::size_t i, const Frame& other, std::size_t j) const;
    void clear() {
        draws.clear();
        vertices.clear();
        bytes.clear();
    }
};

}  // namespace platform::d3d9

// Benchmarks that draw through the software Direct3D device upload their textures the same way.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/d3d9/device.h"

namespace bench_d3d9 {

// A managed A8R8G8B8 texture of size × size with the given texels, row after row.
inline std::shared_ptr<platform::d3d9::Texture> upload_texture(platform::d3d9::Device& device, int size,
                                                               const std::vector<std::uint32_t>& texels) {
    namespace d3d = platform::d3d9;
    std::shared_ptr<d3d::Texture> texture;
    device.create_texture(std::uint32_t(size), std::uint32_t(size), 1, d3d::kUsageNone, d3d::kFormatA8R8G8B8,
                          d3d::kPoolManaged, texture);
    d3d::LockedRect locked;
    texture->lock_rect(0, locked, nullptr, 0);
    std::memcpy(locked.bits, texels.data(), texels.size() * 4);
    texture->unlock_rect(0);
    return texture;
}

}  // namespace bench_d3d9

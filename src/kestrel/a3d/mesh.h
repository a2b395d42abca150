// Static meshes: vertices, triangle indices and a centre.
#pragma once

#include <cstdint>
#include <vector>

#include "quill/math/vector3.h"

namespace quill::kestrel::a3d {

// The vertex colour is kept as stored and handed to drawing unchanged.
struct Vertex {
    math::Vector3f position;
    float u = 0;
    float v = 0;
    std::uint32_t color = 0;
};

class Mesh {
public:
    virtual ~Mesh() = default;

    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Three per triangle.
    std::vector<std::uint16_t>& indices() { return indices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const math::Vector3f& centre() const { return centre_; }
    void set_centre(const math::Vector3f& centre) { centre_ = centre; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    math::Vector3f centre_;
};

}  // namespace quill::kestrel::a3d

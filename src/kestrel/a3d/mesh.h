// Static meshes: vertices, triangle indices and a centre.
#pragma once

#include <cstdint>
#include <vector>

#include "quill/math/vector3.h"

namespace quill::io {
class IStream;
}

namespace quill::kestrel::a3d {

// The vertex colour is kept as stored and handed to drawing unchanged.
struct Vertex {
    math::Vector3f position;
    float u = 0;
    float v = 0;
    std::uint32_t color = 0;
};

// The middle of the vertices' box, axis by axis; (0, 0, 0) without vertices.
math::Vector3f box_centre(const std::vector<Vertex>& vertices);

class Mesh {
public:
    virtual ~Mesh() = default;

    // The mesh record: indices (32-bit before version 2), vertices, and the centre (worked out
    // from the vertices for version 0). An index past the vertices fails the stream.
    void read(io::IStream& in);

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

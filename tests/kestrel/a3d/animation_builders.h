// Small animations built in memory for the animation tests, and reading them back from bytes.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <string>

#include "a3d_writer.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"
#include "quill/io/file_stream.h"
#include "quill/io/stream.h"

namespace a3d_test {

using quill::kestrel::a3d::Animation;
using quill::kestrel::a3d::Object;
using quill::kestrel::a3d::Vertex;

inline Vertex vertex_at(float x, float y, float z, float u = 0, float v = 0, std::uint32_t color = 0) {
    Vertex out;
    out.position = quill::math::Vector3f(x, y, z);
    out.u = u;
    out.v = v;
    out.color = color;
    return out;
}

// A w x h rectangle from (x, y) (y up, as the animation's space has it) in two triangles, its
// texture spread over it; geometry kind 0, alpha 1, colour flag set.
inline boost::shared_ptr<Object> quad_object(float x, float y, float w, float h, float z = 0) {
    auto object = boost::make_shared<Object>();
    auto& mesh = object->mesh();
    mesh.vertices() = {vertex_at(x, y, z, 0, 1), vertex_at(x + w, y, z, 1, 1), vertex_at(x, y + h, z, 0, 0),
                       vertex_at(x + w, y + h, z, 1, 0)};
    mesh.indices() = {0, 1, 2, 2, 1, 3};
    mesh.set_centre(quill::math::Vector3f(x + w / 2, y + h / 2, z));
    object->set_geometry_kind(Object::static_mesh);
    object->material().set_alpha(1);
    object->material().set_color(Brio::Color(255, 255, 255, 255));
    object->material().set_color_flag(true);
    object->transformation().set_range_from_tracks();
    object->transformation().set_mode(quill::g::Controller::clamp);
    object->transformation().update(0);
    return object;
}

// An image of one colour.
inline boost::shared_ptr<Brio::MemoryImage> solid_image(int width, int height, std::uint32_t argb,
                                                        Brio::ImageHost* host = nullptr) {
    auto image = boost::make_shared<Brio::MemoryImage>(host);
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->MarkBitsChanged();
    return image;
}

// Reads an animation record from bytes without header; the stream throws on failure.
inline void read_animation_bytes(Animation& animation, const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    in.exceptions(quill::io::kDefaultExceptionMask);
    animation.read(in);
}

inline void read_sound_bytes(Animation& animation, const std::string& bytes) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    in.exceptions(quill::io::kDefaultExceptionMask);
    animation.read_sounds(in);
}

// Written at those versions and read back into a new animation.
inline boost::shared_ptr<Animation> round_trip(const Animation& animation,
                                               const a3d_writer::Versions& versions = a3d_writer::Versions()) {
    auto copy = boost::make_shared<Animation>();
    read_animation_bytes(*copy, a3d_writer::animation_file(animation, versions, false));
    return copy;
}

}  // namespace a3d_test

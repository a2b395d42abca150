// Small pieces of the animation records: 1- and 2-byte numbers, stepping back over a marker
// that turned out to be data, and the values that keys hold.
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/a3d/rgba_f.h"
#include "quill/io/stream.h"
#include "quill/math/matrix4.h"

namespace quill::g {

bool read_u8(io::IStream& in, std::uint8_t& v);
bool read_u16(io::IStream& in, std::uint16_t& v);
void write_u8(io::OStream& out, std::uint8_t v);
void write_u16(io::OStream& out, std::uint16_t v);

// Moves the stream back n bytes; a stream that cannot move back fails with a logged error.
bool step_back(io::IStream& in, int n);

// Discards an object reference (the target of a controller record); an object it made is
// kept until the stream is finished, then freed.
void skip_object_reference(io::IStream& in);

bool read_key_value(io::IStream& in, float& v);
bool read_key_value(io::IStream& in, std::int32_t& v);
bool read_key_value(io::IStream& in, math::Vector3f& v);
bool read_key_value(io::IStream& in, math::Quaternionf& v);
bool read_key_value(io::IStream& in, kestrel::a3d::RgbaF& v);
bool read_key_value(io::IStream& in, std::string& v);
void write_key_value(io::OStream& out, float v);
void write_key_value(io::OStream& out, std::int32_t v);
void write_key_value(io::OStream& out, const math::Vector3f& v);
void write_key_value(io::OStream& out, const math::Quaternionf& v);
void write_key_value(io::OStream& out, const kestrel::a3d::RgbaF& v);
void write_key_value(io::OStream& out, const std::string& v);

// Sixteen floats, row by row.
bool read_matrix(io::IStream& in, math::Matrix4& m);
void write_matrix(io::OStream& out, const math::Matrix4& m);

}  // namespace quill::g

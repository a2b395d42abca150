// Small pieces of the animation records.
#include "kestrel/a3d/record_io.h"

#include <streambuf>

#include "quill/io/object.h"

namespace quill::g {

// Reads and writes the small values that make up animation records: bytes, 16-bit numbers, key
// values and matrices. Readers return false as soon as a part cannot be read, so the result has to
// be checked before the value is used. The key value functions are overloaded on the value's type,
// and each reader takes its components in the order the matching writer puts them out.
bool read_u8(io::IStream& in, std::uint8_t& v) {
    char c = 0;
    if (!in.good()) {
        in.set_state(io::fail);
        return false;
    }
    if (!in.read_char(c)) return false;
    v = static_cast<std::uint8_t>(c);
    return true;
}

bool read_u16(io::IStream& in, std::uint16_t& v) {
    unsigned char b[2] = {0, 0};
    if (!in.good()) {
        // A stream that is not good gets the fail state as well, and v keeps its old value.
        in.set_state(io::fail);
        return false;
    }
    if (!in.read_bytes(b, 2)) return false;
    // The low byte comes first whatever the host's byte order: 0x34, 0x12 gives 0x1234.
    v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

void write_u8(io::OStream& out, std::uint8_t v) { out.write_char(static_cast<char>(v)); }

void write_u16(io::OStream& out, std::uint16_t v) {
    // Same byte order as read_u16 expects, so 0x1234 goes out as 0x34, then 0x12.
    out.write_char(static_cast<char>(v & 0xFF));
    out.write_char(static_cast<char>(v >> 8));
}

bool step_back(io::IStream& in, int n) {
    // pubseekoff reports a refused move as position -1. That, a missing buffer and a stream that
    // has already failed all end in the logged failure below.
    if (in && in.buffer() && in.buffer()->pubseekoff(-n, std::ios_base::cur, std::ios_base::in) != std::streampos(-1))
        return true;
    in.fail_logged("Failed to step back over a record without marker.");
    return false;
}

void skip_object_reference(io::IStream& in) { in.skip_object_record(); }

bool read_key_value(io::IStream& in, float& v) { return in.read_int(v); }
bool read_key_value(io::IStream& in, std::int32_t& v) { return in.read_int(v); }
bool read_key_value(io::IStream& in, math::Vector3f& v) {
    // The chain stops at the first failure, so components read before it have already been
    // overwritten.
    return in.read_int(v.x) && in.read_int(v.y) && in.read_int(v.z);
}
bool read_key_value(io::IStream& in, math::Quaternionf& v) {
    // w is stored last, after x, y and z.
    return in.read_int(v.x) && in.read_int(v.y) && in.read_int(v.z) && in.read_int(v.w);
}
bool read_key_value(io::IStream& in, kestrel::a3d::RgbaF& v) {
    return in.read_int(v.r) && in.read_int(v.g) && in.read_int(v.b) && in.read_int(v.a);
}
bool read_key_value(io::IStream& in, std::string& v) { return in.read_string(v); }

void write_key_value(io::OStream& out, float v) { out.write_int(v); }
void write_key_value(io::OStream& out, std::int32_t v) { out.write_int(v); }
void write_key_value(io::OStream& out, const math::Vector3f& v) {
    out.write_int(v.x);
    out.write_int(v.y);
    out.write_int(v.z);
}
void write_key_value(io::OStream& out, const math::Quaternionf& v) {
    out.write_int(v.x);
    out.write_int(v.y);
    out.write_int(v.z);
    out.write_int(v.w);
}
void write_key_value(io::OStream& out, const kestrel::a3d::RgbaF& v) {
    out.write_int(v.r);
    out.write_int(v.g);
    out.write_int(v.b);
    out.write_int(v.a);
}
void write_key_value(io::OStream& out, const std::string& v) { out.write_std_string(v); }

bool read_matrix(io::IStream& in, math::Matrix4& m) {
    // A failure part way leaves the earlier elements of m replaced and the rest as they were.
    for (auto& row : m.m)
        for (float& e : row)
            if (!in.read_int(e)) return false;
    return true;
}

void write_matrix(io::OStream& out, const math::Matrix4& m) {
    for (const auto& row : m.m)
        for (float e : row) out.write_int(e);
}

}  // namespace quill::g

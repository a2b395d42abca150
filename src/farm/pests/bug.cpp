// The pests' records.
#include "farm/pests/bug.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::Bug)
QUILL_REGISTER_FACTORY(sun_vale::BossBug)

namespace sun_vale {

namespace {

void write_pest_record(quill::io::OStream& out, const std::string& name, const quill::math::Point2<float>& position) {
    out.write_int(std::int32_t{0});
    out.write_std_string(name);
    out.write_int(position.x);
    out.write_int(position.y);
}

void read_pest_record(quill::io::IStream& in, std::string& name, quill::math::Point2<float>& position) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name);
    in.read_int(position.x);
    in.read_int(position.y);
}

}  // namespace

Bug::Bug(const std::string& type, const PointF& position, Farm* farm) : position_(position), farm_(farm) {
    const std::string::size_type dash = type.find('-');
    name_ = dash == std::string::npos ? type : type.substr(dash + 1);
}

quill::io::OStream& Bug::save(quill::io::OStream& out) const {
    write_pest_record(out, name_, position_);
    return out;
}

quill::io::IStream& Bug::load(quill::io::IStream& in) {
    read_pest_record(in, name_, position_);
    return in;
}

quill::io::OStream& BossBug::save(quill::io::OStream& out) const {
    write_pest_record(out, name_, position_);
    return out;
}

quill::io::IStream& BossBug::load(quill::io::IStream& in) {
    read_pest_record(in, name_, position_);
    return in;
}

}  // namespace sun_vale

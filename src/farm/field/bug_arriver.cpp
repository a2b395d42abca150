// The pest-wave scheduler's record.
#include "farm/field/bug_arriver.h"

#include "quill/io/stream.h"

namespace sun_vale {

void BugArriver::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(pests_key_);
}

void BugArriver::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(pests_key_);
}

}  // namespace sun_vale

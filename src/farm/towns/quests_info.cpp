// The game's quest overview.
#include "farm/towns/quests_info.h"

#include "quill/io/stream.h"

namespace sun_vale {

void QuestsInfo::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(new_quests_);
}

void QuestsInfo::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(new_quests_);
}

}  // namespace sun_vale

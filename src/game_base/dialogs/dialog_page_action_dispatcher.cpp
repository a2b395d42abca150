// The saved record of page action dispatchers that keep nothing of their own.
#include "game_base/dialogs/dialog_page_action_dispatcher.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace quill::kestrel_game::gui {

io::OStream& DialogPageActionDispatcher::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& DialogPageActionDispatcher::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

}  // namespace quill::kestrel_game::gui

// The hint tutorial's profile object and its factory.
#include "farm/screens/hidden_mini_game_tutorial_hint_object.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameTutorialHintObject)

namespace sun_vale {

quill::io::OStream& HiddenMiniGameTutorialHintObject::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(times_to_show_));
    return out;
}

// Any version reads; a loaded profile keeps its count.
quill::io::IStream& HiddenMiniGameTutorialHintObject::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (in.read_int(version) && in.read_int(count)) times_to_show_ = static_cast<std::uint32_t>(count);
    return in;
}

}  // namespace sun_vale

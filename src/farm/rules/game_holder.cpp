// The game holder, its factory and the head of a game record.
#include "farm/rules/game_holder.h"

#include <string>

#include "quill/abstract_factory.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"

// Registers GameHolder with the factory and reads and writes the start of a saved game, where the
// holder is relinked to the live game.
QUILL_REGISTER_FACTORY(sun_vale::GameHolder)

namespace sun_vale {

quill::io::OStream& GameHolder::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& GameHolder::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

void write_game_head(quill::io::OStream& out, const quill::SharedRef<GameHolder>& holder) {
    out.write_int(kGameRecordVersion);
    quill::io::write_item(out, holder);
}

std::int32_t read_game_head(quill::io::IStream& in, quill::SharedRef<GameHolder>& holder, Game* game) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return version;
    // Versions 0 to 10 pass; -1 or 11 fails the stream. The number is returned either way, so
    // callers must check the stream too.
    if (version < 0 || version > kGameRecordVersion) {
        const std::string text = "Saved game of an unknown version (" + std::to_string(version) + ").";
        in.fail_logged(text.c_str());
        return version;
    }
    quill::io::read_item(in, holder);
    // Tested before the null check, so a failed read is not also logged as a missing holder.
    if (!in) return version;
    if (!holder) {
        in.fail_logged("A saved game holds no game holder.");
        return version;
    }
    holder->set_game(game);
    return version;
}

}  // namespace sun_vale

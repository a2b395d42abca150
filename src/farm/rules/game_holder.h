// The serialisable stand-in for the running game inside a saved game's object graph.
#pragma once

#include <cstdint>

#include "quill/io/object.h"
#include "quill/shared_ref.h"
#include "quill/type_name.h"

namespace sun_vale {

class Game;

// Objects of a saved game that need the game keep a shared reference to its holder; the game
// owns the holder the same way and points it at itself after making or reading it. Its record
// is an int32 version 0 and nothing else; the link to the game is never saved.
class GameHolder : public quill::io::Object {
public:
    GameHolder() = default;
    explicit GameHolder(Game* game) : game_(game) {}

    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    Game* game() const { return game_; }
    void set_game(Game* game) { game_ = game; }

private:
    Game* game_ = nullptr;
};

// The version every game record starts with.
constexpr std::int32_t kGameRecordVersion = 10;

// The head of a game record: the version 10, then the shared reference to the holder.
void write_game_head(quill::io::OStream& out, const quill::SharedRef<GameHolder>& holder);
// Reads the head into `holder` and points it at `game`; answers the version. A version above
// 10 (a newer game's file) or a record without a holder fails the stream.
std::int32_t read_game_head(quill::io::IStream& in, quill::SharedRef<GameHolder>& holder, Game* game);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GameHolder, "class quill::sun_vale::GameHolder")

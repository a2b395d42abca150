// What the saved-games store and the session need of the running game: making one, writing and
// reading it, the few values the slot tables record, its difficulty and its per-frame update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class GameSession;

// The running game as the store holds it. Its record starts with the int32 version 10 and a
// shared reference to its GameHolder (write_game_head and read_game_head, game_holder.h), then
// the rest of the game.
class StoredGame {
public:
    virtual ~StoredGame() = default;

    // Writes the whole record. Stream failures throw (the store opens streams that way).
    virtual void save(quill::io::OStream& out) const = 0;
    // Reads the whole record into a game made for loading; damaged data throws the stream's
    // failure or another exception. Points the holder back at the game.
    virtual void load(quill::io::IStream& in) = 0;

    // "adventure" or "champing", as given when the game was made or read.
    virtual const std::string& mode_name() const = 0;
    // 0 casual, 1 hardcore.
    virtual std::int32_t difficulty() const = 0;
    // The difficulty screen's choice for a new game.
    virtual void set_difficulty(std::int32_t difficulty) = 0;
    // The day counter, raised at the start of every farm day.
    virtual std::int32_t day() const = 0;
    // Hands the game its session, which completes the set-up that needs the player's profile;
    // every game the store makes or loads gets it before use.
    virtual void set_game_session(GameSession* session) = 0;
    // Starts the named championship (its start location comes from the data).
    virtual void start_championship(const std::string& name) = 0;
    // The game's step, every frame of the session.
    virtual void update(float seconds) = 0;
};

// How the store makes games: a fresh game of a mode, and an empty game waiting for a record.
struct GameMaker {
    std::function<std::unique_ptr<StoredGame>(const std::string& mode)> make_new;
    std::function<std::unique_ptr<StoredGame>()> make_for_loading;
};

}  // namespace sun_vale

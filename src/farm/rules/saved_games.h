// One user's saved games: the running game, the autosave of each game mode, five numbered save
// slots per mode or championship, and their slot tables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "farm/base/saved_slots.h"
#include "farm/rules/saved_place.h"

namespace sun_vale {

class Game;
class GameHost;

// How the store makes games: a fresh game of a mode, and an empty game waiting for a record.
// An empty function makes a plain `Game`; tests give the games a player of their own.
struct GameMaker {
    std::function<std::unique_ptr<Game>(const std::string& mode)> make_new;
    std::function<std::unique_ptr<Game>()> make_for_loading;
};

// Files lie under base folder + "/saved_games/" + key: the key is the mode ("adventure"), or
// for a championship the mode, "_" and its name. Each key holds "autosave.game", "slots.dat"
// and "slot_<n>.game". Every file is an object stream, written through a temporary beside it
// that replaces it only when complete. A game file may carry a place note after its record,
// naming the hidden-object game and scene that ran when it was saved. No failure leaves the
// store or shows a message (the session tells the player); a file that fails to load is kept
// aside as "<file>.damaged" (a later one of the same file as "<file>.damaged.2" and so on),
// never deleted.
class SavedGames {
public:
    // An empty store for the user's folder (profiles folder + "/" + the user's folder name); the
    // session is the host it hands each game it holds (null: none).
    SavedGames(std::string base_folder, GameHost* session, GameMaker maker);
    ~SavedGames();
    SavedGames(const SavedGames&) = delete;
    SavedGames& operator=(const SavedGames&) = delete;

    Game* game() const { return game_.get(); }
    bool has_game() const { return game_ != nullptr; }
    const std::string& mode() const { return mode_; }
    const std::string& championship() const { return championship_; }
    // Forgets mode and championship and deletes the game; no file is touched.
    void drop_game();

    // A fresh game of the mode replaces the old one and gets the session; no file is written.
    void new_game(const std::string& mode);
    // The same, then the game starts the championship.
    void new_championship_game(const std::string& mode, const std::string& championship);

    bool autosave_exists(const std::string& mode) const;
    bool championship_autosave_exists(const std::string& mode, const std::string& championship) const;

    // Each makes a game for loading and reads the file into it; only a game read whole replaces
    // the held one (and then gets the session). True when the file was read; a file that is
    // missing gives false, one that fails to read is set aside and gives false, and in both
    // cases the held game, its mode and its championship stay as they were.
    bool load_autosave(const std::string& mode);
    bool load_championship_autosave(const std::string& mode, const std::string& championship);
    bool load_slot(const std::string& mode, std::int32_t slot);
    bool load_championship_slot(const std::string& mode, const std::string& championship, std::int32_t slot);
    // The file the last load found damaged and kept aside; empty when the last load read its
    // file or found none.
    const std::string& last_damaged() const { return last_damaged_; }
    // Whether the file reads whole into a game of its own (which then goes; the held game stays).
    // A file that fails is kept aside as a failed load keeps it.
    bool reads_whole(const std::string& path, const char* what);

    // Writes the held game to its key's autosave (for a "champing" game the key of the store's
    // mode and championship). A failed write leaves the previous autosave whole; the game stays
    // and play goes on. False on failure or without a game.
    bool autosave();
    // Writes the held game to slot n of its key, then, when the key's table is loaded and has a
    // record n, fills that record (difficulty, day, the file's write time) and rewrites
    // "slots.dat". True only when all of that succeeded; a slot file written stays in any case.
    bool save_slot(std::int32_t slot);
    // The file the last save could not write, for the player's notice; empty after a save that
    // wrote its files.
    const std::string& failed_path() const { return failed_path_; }

    // The tables of the keys "adventure" and "champing_<name>": read from "slots.dat" on the
    // first request (five empty records when it is missing or unreadable) and then kept.
    SavedSlots& slots();
    SavedSlots& championship_slots(const std::string& championship);

    // Where the game in that file was saved, read without loading it: the location from the
    // record's head, the hidden-object game and its scene from the place note. Nothing for a
    // missing file or one that fails its check or whose head does not read; the file is not
    // touched and nothing is logged.
    static std::optional<SavedPlace> read_place(const std::string& path);
    std::optional<SavedPlace> slot_place(const std::string& key, std::int32_t slot) const {
        return read_place(slot_path(key, slot));
    }

    // Paths, for the screens and tests.
    std::string key_folder(const std::string& key) const;
    std::string autosave_path(const std::string& key) const;
    std::string slot_path(const std::string& key, std::int32_t slot) const;
    std::string slots_table_path(const std::string& key) const;
    static std::string championship_key(const std::string& mode, const std::string& championship);

private:
    // The key the held game saves under.
    std::string game_key() const;
    void replace_game(std::unique_ptr<Game> game);
    std::unique_ptr<Game> make_new(const std::string& mode) const;
    std::unique_ptr<Game> make_for_loading() const;
    bool load_file(const std::string& path, const char* what, const std::string& mode, const std::string& championship);
    // The game read from the file; null when it is missing or fails (then it is kept aside).
    std::unique_ptr<Game> read_file(const std::string& path, const char* what);
    bool write_game(const std::string& path) const;
    SavedSlots& table(const std::string& key);

    std::string base_folder_;
    std::unique_ptr<Game> game_;
    std::string mode_;
    std::string championship_;
    GameHost* session_;
    GameMaker maker_;
    std::map<std::string, std::shared_ptr<SavedSlots>> tables_;
    std::string last_damaged_;
    std::string failed_path_;
};

}  // namespace sun_vale

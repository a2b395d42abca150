// The handlers of the actions on the running game and the player rather than one farm: marks,
// the pending mini-game, experience, which towns and farms are open, the weapon, the helper,
// quest items, scripts, the day start, tutorials, pausing, music, a debug box and closing. Each
// takes its typed arguments and the game last; "names" is a ";" list.
#pragma once

#include <cstdint>
#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;

void set_mark_action(const std::string& name, Game& game);
void reset_mark_action(const std::string& name, Game& game);
void start_mini_game_action(const std::string& name, Game& game);
// The player's experience after the call becomes the flying text's previous value: no text.
void add_exp_action(std::int32_t count, Game& game);
void add_exp_robin_action(std::int32_t count, Game& game);
void enable_farm_action(const std::string& names, Game& game);
void enable_town_action(const std::string& names, Game& game);
void disable_farm_action(const std::string& names, Game& game);
// The current location's town closing under the player also leaves the town screen.
void disable_town_action(const std::string& names, Game& game);
// Nothing for an empty name. A name the weapon data lacks throws quill::Exception.
void add_weapon_action(const std::string& name, Game& game);
// A fresh helper in place of any other.
void enable_helper_action(Game& game);
void disable_helper_action(Game& game);
void enable_bug_item_action(const std::string& item, std::int32_t count, Game& game);
void reset_bug_item_action(const std::string& item, Game& game);
void start_script_func_action(const std::string& name, Game& game);
// Compiled as a text chunk and run protected in the script state; failures are logged on
// "lua_error" and leave the state's stack as it was.
void start_script_text_action(const std::string& text, Game& game);
void start_day_action(bool flag, Game& game);
void set_geather_magic_action(bool flag, Game& game);
void set_robin_fire_action(bool flag, Game& game);
void start_tutorial_action(const std::string& name, Game& game);
void start_tutorial_force_action(const std::string& name, Game& game);
void pause_action(Game& game);
void unpause_action(Game& game);
// A box with the text as message and caption; logged, never blocking, without a display.
void debug_message_action(const std::string& text, Game& game);
// "next" plays in list order, anything else at random. The playlist loaded already (compared in
// lower case) goes on; another is loaded and started. Also called by screens with their own lists.
void play_music_playlist(const std::string& playlist, const std::string& play_type, Game& game);
// The application's close path at once, as a close of the window would run it.
void close_app(Game& game);

// The hidden-object game's reader of its own kinds (the adventure layer's extra reader): for
// "set_mark_to_sv" the node's "mark_name" (empty by default) becomes the record's "mark_name";
// other kinds leave the record alone.
void set_mark_from_mini_game_event(const std::string& event, quill::kestrel::KestrelPropertyHolder& source,
                                   quill::kestrel_game::logic::Action& action);

}  // namespace sun_vale

// The game, helper, tutorial and script action handlers.
#include "farm/rules/actions/game_actions.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "farm/base/game_message.h"
#include "farm/pests/helper.h"
#include "farm/plants/weapon.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "framework/app/app_state.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/script/script_host.h"
#include "kestrel/sound/music_player.h"
#include "quill/exception.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

// Runs the game's operation on each name of the ";" list.
template <class Operation>
void for_each_listed_name(const std::string& names, Operation operation) {
    // The names are split into a list of their own before the first call, so the operation works
    // on copies. It runs once per piece in list order, and a repeated name runs it again.
    std::vector<std::string> list;
    split_semicolon_list(list, names.c_str());
    for (const std::string& name : list) operation(name);
}

}  // namespace

void set_mark_action(const std::string& name, Game& game) { game.set_mark(name); }

void reset_mark_action(const std::string& name, Game& game) { game.reset_mark(name); }

void start_mini_game_action(const std::string& name, Game& game) { game.set_pending_mini_game(name); }

void add_exp_action(std::int32_t count, Game& game) {
    game.add_exp(count);
    // Must come after add_exp. With 50 experience and a count of 10, the previous value becomes 60
    // and equals the current one, so there is no change to show; set beforehand it would be 50 and
    // a gain of 10 would appear.
    game.exp_change_effect().set_previous(game.user_exp());
}

// Goes to the helper's experience and leaves the player's change effect alone.
void add_exp_robin_action(std::int32_t count, Game& game) { game.add_exp_helper(count); }

void enable_farm_action(const std::string& names, Game& game) {
    for_each_listed_name(names, [&game](const std::string& name) { game.enable_farm(name); });
}

void enable_town_action(const std::string& names, Game& game) {
    for_each_listed_name(names, [&game](const std::string& name) { game.enable_town(name); });
}

void disable_farm_action(const std::string& names, Game& game) {
    for_each_listed_name(names, [&game](const std::string& name) { game.disable_farm(name); });
}

void disable_town_action(const std::string& names, Game& game) {
    for_each_listed_name(names, [&game](const std::string& name) { game.disable_town(name); });
}

void add_weapon_action(const std::string& name, Game& game) {
    if (name.empty()) return;
    auto weapon = boost::make_shared<Weapon>();
    try {
        // The weapon is filled before the game sees it, so a failed read leaves the game's weapons
        // as they were.
        weapon->read(name);
    } catch (const std::exception&) {
        // A name the data lacks must not escape into the dispatch of a quest or a script.
        quill::log_error().open() << "add_weapon: " << quill::failure_text(std::current_exception());
        return;
    }
    game.add_weapon(weapon);
}

// Each call makes a new Helper, so enabling twice does not keep the state of the first one.
void enable_helper_action(Game& game) { game.set_helper(boost::make_shared<Helper>()); }

// An empty pointer is how the game is told that it has no helper.
void disable_helper_action(Game& game) { game.set_helper(boost::shared_ptr<Helper>()); }

void enable_bug_item_action(const std::string& item, std::int32_t count, Game& game) { game.need_items(item, count); }

void reset_bug_item_action(const std::string& item, Game& game) { game.drop_needed_item(item); }

void start_script_func_action(const std::string& name, Game& game) { game.run_script(name); }

// The text goes straight to the script host, so the game argument is not needed; it keeps the
// signature in line with the other handlers.
void start_script_text_action(const std::string& text, Game& /*game*/) {
    if (text.empty()) return;
    quill::sun_vale::script_run_text(text);
}

// Just hands the flag to the game. The schema's "start_day" has no parameters, so the flag's value
// is the caller's choice.
void start_day_action(bool flag, Game& game) { game.set_shop_screen_flag(flag); }

// The game may have no user yet; the flag is then dropped and not kept for a later one.
void set_geather_magic_action(bool flag, Game& game) {
    if (const boost::shared_ptr<User> player = game.user()) player->set_geather_magic(flag);
}

void set_robin_fire_action(bool flag, Game& game) {
    if (const boost::shared_ptr<User> player = game.user()) player->set_robin_fire(flag);
}

void start_tutorial_action(const std::string& name, Game& game) { game.start_tutorial(name); }

void start_tutorial_force_action(const std::string& name, Game& game) { game.start_tutorial_force(name); }

void pause_action(Game& game) { game.pause(); }

void unpause_action(Game& game) { game.unpause(); }

void debug_message_action(const std::string& text, Game& /*game*/) { show_game_message(text, text); }

void play_music_playlist(const std::string& playlist, const std::string& play_type, Game& game) {
    // Both the host and its player may be missing, and music requests then do nothing.
    quill::kestrel::MusicPlayer* player = game.host() ? game.host()->music_player() : nullptr;
    if (!player) return;
    quill::kestrel::MusicPlayer& music = *player;
    std::string loaded = music.playlist_name();
    // Only the loaded name is lowered, so the requested one must already be in lower case to
    // match: with "Farm" loaded, "farm" is recognised as playing. The unsigned char parameter
    // matters because std::tolower is undefined for negative values, which plain char can hold.
    std::transform(loaded.begin(), loaded.end(), loaded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Returning here lets the current track continue when screens ask for the same list again. The
    // play type of such a request is ignored.
    if (loaded == playlist) return;
    music.load_playlist(playlist);
    // Set between loading and playing so that the order already applies when playback starts. An
    // empty or unknown type gives 1, as "random" does.
    music.set_order_mode(play_type == "next" ? 0 : 1);
    music.play();
}

void close_app(Game& game) {
    if (game.host()) game.host()->close_window();
}

void set_mark_from_mini_game_event(const std::string& event, quill::kestrel::KestrelPropertyHolder& source,
                                   quill::kestrel_game::logic::Action& action) {
    // The event must match exactly. A node without the mark still sets "mark_name", as an empty
    // string, so the parameter exists for this event in either case.
    if (event == "set_mark_to_sv") action.set_param("mark_name", source.get_string("mark_name", ""));
}

}  // namespace sun_vale

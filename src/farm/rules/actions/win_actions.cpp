// Winning the game.
#include "farm/rules/actions/win_actions.h"

#include <cctype>
#include <cstdint>

#include "farm/base/difficulty_table.h"
#include "farm/base/score_table.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/game_views.h"
#include "farm/rules/user.h"

namespace sun_vale {

namespace {

// The table's file lies in the profiles folder: a name from data keeps only these characters.
std::string safe_table_name(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && (std::isalnum(byte) || c == '_' || c == '-')) safe += c;
    }
    return safe;
}

void win_game(bool end_game, std::int32_t money, Game& game) {
    const std::string table_name = win_table_name(game);
    const boost::shared_ptr<User> player = game.user();
    ScoreRecord record;
    if (player) record.name = player->name();
    record.days = game.day();
    record.money = money;
    record.player_entry = true;
    record.mode = game.mode_name();
    record.championship = game.championship_name();
    record.statistics[0] = game.user_level();
    record.statistics[1] = game.helper_level();
    record.statistics[2] = game.user_exp();
    record.statistics[3] = game.helper_exp();
    record.difficulty = game.difficulty();
    score_table(table_name).add(record);
    if (GameViews* views = game_views()) views->push_high_scores_screen(game, table_name);
    if (game.mode_name() == "champing" && player) player->set_flag(game.championship_name() + "_completed");
    if (end_game && game.host()) game.host()->set_end_game_pending(true);
}

}  // namespace

std::string win_table_name(const Game& game) {
    const std::string& mode = game.mode_name();
    const std::string detail = mode == "adventure" ? difficulty_name(game.difficulty()) : game.championship_name();
    return safe_table_name(mode + "_" + detail);
}

void win_game_action(bool end_game, Game& game) { win_game(end_game, game.total_money_earned(), game); }

void win_game_no_total_money_action(bool end_game, Game& game) { win_game(end_game, game.money(), game); }

}  // namespace sun_vale

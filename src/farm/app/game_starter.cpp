// The game starters and their registry.
#include "farm/app/game_starter.h"

#include <functional>
#include <map>

#include "farm/app/app.h"
#include "farm/app/game_session.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/score_table.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/select_difficult_screen.h"
#include "farm/screens/travel/global_map_screen.h"

namespace sun_vale {

namespace {

// Both starters end here: the map they hold is replaced and pushed, and the player has now
// started the running game's mode.
void push_global_map(GameSession* session, std::unique_ptr<GlobalMapScreen>& held) {
    held = std::make_unique<GlobalMapScreen>(*session);
    session->app()->screen_system()->push_screen(held.get());
    const Game* game = session->game();
    if (game && session->user()) session->user()->add_started_mode(game->mode_name());
}

const std::map<std::string, std::function<std::unique_ptr<GameStarter>()>>& game_starters() {
    static const std::map<std::string, std::function<std::unique_ptr<GameStarter>()>> starters = {
        {kAdventureMode, [] { return std::make_unique<AdventureGameStarter>(); }},
        {kChampingMode, [] { return std::make_unique<ChampingGameStarter>(); }},
    };
    return starters;
}

}  // namespace

GameStarter::~GameStarter() = default;

AdventureGameStarter::~AdventureGameStarter() = default;

void AdventureGameStarter::start(GameSession* session, bool is_new) {
    if (!is_new) {
        show_global_map(session);
        return;
    }
    difficulty_screen_ = std::make_unique<SelectDifficultScreen>(*session);
    difficulty_screen_->set_on_selected([this, session] { on_difficulty_chosen(session); });
    session->app()->screen_system()->push_modal_screen(difficulty_screen_.get());
}

void AdventureGameStarter::on_difficulty_chosen(GameSession* session) {
    if (const Game* game = session->game()) {
        // Fetching the table builds it from the default table when it has no file; saving makes
        // the file exist from the game's start.
        score_table(game->mode_name() + "_" + difficulty_name(game->difficulty())).save();
    }
    show_global_map(session);
    session->save();
}

void AdventureGameStarter::show_global_map(GameSession* session) { push_global_map(session, global_map_screen_); }

ChampingGameStarter::~ChampingGameStarter() = default;

void ChampingGameStarter::start(GameSession* session, bool /*is_new*/) { show_global_map(session); }

void ChampingGameStarter::show_global_map(GameSession* session) { push_global_map(session, global_map_screen_); }

std::unique_ptr<GameStarter> create_game_starter(const std::string& mode) {
    const auto& starters = game_starters();
    const auto found = starters.find(mode);
    return found == starters.end() ? nullptr : found->second();
}

}  // namespace sun_vale

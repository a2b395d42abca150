// The registered creator of the game's screens and controls.
#include "farm/rules/game_views.h"

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

namespace {

GameViews* registered_game_views = nullptr;

}  // namespace

FlyingTextSink::~FlyingTextSink() = default;
ItemStatSink::~ItemStatSink() = default;
GameViews::~GameViews() = default;

std::unique_ptr<quill::kestrel::Control> GameViews::make_global_money_holder(Game& /*game*/) { return nullptr; }

void GameViews::push_high_scores_screen(Game& /*game*/, const std::string& /*table*/) {}

GameViews* game_views() { return registered_game_views; }

void set_game_views(GameViews* views) { registered_game_views = views; }

}  // namespace sun_vale

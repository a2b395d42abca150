// The running game published to the scripts as "g_game". The model cannot see the script
// bindings; the farm's wiring (`wire_farm`) registers theirs as the publisher, and without one
// nothing is published.
#pragma once

namespace sun_vale {

class Game;

struct GameScriptPublisher {
    void (*publish)(Game& game) = nullptr;
    // Only when that game is the one published.
    void (*withdraw)(Game& game) = nullptr;
};

void set_game_script_publisher(const GameScriptPublisher& publisher);
void publish_game_to_scripts(Game& game);
void withdraw_game_from_scripts(Game& game);

}  // namespace sun_vale

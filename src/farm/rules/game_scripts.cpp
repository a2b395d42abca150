// The registered publisher of the game to the scripts.
#include "farm/rules/game_scripts.h"

#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

// Zero-initialised, so a registration from another file's static constructor always finds it.
GameScriptPublisher registered_game_script_publisher;

const quill::WiredSlot publisher_slot("set_game_script_publisher", "wire_farm", [] {
    return registered_game_script_publisher.publish && registered_game_script_publisher.withdraw;
});

}  // namespace

void set_game_script_publisher(const GameScriptPublisher& publisher) { registered_game_script_publisher = publisher; }

void publish_game_to_scripts(Game& game) {
    if (registered_game_script_publisher.publish) registered_game_script_publisher.publish(game);
}

void withdraw_game_from_scripts(Game& game) {
    if (registered_game_script_publisher.withdraw) registered_game_script_publisher.withdraw(game);
}

}  // namespace sun_vale

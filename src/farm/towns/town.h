// The town of a location (the data's "SimpleTown"). The least the running game asks: made for
// the game and a location, told when the player leaves its location and prepared when the
// player arrives. Its quests, tasks, dialogs and stored states join it with the towns.
#pragma once

#include <string>

namespace sun_vale {

class Game;

class Town {
public:
    Town(Game& game, const std::string& location) : game_(&game), location_(location) {}
    virtual ~Town();
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;

    Game* game() const { return game_; }
    const std::string& location() const { return location_; }

    // The player leaves the town's location; arrives at it.
    virtual void on_leave() { present_ = false; }
    virtual void prepare_enter() { present_ = true; }
    bool player_present() const { return present_; }

private:
    Game* game_;
    std::string location_;
    bool present_ = false;
};

using SimpleTown = Town;

}  // namespace sun_vale

// The first screens of a game the session has just made or loaded, one starter class per game
// mode: the career asks for the difficulty of a new game before its map, the championship shows
// its map at once.
#pragma once

#include <memory>
#include <string>

namespace sun_vale {

class GameSession;
class GlobalMapScreen;
class SelectDifficultScreen;

class GameStarter {
public:
    virtual ~GameStarter();
    virtual void start(GameSession* session, bool is_new) = 0;
};

class AdventureGameStarter : public GameStarter {
public:
    ~AdventureGameStarter() override;

    // A loaded game goes to the map; a new one shows the difficulty screen (modal) first.
    void start(GameSession* session, bool is_new) override;
    // The difficulty screen's continuation: the mode's score table is made on disk, the map
    // shows, and the profile and the first autosave are written.
    void on_difficulty_chosen(GameSession* session);
    // A new map replaces the held one and is pushed; the mode joins the player's started modes.
    void show_global_map(GameSession* session);

    SelectDifficultScreen* difficulty_screen() const { return difficulty_screen_.get(); }
    GlobalMapScreen* global_map_screen() const { return global_map_screen_.get(); }

private:
    std::unique_ptr<SelectDifficultScreen> difficulty_screen_;
    std::unique_ptr<GlobalMapScreen> global_map_screen_;
};

class ChampingGameStarter : public GameStarter {
public:
    ~ChampingGameStarter() override;

    // New or loaded, the map shows at once.
    void start(GameSession* session, bool is_new) override;
    void show_global_map(GameSession* session);

    GlobalMapScreen* global_map_screen() const { return global_map_screen_.get(); }

private:
    std::unique_ptr<GlobalMapScreen> global_map_screen_;
};

// A new starter for "adventure" or "champing"; null for any other mode.
std::unique_ptr<GameStarter> create_game_starter(const std::string& mode);

}  // namespace sun_vale

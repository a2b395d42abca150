// The adventure's game session: its player profiles, best times and music, and the player's
// saved game with ten numbered backups ("game.sav" newest, then "game1.sav" to "game10.sav").
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "adventure/core/high_score_table.h"
#include "adventure/core/music_mode_player.h"
#include "game_base/logic/base_game_session.h"
#include "platform/os/rotating_save.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
class BaseGame;
class User;
class Users;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class WanderTrailGameSession : public kestrel_game::logic::BaseGameSession {
public:
    static constexpr std::int32_t kBackupCount = 10;

    // Reads the profiles list and the best times; connects "save_game" and "load_game".
    WanderTrailGameSession();
    // Saves the player's profile.
    ~WanderTrailGameSession() override;

    // Gives a new player the tutorial's profile object.
    void on_user_changed() override;
    // The music, then a requested save, then a requested load.
    void on_update(float seconds) override;

    // Writes the player's game: the new file replaces "game.sav", whose previous content becomes
    // backup 1, the backups shift up one number and the tenth is dropped (platform::os::RotatingSave
    // gives the order): at every moment either every earlier file is in place or the save is made,
    // and a kill after the commit is finished by the next save or load. A failed step fails the
    // save. Never throws; a failure is logged, and told to the player once a session when the game
    // was not saved. Saves of one session are serialised by a lock.
    bool save_game(const boost::shared_ptr<kestrel_game::logic::BaseGame>& game,
                   const boost::shared_ptr<kestrel_game::logic::User>& player);
    // The newest of "game.sav" and its backups that reads, once an interrupted save is finished;
    // empty when none does. Never throws.
    boost::shared_ptr<kestrel_game::logic::BaseGame> load_game(
        const boost::shared_ptr<kestrel_game::logic::User>& player);
    // The end of the game: "game.sav", every backup and an interrupted save go, so no load brings
    // the game back.
    void delete_saved_game(const boost::shared_ptr<kestrel_game::logic::User>& player);
    // Asked before each step of a save that changes the disk (platform::os::RotatingSave's
    // step check); lets a test fail a save at any step.
    void set_save_step_check(platform::os::RotatingSave::StepCheck check) { save_step_check_ = std::move(check); }
    // Number 0 is "game.sav".
    static std::string saved_game_path(const kestrel_game::logic::User& player, std::int32_t number);

    kestrel_game::logic::Users& users() { return *users_; }
    high_score_table& high_scores() { return high_scores_; }
    MusicModePlayer& music_player() { return music_player_; }
    bool save_requested() const { return save_requested_; }
    bool load_requested() const { return load_requested_; }

protected:
    // Tells the player once that the game could not be saved at `path` (a message box by default).
    virtual void report_save_failure(const std::string& path);

private:
    // Backups 1 to 10, the newest first.
    static std::vector<std::string> backup_paths(const kestrel_game::logic::User& player);

    std::unique_ptr<kestrel_game::logic::Users> users_;
    high_score_table high_scores_;
    MusicModePlayer music_player_;
    bool save_requested_ = false;
    bool load_requested_ = false;
    bool save_failure_told_ = false;
    platform::os::RotatingSave::StepCheck save_step_check_;
    std::mutex saves_lock_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

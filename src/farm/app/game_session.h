// The farm game's session: the logged-in player, the player's saved-games store (which owns the
// running game) and the starter of the running mode. It chooses between a new game and the
// autosave, loads saved slots, saves the player's progress, ends games and returns to the menu.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "farm/hud/gui_host.h"
#include "farm/rules/game_host.h"
#include "hidden_object/mosaic_hunt3_game_session.h"

namespace sun_vale {

class App;
class Game;
class GameStarter;
class SavedGames;
class User;
class Users;

class GameSession : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3GameSession, public GameHost, public GuiHost {
public:
    // The profiles list reads the profiles folder; no user, store or starter yet.
    explicit GameSession(App* app);
    // Saves unless saved already, then the store (and the game) go before the rest.
    ~GameSession() override;

    App* app() const;
    // The store's game; null without a store or a game.
    Game* game() const override;
    const boost::shared_ptr<User>& user() const override;
    bool has_user() const override;
    Users& users() override;
    SavedGames* saved_games() const override;
    GameStarter* starter() const;
    // Kept for the hidden-object mini-game screens between screens.
    boost::shared_ptr<void>& mini_game_state();

    bool end_game_pending() const override;
    void set_end_game_pending(bool pending) override;
    bool already_saved() const override;
    void set_already_saved(bool saved) override;
    // 0 the autosave, n the saved slot n - 1; -1 none.
    std::int32_t pending_adventure_slot() const override;
    void set_pending_adventure_slot(std::int32_t slot) override;
    std::int32_t pending_championship_slot() const override;
    void set_pending_championship_slot(std::int32_t slot) override;
    const std::string& pending_championship() const override;
    void set_pending_championship(const std::string& name) override;

    // A new store for the user's folder replaces the old one and its game (a user's adventure file
    // left in the legacy profiles folder is copied over first, never over an existing one). No
    // user: no store.
    void set_user(const boost::shared_ptr<User>& user) override;
    // With the mode's autosave the player is asked (new, continue, return); without one a new
    // game starts at once. A user must be set.
    void new_or_continue(const std::string& mode) override;
    // The same for one championship; a championship the player won ("<name>_completed") always
    // starts anew, and the flag goes.
    void new_or_continue_championship(const std::string& mode, const std::string& championship) override;
    // Slot 0 the autosave, slot n the saved slot n - 1; a loaded game is started as continued.
    // Nothing without a store; a slot that does not load leaves the game being played, with its
    // starter, as it was.
    void load_adventure(std::int32_t slot) override;
    void load_championship(std::int32_t slot, const std::string& championship) override;
    // The profile, then the autosave; nothing without a user. An autosave that could not be
    // written is told to the player once, at the next update ("root/save_slot/@failed" naming
    // the file), and the game goes on.
    void save() override;
    // Saves unless saved already, detaches the base game and drops the farm game (no file touched).
    void end_game() override;
    // Every screen goes and a new main menu comes, unless the main menu is on top already.
    void return_to_main_menu() override;
    // The "saved" notice, modal.
    void show_saved_message() override;

    // What the running game asks of its session (`GameHost`) and what the GUI asks of the
    // application (`GuiHost`).
    quill::kestrel_game::logic::BaseGameSession& base_session() override { return *this; }
    GuiHost* gui_host() override { return this; }
    GameHost& game_host() override { return *this; }
    void save_user() override;
    std::string player_place() const override;
    bool place_settled() const override;
    void leave_town() override;
    bool global_shop_point(quill::math::Point2<int>& point) const override;
    void show_over_place(quill::kestrel::Control& control) override;
    quill::kestrel::ScreenSystem* screen_system() const override;
    CursorManager* cursor_manager() const override;
    quill::kestrel::MusicPlayer* music_player() const override;
    bool app_dimensions(quill::math::Dimensions2<int>& size) const override;
    void close_window() override;
    Brio::ImageHost* image_host() const override;
    quill::math::Dimensions2<int> app_size() const override;
    float step_seconds() const override;
    bool pause_requested() const override;
    void set_pause_requested(bool requested) override;
    std::int32_t add_shutdown_callback(std::function<void()> callback) override;
    void remove_shutdown_callback(std::int32_t id) override;
    bool save_settings() override;

    // Offers the user the mini-game's hint-tutorial object.
    void on_user_changed() override;
    // The adventure's step, then the running game's update.
    void on_update(float seconds) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sun_vale

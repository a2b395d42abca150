// The farm game's session.
#include "farm/app/game_session.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "farm/app/app.h"
#include "farm/app/game_starter.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/minigames/hidden_object/hidden_mini_game_tutorial_hint_object.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_loading_screen.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/main_menu_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/new_or_continue_game_screen.h"
#include "farm/screens/travel/global_map_screen.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/os/file_system.h"
#include "platform/text/conversion.h"
#include "platform/window/window.h"
#include "quill/exception.h"

namespace sun_vale {

// Holds a player's profile, saved games and game starter, and turns menu choices into running
// games. A choice either starts a new game in the store or loads one behind a loading screen;
// start_held_game() then gives the game the starter of its mode. Failed loads and failed autosaves
// become messages to the player. The session's methods work on this one shared state, and the
// callbacks they hand out keep plain pointers to it or to the session, so neither may be gone when
// a callback runs. A profile has to be set first, because without one there is no store.
struct GameSession::Impl {
    Impl(App* app, GameSession* owner) : app(app), users(profiles_folder()), owner(owner) {}

    // The choice screen's answers; anything but 0, 1 and 2 is a fault, reported and thrown.
    void on_choice(const std::string& mode, NewOrContinueGameScreen::Result result);
    void on_championship_choice(const std::string& mode, const std::string& championship,
                                NewOrContinueGameScreen::Result result);
    static bool is_new_game(NewOrContinueGameScreen::Result result);

    void start_game(const std::string& mode, bool is_new);
    void start_championship(const std::string& mode, const std::string& championship, bool is_new);
    // A held game gets the starter of its mode; without a game nothing changes.
    void start_held_game(const std::string& mode, bool is_new);
    void ask(const std::string& mode, const std::string& championship, NewOrContinueGameScreen::Handler handler);
    // Saves are read behind the loading screen, which is drawn first.
    void load_behind_screen(std::function<void()> load);
    // After a load that found its file damaged (and kept it aside): the player is told, and
    // offered the newest saved game of the same mode or championship that reads whole.
    void tell_damaged(const std::string& mode, const std::string& championship);
    // An autosave that could not be written is told once, over the screens as they stand after
    // the step that saved (the in-game menu's exit pops its menu right after saving) and after
    // any loading screen that followed it.
    void tell_unsaved();

    App* app;
    // Null while no profile is set. The methods that start, load or save games test it and do
    // nothing without it.
    std::unique_ptr<SavedGames> store;
    boost::shared_ptr<User> user;
    Users users;
    boost::shared_ptr<NewOrContinueGameScreen> choice_screen;
    std::unique_ptr<GameStarter> starter;
    // The screen system gets only a plain pointer to the saved and damaged messages, so they are
    // owned here. Assigning a new message destroys the previous one.
    std::unique_ptr<MessageScreen> saved_message;
    std::unique_ptr<MessageScreen> damaged_message;
    // The path of an autosave that failed; a text that is not empty means the player still has to
    // be told.
    std::string unsaved_file;
    bool end_game_pending = false;
    // While this is true, end_game() and the session's destructor skip their own save.
    bool already_saved = false;
    // The pending slots count as load_adventure() and load_championship() do: 0 is the autosave, n
    // + 1 is slot n, and -1 means nothing is waiting.
    std::int32_t pending_adventure_slot = -1;
    std::int32_t pending_championship_slot = -1;
    std::string pending_championship;
    // The session does not know the type of this state. A shared pointer to void still destroys
    // the object properly, because it remembers the deleter it was created with.
    boost::shared_ptr<void> mini_game_state;
    // A plain pointer back to the session that owns this object, passed on to starters and message
    // screens.
    GameSession* owner;
};

bool GameSession::Impl::is_new_game(NewOrContinueGameScreen::Result result) {
    // `cancel` counts as unknown here as well, so callers have to deal with it before they ask.
    if (result != NewOrContinueGameScreen::new_game && result != NewOrContinueGameScreen::continue_game) {
        QUILL_THROW(quill::Exception("Unknown new_or_continue_game_result"));
    }
    return result == NewOrContinueGameScreen::new_game;
}

void GameSession::Impl::on_choice(const std::string& mode, NewOrContinueGameScreen::Result result) {
    if (result == NewOrContinueGameScreen::cancel) return;
    start_game(mode, is_new_game(result));
}

void GameSession::Impl::on_championship_choice(const std::string& mode, const std::string& championship,
                                               NewOrContinueGameScreen::Result result) {
    if (result == NewOrContinueGameScreen::cancel) return;
    start_championship(mode, championship, is_new_game(result));
}

void GameSession::Impl::start_game(const std::string& mode, bool is_new) {
    if (!store) return;
    if (!is_new) {
        // The mode is captured by value because the loading screen may run this after start_game()
        // has returned and the caller's string is gone.
        load_behind_screen([this, mode] {
            // start_held_game() is called even after a failed load; it does nothing unless the
            // store holds a game.
            if (!store->load_autosave(mode)) tell_damaged(mode, std::string());
            start_held_game(mode, false);
        });
        return;
    }
    // Only a new adventure resets the player's progress. Other modes, and championships through
    // start_championship(), leave it alone.
    if (mode == kAdventureMode && user) user->reset_progress();
    store->new_game(mode);
    start_held_game(mode, true);
}

void GameSession::Impl::start_championship(const std::string& mode, const std::string& championship, bool is_new) {
    if (!store) return;
    if (!is_new) {
        // The mode handed on is enough to pick the starter; the championship's name matters only
        // for finding the file and for the message about a damaged one.
        load_behind_screen([this, mode, championship] {
            if (!store->load_championship_autosave(mode, championship)) tell_damaged(mode, championship);
            start_held_game(mode, false);
        });
        return;
    }
    store->new_championship_game(mode, championship);
    start_held_game(mode, true);
}

void GameSession::Impl::load_behind_screen(std::function<void()> load) {
    FarmScreenSystem* system = app ? app->screen_system() : nullptr;
    // Without a screen system there is nothing to draw, so the load runs at once and the caller
    // gets the same result without a loading screen.
    if (!system) {
        load();
        return;
    }
    system->push_owned_screen(std::make_unique<GameLoadingScreen>(*system, std::move(load)));
}

void GameSession::Impl::start_held_game(const std::string& mode, bool is_new) {
    // A game that failed to be made or read leaves the screens and the starter as they are.
    if (!store->has_game()) return;
    // The new starter is made before the assignment destroys the old one. The slot loads avoid
    // that overlap by resetting the starter first. A mode without a starter leaves it null, and
    // nothing is started.
    starter = create_game_starter(mode);
    if (starter) starter->start(owner, is_new);
}

void GameSession::Impl::tell_damaged(const std::string& mode, const std::string& championship) {
    FarmScreenSystem* system = app ? app->screen_system() : nullptr;
    if (!store || store->last_damaged().empty() || !system) return;
    // The same mode's autosave (the number 0) and used slots (n + 1), newest file first.
    const std::string key = championship.empty() ? mode : SavedGames::championship_key(mode, championship);
    // Each pair holds the time of writing and then the number, so sorting compares the times
    // first.
    std::vector<std::pair<std::uint64_t, std::int32_t>> candidates;
    const auto consider = [&](const std::string& path, std::int32_t number) {
        platform::os::FileInfo info;
        // The file that has just failed is left out, and so is one that cannot be queried.
        if (path != store->last_damaged() && platform::os::query_file(path, info))
            candidates.emplace_back(info.times.written, number);
    };
    // Without a championship only the adventure mode qualifies, and with one only the championship
    // mode. For any other pairing the table stays null, no candidate is collected and the player
    // gets the plain message.
    const bool loadable_mode = championship.empty() ? mode == kAdventureMode : mode == kChampingMode;
    SavedSlots* table = loadable_mode ? slot_table(store.get(), mode, championship) : nullptr;
    if (table) {
        consider(store->autosave_path(key), 0);
        for (std::int32_t slot = 0; slot < table->size(); ++slot)
            if (!table->at(slot).empty()) consider(store->slot_path(key, slot), slot + 1);
    }
    // Sorting through reverse iterators puts the largest pair first. The pairs (500, 0), (900, 3)
    // and (700, 1) become (900, 3), (700, 1), (500, 0); files with equal times are ordered by the
    // higher number.
    std::sort(candidates.rbegin(), candidates.rend());
    std::int32_t offered = -1;
    for (const auto& [written, number] : candidates) {
        const std::string path = number == 0 ? store->autosave_path(key) : store->slot_path(key, number - 1);
        // The files are tried from the newest on, and the search stops at the first that reads
        // whole. If number 3 in the example above fails, number 1 is tried next, which is slot 0.
        if (store->reads_whole(path, number == 0 ? "autosave" : "saved slot")) {
            offered = number;
            break;
        }
    }

    // The test is for less than 0 because 0 is a valid offer, the autosave.
    if (offered < 0) {
        damaged_message = std::make_unique<MessageScreen>(owner, MessageScreen::ok, "root/load_slot/@damaged", nullptr);
    } else {
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        std::u16string text;
        if (skin) {
            // The table cannot be null when a slot is described: an offer of 1 or more comes only
            // from the loop over that table. The number is turned back into a slot index, so an
            // offer of 3 describes slot 2.
            const std::u16string game = offered == 0 ? skin->string_value("root/load_slot/@autosave")
                                                     : slot_description(table, offered - 1, true, true);
            text = skin->string_value_or("root/load_slot/@damaged_offer", {{u"%slot%", game}});
        }
        // The main menu loads it once the message has gone, as it loads a slot chosen on the
        // load screen.
        GameSession* session = owner;
        // The callback captures the session pointer and copies of the name and number, since the
        // locals of this function are gone when the player answers. It only notes the wish and
        // loads nothing itself, and any answer but yes leaves the pending values unchanged.
        damaged_message = std::make_unique<MessageScreen>(
            owner, MessageScreen::yes, text, [session, championship, offered](MessageScreen::ButtonType answer) {
                if (answer != MessageScreen::yes) return;
                if (championship.empty()) {
                    session->set_pending_adventure_slot(offered);
                } else {
                    session->set_pending_championship_slot(offered);
                    session->set_pending_championship(championship);
                }
            });
    }
    system->push_modal_screen(damaged_message.get());
}

void GameSession::Impl::tell_unsaved() {
    FarmScreenSystem* system = app ? app->screen_system() : nullptr;
    // Returning early keeps the file name, so on_update() tries again at the next step until the
    // screens have settled.
    if (unsaved_file.empty() || !system || !system->no_pending_changes()) return;
    // A loading screen pops the top screen when its work is done: the notice waits until it went.
    if (dynamic_cast<const SVBaseLoadingScreen*>(system->top_screen())) return;
    // Here the screen system owns the message, unlike the saved and damaged ones, so no member has
    // to keep it.
    system->push_owned_modal_screen(std::make_unique<MessageScreen>(
        owner, MessageScreen::ok, "root/save_slot/@failed",
        quill::kestrel::Skin::WideReplacements{{u"%file%", platform::text::narrow_to_wide(unsaved_file)}}, nullptr));
    // Cleared once the notice is pushed, so one failure is told once; a later failed save fills it
    // again.
    unsaved_file.clear();
}

void GameSession::Impl::ask(const std::string& mode, const std::string& championship,
                            NewOrContinueGameScreen::Handler handler) {
    // The choice screen stays owned here while the system gets a plain pointer. Asking again
    // replaces the earlier screen and its handler.
    choice_screen.reset(new NewOrContinueGameScreen(*owner, std::move(handler), mode, championship));
    app->screen_system()->push_modal_screen(choice_screen.get());
}

GameSession::GameSession(App* app) : impl_(std::make_unique<Impl>(app, this)) {}

GameSession::~GameSession() {
    // The store and the profile list are still here to take the last save.
    if (!impl_->already_saved) save();
    // The starter's screens (the map, a town, a farm day) go while their game still stands.
    impl_->starter.reset();
    // The game lives in the store, so the store goes only after the starter. It is emptied while
    // impl_ still stands, so a call to game() from here on finds no store and answers null.
    impl_->store.reset();
    impl_.reset();
}

App* GameSession::app() const { return impl_->app; }

Game* GameSession::game() const { return impl_->store ? impl_->store->game() : nullptr; }

const boost::shared_ptr<User>& GameSession::user() const { return impl_->user; }

bool GameSession::has_user() const { return impl_->user != nullptr; }

Users& GameSession::users() { return impl_->users; }

SavedGames* GameSession::saved_games() const { return impl_->store.get(); }

GameStarter* GameSession::starter() const { return impl_->starter.get(); }

boost::shared_ptr<void>& GameSession::mini_game_state() { return impl_->mini_game_state; }

bool GameSession::end_game_pending() const { return impl_->end_game_pending; }

void GameSession::set_end_game_pending(bool pending) { impl_->end_game_pending = pending; }

void GameSession::save_user() {
    if (has_user()) users().save_user(user());
}

quill::kestrel::ScreenSystem* GameSession::screen_system() const { return app() ? app()->screen_system() : nullptr; }

std::string GameSession::player_place() const { return top_screen_name(this); }

bool GameSession::place_settled() const {
    const quill::kestrel::ScreenSystem* screens = screen_system();
    // Without a screen system the place never counts as settled.
    return screens && screens->no_pending_changes();
}

void GameSession::leave_town() {
    if (quill::kestrel::ScreenSystem* screens = screen_system()) screens->pop_screen();
}

bool GameSession::global_shop_point(quill::math::Point2<int>& point) const {
    const quill::kestrel::ScreenSystem* screens = screen_system();
    // A missing screen system and a top screen that is not the map both end as a null `map`.
    // `point` is then left as the caller passed it.
    const auto* map = dynamic_cast<const GlobalMapScreen*>(screens ? screens->top_screen() : nullptr);
    if (!map) return false;
    point = map->global_shop_point();
    return true;
}

void GameSession::show_over_place(quill::kestrel::Control& control) {
    const quill::kestrel::ScreenSystem* screens = screen_system();
    if (auto* screen = dynamic_cast<quill::kestrel::BasicScreen*>(screens ? screens->top_screen() : nullptr))
        screen->control().add_child(&control);
}

CursorManager* GameSession::cursor_manager() const { return app() ? &app()->cursor_manager() : nullptr; }

quill::kestrel::MusicPlayer* GameSession::music_player() const { return app() ? &app()->music_player() : nullptr; }

bool GameSession::app_dimensions(quill::math::Dimensions2<int>& size) const {
    if (!app()) return false;
    size = quill::math::Dimensions2<int>(app()->GetAppWidth(), app()->GetAppHeight());
    return true;
}

void GameSession::close_window() {
    App* application = app();
    if (!application || !application->window.mainWindow) return;
    platform::window::Window& window = *application->window.mainWindow;
    // As the system's close of the window: through the window's procedure, at once.
    if (const platform::window::WindowProcedure& procedure = window.procedure())
        procedure(window, platform::window::WM_CLOSE, 0, 0);
}

Brio::ImageHost* GameSession::image_host() const { return app(); }

quill::math::Dimensions2<int> GameSession::app_size() const {
    // The default stays when there is no application, because app_dimensions() then leaves `size`
    // alone. It is the same size game_main gives the screen.
    quill::math::Dimensions2<int> size(1024, 768);
    app_dimensions(size);
    return size;
}

float GameSession::step_seconds() const { return app() ? app()->step_seconds() : 0.0f; }

bool GameSession::pause_requested() const { return app() && app()->pause_requested(); }

void GameSession::set_pause_requested(bool requested) {
    if (app()) app()->set_pause_requested(requested);
}

std::int32_t GameSession::add_shutdown_callback(std::function<void()> callback) {
    // Without an application the answer is -1, which cannot be mistaken for a real id because
    // those count from 0.
    return app() ? app()->add_shutdown_callback(std::move(callback)) : -1;
}

void GameSession::remove_shutdown_callback(std::int32_t id) {
    if (app()) app()->remove_shutdown_callback(id);
}

bool GameSession::save_settings() { return app() && app()->save_user_configuration_now(); }

bool GameSession::already_saved() const { return impl_->already_saved; }

void GameSession::set_already_saved(bool saved) { impl_->already_saved = saved; }

std::int32_t GameSession::pending_adventure_slot() const { return impl_->pending_adventure_slot; }

void GameSession::set_pending_adventure_slot(std::int32_t slot) { impl_->pending_adventure_slot = slot; }

std::int32_t GameSession::pending_championship_slot() const { return impl_->pending_championship_slot; }

void GameSession::set_pending_championship_slot(std::int32_t slot) { impl_->pending_championship_slot = slot; }

const std::string& GameSession::pending_championship() const { return impl_->pending_championship; }

void GameSession::set_pending_championship(const std::string& name) { impl_->pending_championship = name; }

void GameSession::set_user(const boost::shared_ptr<User>& user) {
    impl_->user = user;
    if (user) {
        // The copy from the legacy place is made only where no file is yet.
        migrated_profile_path(user->folder() + "/" + kAdventureMode + ".game");
        // Every profile gets a store of its own, opened on its folder after the legacy file has
        // been copied there. Assigning it destroys the previous profile's store.
        impl_->store = std::make_unique<SavedGames>(profiles_folder() + "/" + user->folder(), this, GameMaker());
    } else {
        impl_->store.reset();
    }
    // The base class is told last, so anything it sets off already finds the new user and the
    // matching store through this session.
    MosaicHunt3GameSession::set_user(user);
}

void GameSession::new_or_continue(const std::string& mode) {
    if (!impl_->store) return;
    // With no autosave there is nothing to continue, so the new game starts without a question.
    if (!impl_->store->autosave_exists(mode)) {
        impl_->start_game(mode, true);
        return;
    }
    // The handler keeps a plain pointer to the state. It is handed to the choice screen, which
    // that same state holds.
    Impl* impl = impl_.get();
    impl_->ask(mode, std::string(),
               [impl, mode](NewOrContinueGameScreen::Result result) { impl->on_choice(mode, result); });
}

void GameSession::new_or_continue_championship(const std::string& mode, const std::string& championship) {
    if (!impl_->store || !impl_->user) return;
    const std::string completed = championship + "_completed";
    // A finished championship starts afresh even though its autosave still exists. For one named
    // "spring" the flag is "spring_completed"; it is cleared before the new game, so the next
    // visit offers to continue.
    if (!impl_->store->championship_autosave_exists(mode, championship) || impl_->user->has_flag(completed)) {
        impl_->user->reset_flag(completed);
        impl_->start_championship(mode, championship, true);
        return;
    }
    Impl* impl = impl_.get();
    impl_->ask(mode, championship, [impl, mode, championship](NewOrContinueGameScreen::Result result) {
        impl->on_championship_choice(mode, championship, result);
    });
}

void GameSession::load_adventure(std::int32_t slot) {
    // Negative numbers are ignored, so the -1 of an empty pending slot may be passed here and does
    // nothing.
    if (!impl_->store || slot < 0) return;
    Impl* impl = impl_.get();
    impl->load_behind_screen([impl, slot] {
        // The number 0 reads the autosave and a higher one the slot below it: 3 loads the store's
        // slot 2.
        const bool loaded =
            slot == 0 ? impl->store->load_autosave(kAdventureMode) : impl->store->load_slot(kAdventureMode, slot - 1);
        // A file that fails leaves the game being played as it was.
        if (!loaded) {
            impl->tell_damaged(kAdventureMode, std::string());
            return;
        }
        // The old starter goes only after the load succeeded, and before the new one is made, so
        // two starters never exist side by side.
        impl->starter.reset();
        impl->start_held_game(kAdventureMode, false);
    });
}

void GameSession::load_championship(std::int32_t slot, const std::string& championship) {
    if (!impl_->store || slot < 0) return;
    Impl* impl = impl_.get();
    impl->load_behind_screen([impl, slot, championship] {
        // Numbered as for the adventure: 0 is this championship's autosave and 1 its slot 0. The
        // order below is the same too, with the starter dropped only after a successful load.
        const bool loaded = slot == 0 ? impl->store->load_championship_autosave(kChampingMode, championship)
                                      : impl->store->load_championship_slot(kChampingMode, championship, slot - 1);
        if (!loaded) {
            impl->tell_damaged(kChampingMode, championship);
            return;
        }
        impl->starter.reset();
        impl->start_held_game(kChampingMode, false);
    });
}

void GameSession::save() {
    if (!impl_->user) return;
    // The profile is written before the game, and also when no store is there to take an autosave.
    impl_->users.save_user(impl_->user);
    // The log has the failure; the player is told at the next step (not at the program's end).
    if (impl_->store && !impl_->store->autosave() && !impl_->store->failed_path().empty())
        impl_->unsaved_file = impl_->store->failed_path();
}

void GameSession::end_game() {
    if (!impl_->already_saved) save();
    // The base class has its own link to the game. It is detached while the game still exists,
    // before the store drops it.
    if (MosaicHunt3GameSession::game()) detach_game();
    if (impl_->store) impl_->store->drop_game();
}

void GameSession::return_to_main_menu() {
    FarmScreenSystem* system = impl_->app ? impl_->app->screen_system() : nullptr;
    // When the main menu is already on top, the screens are left as they are and no second menu is
    // made.
    if (!system || system->top_screen_name() == MainMenuScreen::kName) return;
    system->pop_all_screens();
    system->push_owned_screen(std::make_unique<MainMenuScreen>(*this));
}

void GameSession::show_saved_message() {
    FarmScreenSystem* system = impl_->app ? impl_->app->screen_system() : nullptr;
    if (!system) return;
    impl_->saved_message =
        std::make_unique<MessageScreen>(this, MessageScreen::ok, "root/save_slot/@successfully_saved", nullptr);
    // The pointer stays valid because saved_message holds the screen until the next save message
    // replaces it or the session ends.
    system->push_modal_screen(impl_->saved_message.get());
}

void GameSession::on_user_changed() {
    // Kept only when the profile has no "tutorial" object yet (a loaded one keeps its count).
    if (impl_->user)
        impl_->user->add_profile_object(
            boost::shared_ptr<quill::kestrel_game::logic::BaseProfileObject>(new HiddenMiniGameTutorialHintObject()));
}

void GameSession::on_update(float seconds) {
    MosaicHunt3GameSession::on_update(seconds);
    // The game is looked up afresh at each step, after the base class has run, so none is updated
    // when the store holds none.
    if (Game* running = game()) running->update(seconds);
    // This comes last so that a save that failed earlier in the same step can be told right away,
    // provided no screen change is waiting.
    impl_->tell_unsaved();
}

}  // namespace sun_vale

// The adventure's game session: its services and the player's saved games.
#include "adventure/core/wander_trail_game_session.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <exception>

#include "adventure/core/adventure_files.h"
#include "adventure/objects/tutorial_profile_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/user.h"
#include "game_base/logic/users.h"
#include "platform/window/message_box.h"
#include "quill/file.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

std::string save_failure_text(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
    }
    return "unknown error";
}

}  // namespace

WanderTrailGameSession::WanderTrailGameSession()
    : users_(std::make_unique<kestrel_game::logic::Users>(profiles_folder())) {
    high_scores_.load();
    namespace names = kestrel_game::logic::action_names;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&action_dispatcher());
    connections_->connect(names::save_game, [this](const kestrel_game::logic::BaseAction&) { save_requested_ = true; });
    connections_->connect(names::load_game, [this](const kestrel_game::logic::BaseAction&) { load_requested_ = true; });
}

WanderTrailGameSession::~WanderTrailGameSession() {
    // A player taken off the list meanwhile keeps no folder.
    if (user() && users_->has_user(user()->name())) users_->save_user(user());
    connections_.reset();
}

void WanderTrailGameSession::on_user_changed() {
    if (user()) user()->add_profile_object(boost::make_shared<TutorialProfileObject>());
}

void WanderTrailGameSession::on_update(float seconds) {
    music_player_.on_update(seconds);
    if (save_requested_) {
        save_requested_ = false;
        save_game(game(), user());
    }
    if (load_requested_) {
        load_requested_ = false;
        if (boost::shared_ptr<kestrel_game::logic::BaseGame> loaded = load_game(user())) set_game(loaded, true);
    }
}

std::string WanderTrailGameSession::saved_game_path(const kestrel_game::logic::User& player, std::int32_t number) {
    return game_save_path(player.folder(), number);
}

bool WanderTrailGameSession::save_game(const boost::shared_ptr<kestrel_game::logic::BaseGame>& game,
                                       const boost::shared_ptr<kestrel_game::logic::User>& player) {
    ProfileScope profile("save_game");
    if (!game || !player) return false;
    const std::lock_guard<std::mutex> guard(saves_lock_);
    std::string failure;
    try {
        const std::string main = saved_game_path(*player, 0);
        quill::create_path_folders(main.c_str());
        // An older build wrote its save there first; nothing reads it.
        const std::string old_temporary = main + ".tmp";
        if (quill::file_exists(old_temporary.c_str())) quill::delete_file(old_temporary.c_str());
        // The new game, and the copy of game.sav that becomes backup 1, are on the disk before
        // any backup moves: a full disk then costs no earlier save. game.sav itself is only ever
        // replaced in one step, so a save exists at every moment.
        io::OFStream out(main.c_str());
        io::write_item(out, game);
        const bool replaces = quill::file_exists(main.c_str());
        if (replaces) out.keep_backup_as(saved_game_path(*player, 1));
        if (!out.write_out()) throw std::runtime_error("the saved game could not be written");
        if (replaces) rotate_backups(*player);
        out.close();
        if (!out.good()) throw std::runtime_error("the new saved game could not take its place");
        return true;
    } catch (...) {
        failure = save_failure_text(std::current_exception());
    }
    log_error().open() << "save_game: the game of profile '" << player->folder() << "' was not saved: " << failure;
    if (!save_failure_told_) {
        save_failure_told_ = true;
        report_save_failure();
    }
    return false;
}

void WanderTrailGameSession::rotate_backups(const kestrel_game::logic::User& player) {
    std::int32_t highest = 0;
    for (std::int32_t n = kBackupCount; n >= 1 && highest == 0; --n)
        if (quill::file_exists(saved_game_path(player, n).c_str())) highest = n;
    if (highest == kBackupCount) {
        quill::delete_file(saved_game_path(player, kBackupCount).c_str());
        highest = kBackupCount - 1;
    }
    // A gap in the numbers makes some moves fail: they are skipped, as the missing file has
    // nothing to move.
    for (std::int32_t k = highest; k >= 1; --k)
        quill::move_file(saved_game_path(player, k).c_str(), saved_game_path(player, k + 1).c_str());
}

void WanderTrailGameSession::report_save_failure() {
    platform::window::message_box(nullptr, "The game could not be saved. Your previous saved game is kept.", "Error",
                                  platform::window::box_style::Ok | platform::window::box_style::IconError);
}

boost::shared_ptr<kestrel_game::logic::BaseGame> WanderTrailGameSession::load_game(
    const boost::shared_ptr<kestrel_game::logic::User>& player) {
    ProfileScope profile("load_game");
    if (!player) return nullptr;
    const std::lock_guard<std::mutex> guard(saves_lock_);
    for (std::int32_t n = 0; n <= kBackupCount; ++n) {
        boost::shared_ptr<kestrel_game::logic::BaseGame> game;
        try {
            const std::string path = saved_game_path(*player, n);
            if (!quill::file_exists(path.c_str())) continue;
            io::IFStream in(path.c_str());
            io::read_item(in, game);
            if (!in.good()) game.reset();
        } catch (const std::exception& failure) {
            log_warning().open() << "load_game: saved game " << n << " of profile '" << player->folder()
                                 << "' cannot be read: " << failure.what();
            game.reset();
        } catch (...) {
            game.reset();
        }
        if (game) return game;
    }
    return nullptr;
}

void WanderTrailGameSession::delete_saved_game(const boost::shared_ptr<kestrel_game::logic::User>& player) {
    if (!player) return;
    const std::lock_guard<std::mutex> guard(saves_lock_);
    try {
        for (std::int32_t n = 0; n <= kBackupCount; ++n) {
            const std::string path = saved_game_path(*player, n);
            if (quill::file_exists(path.c_str())) quill::delete_file(path.c_str());
        }
    } catch (const std::exception& failure) {
        log_error().open() << "delete_saved_game: " << failure.what();
    }
}

}  // namespace quill::wander_trail

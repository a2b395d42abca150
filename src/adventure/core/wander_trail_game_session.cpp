// The adventure's game session: its services and the player's saved games.
#include "adventure/core/wander_trail_game_session.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <exception>
#include <stdexcept>

#include "adventure/core/adventure_files.h"
#include "adventure/objects/tutorial_profile_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/user.h"
#include "game_base/logic/users.h"
#include "platform/os/error.h"
#include "platform/os/rotating_save.h"
#include "platform/window/message_box.h"
#include "quill/file.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// Runs the services of a session and moves the player's game to and from disk. Save and load
// messages only raise flags, which on_update acts on later, the save before the load. Saving,
// loading and deleting all take the same lock and address the same numbered files through
// RotatingSave, so an interrupted save is finished or discarded before old files are read or
// removed. Failures inside a save become exceptions, which save_game turns into a log line and,
// where the game was lost, a message to the player.
[[noreturn]] void throw_system_failure(const std::string& what) {
    throw std::runtime_error(what + " (" + platform::os::error_text(platform::os::last_error()) + ")");
}

// "the step "move game1.sav" failed; ", or nothing when no step is to blame.
std::string failed_step_text(const platform::os::RotatingSave& rotation) {
    return rotation.failed_step().empty() ? std::string() : "the step \"" + rotation.failed_step() + "\" failed; ";
}

// Rethrows the stored exception to get at its text. A null pointer, or an exception not derived
// from std::exception, gives "unknown error".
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
    // The handlers only raise a flag, so the file work is not done in the middle of a dispatch,
    // while other handlers may still be running.
    connections_->connect(names::save_game, [this](const kestrel_game::logic::BaseAction&) { save_requested_ = true; });
    connections_->connect(names::load_game, [this](const kestrel_game::logic::BaseAction&) { load_requested_ = true; });
}

WanderTrailGameSession::~WanderTrailGameSession() {
    // A player taken off the list meanwhile keeps no folder.
    if (user() && users_->has_user(user()->name())) users_->save_user(user());
    // The handlers hold this session's pointer, so they are disconnected before its members go
    // away.
    connections_.reset();
}

void WanderTrailGameSession::on_user_changed() {
    if (user()) user()->add_profile_object(boost::make_shared<TutorialProfileObject>());
}

void WanderTrailGameSession::on_update(float seconds) {
    music_player_.on_update(seconds);
    // Each flag is cleared before its work, so a request raised during that work is kept for the
    // next update. When both are raised, the load can read the game that was just saved.
    if (save_requested_) {
        save_requested_ = false;
        save_game(game(), user());
    }
    if (load_requested_) {
        load_requested_ = false;
        // When nothing can be loaded, the current game stays in place.
        if (boost::shared_ptr<kestrel_game::logic::BaseGame> loaded = load_game(user())) set_game(loaded, true);
    }
}

std::string WanderTrailGameSession::saved_game_path(const kestrel_game::logic::User& player, std::int32_t number) {
    return game_save_path(player.folder(), number);
}

std::vector<std::string> WanderTrailGameSession::backup_paths(const kestrel_game::logic::User& player) {
    std::vector<std::string> paths;
    for (std::int32_t n = 1; n <= kBackupCount; ++n) paths.push_back(saved_game_path(player, n));
    return paths;
}

// Returns true only when the whole rotation is done. A false result can still mean that the new
// game is on disk, which is what the local "saved" tells apart for the log and the message.
bool WanderTrailGameSession::save_game(const boost::shared_ptr<kestrel_game::logic::BaseGame>& game,
                                       const boost::shared_ptr<kestrel_game::logic::User>& player) {
    ProfileScope profile("save_game");
    if (!game || !player) return false;
    const std::lock_guard<std::mutex> guard(saves_lock_);
    std::string failure;
    bool saved = false;
    try {
        const std::string main = saved_game_path(*player, 0);
        quill::create_path_folders(main.c_str());
        // An older build wrote its save there first; nothing reads it.
        const std::string old_temporary = main + ".tmp";
        if (quill::file_exists(old_temporary.c_str())) quill::delete_file(old_temporary.c_str());
        // The new game and the set of files it leaves are made beside the old set and committed
        // in one step before anything in place moves (RotatingSave gives the order).
        platform::os::RotatingSave rotation(main, backup_paths(*player));
        rotation.set_step_check(save_step_check_);
        // Must succeed before new_file_path is written; the step check is set earlier so that it
        // covers this step too.
        if (!rotation.begin()) throw_system_failure(failed_step_text(rotation) + "the save could not begin");
        {
            io::OFStream out(rotation.new_file_path().c_str());
            io::write_item(out, game);
            // The stream is closed before its state is tested, so an error while the last buffered
            // bytes are written also counts. The block ends the stream's life before commit moves
            // the file.
            out.close();
            if (!out.good()) throw std::runtime_error("the saved game could not be written");
        }
        if (rotation.commit()) return true;
        // Commit failed, but the new game may still be kept. Three outcomes follow: it did not
        // take its place, it waits for the next save or load, or only the backups are unfinished.
        // Just the first leaves "saved" false and can reach the player.
        saved = rotation.new_file_in_place();
        const char* outcome =
            !saved ? "the new saved game could not take its place"
            : rotation.new_file_waiting()
                ? "the new saved game waits beside the old one for the next save or load to put it in place"
                : "the backups could not all move up; the next save or load finishes them";
        throw_system_failure(failed_step_text(rotation) + outcome);
    } catch (...) {
        failure = save_failure_text(std::current_exception());
    }
    log_error().open() << "save_game: the game of profile '" << player->folder()
                       << (saved ? "' was saved, but not whole: " : "' was not saved: ") << failure;
    // The player hears of it only when the game is not saved.
    if (!saved && !save_failure_told_) {
        // Set before the report, so repeated failures in one session show a single message while
        // each is still logged.
        save_failure_told_ = true;
        report_save_failure(saved_game_path(*player, 0));
    }
    return false;
}

// Called by save_game with saves_lock_ held. The mutex is not recursive, so an override must not
// call save_game, load_game or delete_saved_game on this session.
void WanderTrailGameSession::report_save_failure(const std::string& path) {
    platform::window::message_box(nullptr,
                                  "The game could not be saved to " + path + ". Your previous saved game is kept.",
                                  "Error", platform::window::box_style::Ok | platform::window::box_style::IconError);
}

boost::shared_ptr<kestrel_game::logic::BaseGame> WanderTrailGameSession::load_game(
    const boost::shared_ptr<kestrel_game::logic::User>& player) {
    ProfileScope profile("load_game");
    if (!player) return nullptr;
    const std::lock_guard<std::mutex> guard(saves_lock_);
    platform::os::RotatingSave interrupted(saved_game_path(*player, 0), backup_paths(*player));
    // Finishing comes before the search, since the newest game may still be waiting to be put in
    // place. A failure here is only logged, and the files that are there are tried as they stand.
    if (!interrupted.finish_interrupted())
        log_warning().open() << "load_game: an interrupted save of profile '" << player->folder()
                             << "' could not be finished: " << platform::os::error_text(platform::os::last_error());
    // Goes from 0 to 10, newest first. If "game.sav" is damaged and "game1.sav" is missing,
    // "game2.sav" is tried next and returned when it reads.
    for (std::int32_t n = 0; n <= kBackupCount; ++n) {
        boost::shared_ptr<kestrel_game::logic::BaseGame> game;
        try {
            const std::string path = saved_game_path(*player, n);
            if (!quill::file_exists(path.c_str())) continue;
            io::IFStream in(path.c_str());
            io::read_item(in, game);
            // A game read from a stream that ended in error may be incomplete, so it is dropped
            // and the next backup gets its turn.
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
        // What an interrupted save left would otherwise bring the game back at the next load.
        platform::os::RotatingSave(saved_game_path(*player, 0), backup_paths(*player)).discard_interrupted();
        // Number 0 and all ten backups must go, because load_game would fall back to whichever
        // remained. Numbers without a file are skipped.
        for (std::int32_t n = 0; n <= kBackupCount; ++n) {
            const std::string path = saved_game_path(*player, n);
            if (quill::file_exists(path.c_str())) quill::delete_file(path.c_str());
        }
    } catch (const std::exception& failure) {
        log_error().open() << "delete_saved_game: " << failure.what();
    }
}

}  // namespace quill::wander_trail

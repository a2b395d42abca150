// The adventure session's saved games: the numbered backups and the fall-back to them.
#include "adventure/core/wander_trail_game_session.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "adventure_game_fixture.h"
#include "kestrel/log_capture.h"
#include "platform/os/debug_output.h"
#include "platform/os/rotating_save.h"
#include "platform/os/safe_save.h"
#include "quill/file.h"
#include "support/scratch_folder.h"

namespace {

using adventure_test::AdventureGameWorld;

// A game whose record cannot be written (as on a full disk).
class UnwritableGame : public quill::wander_trail::WanderTrailGame {
public:
    quill::io::OStream& save(quill::io::OStream&) const override { throw std::runtime_error("no room left"); }
};

// What happened to the entries of a folder, as "moved_from game.sav", read after the fact.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
    }
    ~FolderWatch() { close(fd_); }
    std::vector<std::string> events() const {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const char* kind = event->mask & IN_MOVED_FROM ? "moved_from"
                                   : event->mask & IN_MOVED_TO ? "moved_to"
                                                               : "deleted";
                seen.push_back(std::string(kind) + " " + (event->len ? event->name : ""));
                at += sizeof(inotify_event) + event->len;
            }
        return seen;
    }

private:
    int fd_;
};

class SessionSaves : public ::testing::Test {
protected:
    bool exists(int number) const { return quill::file_exists(world_.game_file(number).c_str()); }
    std::string bytes(int number) const { return sunvale_test::file_bytes(world_.game_file(number)); }
    // Files game.sav, game1.sav ... game10.sav that exist.
    int file_count() const {
        int count = 0;
        for (int n = 0; n <= 10; ++n) count += exists(n);
        return count;
    }
    void save() { ASSERT_TRUE(world_.session->save_game(world_.game, world_.player)); }
    void put_file(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        sunvale_test::write_bytes(path, text);
    }

    AdventureGameWorld world_;
};

TEST_F(SessionSaves, TheFirstSaveMakesGameSavOnlyTheSecondAddsBackupOne) {
    save();
    EXPECT_TRUE(exists(0));
    EXPECT_EQ(file_count(), 1);
    const std::string first = bytes(0);
    world_.game->add_global_mark("more");
    save();
    EXPECT_EQ(file_count(), 2);
    EXPECT_EQ(bytes(1), first) << "the previous save is backup 1";
    EXPECT_NE(bytes(0), first);
    EXPECT_FALSE(quill::file_exists((world_.game_file(0) + ".tmp").c_str()));
}

TEST_F(SessionSaves, TenBackupsShiftTheOldestOutAndNeverMoreThanElevenFiles) {
    for (int n = 0; n <= 10; ++n) put_file(world_.game_file(n), "file " + std::to_string(n));
    save();
    EXPECT_EQ(file_count(), 11);
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(bytes(n), "file " + std::to_string(n - 1)) << n;
    EXPECT_EQ(bytes(1), "file 0");
}

TEST_F(SessionSaves, AGapInTheBackupsStillEndsWithGameSavAsBackupOne) {
    put_file(world_.game_file(0), "file 0");
    put_file(world_.game_file(3), "file 3");
    save();
    EXPECT_EQ(bytes(4), "file 3");
    EXPECT_EQ(bytes(1), "file 0");
    EXPECT_FALSE(exists(2));
    EXPECT_FALSE(exists(3));
}

TEST_F(SessionSaves, ACorruptGameSavLoadsBackupOne) {
    world_.game->add_global_mark("from_backup");
    save();
    world_.game->remove_global_mark("from_backup");
    save();
    put_file(world_.game_file(0), "not a saved game");
    const auto loaded =
        boost::dynamic_pointer_cast<quill::wander_trail::WanderTrailGame>(world_.session->load_game(world_.player));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->has_global_mark("from_backup"));
}

TEST_F(SessionSaves, AFailedSaveKeepsEveryFile) {
    save();
    world_.game->add_global_mark("more");
    save();
    const std::string newest = bytes(0), backup = bytes(1);
    const auto unwritable = boost::make_shared<UnwritableGame>();
    // Headless, the player's box goes to the debugger output.
    std::string told;
    const platform::os::DebugSink previous =
        platform::os::set_debug_sink([&](const std::string& text) { told += text; });
    EXPECT_FALSE(world_.session->save_game(unwritable, world_.player));
    EXPECT_FALSE(world_.session->save_game(unwritable, world_.player));
    platform::os::set_debug_sink(previous);
    EXPECT_EQ(told, "[message box] Error: The game could not be saved to " + world_.game_file(0) +
                        ". Your previous saved game is kept.\n")
        << "once, naming the file";
    EXPECT_EQ(bytes(0), newest);
    EXPECT_EQ(bytes(1), backup);
    EXPECT_EQ(file_count(), 2) << "nothing moved";
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(world_.game_file(0)).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";
}

// A save never leaves the player without "game.sav", not even for a moment: it is replaced in
// one step, never moved aside or deleted first, and its previous content becomes backup 1.
TEST_F(SessionSaves, GameSavIsReplacedInOneStepNeverMovedAside) {
    save();
    world_.game->add_global_mark("more");
    save();
    const std::string previous = bytes(0), older = bytes(1);
    world_.game->add_global_mark("most");
    const FolderWatch watch(std::filesystem::path(world_.game_file(0)).parent_path().string());
    save();
    for (const std::string& event : watch.events())
        EXPECT_TRUE(event != "moved_from game.sav" && event != "deleted game.sav") << event;
    EXPECT_EQ(bytes(1), previous);
    EXPECT_EQ(bytes(2), older);
    EXPECT_EQ(file_count(), 3);
}

// A file-size limit stands in for a full disk: the save runs in a child process under it, which
// exits 0 when the save reported its failure. Whatever part of the new game does not fit, the
// eleven files stay as they were and no temporary is left; a save with room then rotates them.
TEST_F(SessionSaves, AFullDiskLeavesAllElevenFilesAsTheyWere) {
    save();
    const std::size_t new_size = bytes(0).size();
    struct Case {
        const char* why;
        rlim_t limit;
        std::string saved_game;
    };
    const Case cases[] = {
        {"no byte fits", 0, "file 0"},
        {"the new game does not fit", new_size / 2, std::string(new_size + 4096, 's')},
    };
    const std::string folder = std::filesystem::path(world_.game_file(0)).parent_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(folder);
        put_file(world_.game_file(0), c.saved_game);
        for (int n = 1; n <= 10; ++n) put_file(world_.game_file(n), "file " + std::to_string(n));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size_limit{c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &size_limit);
            _exit(world_.session->save_game(world_.game, world_.player) ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was reported";
        EXPECT_EQ(bytes(0), c.saved_game);
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(bytes(n), "file " + std::to_string(n)) << n;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 11)
            << "no temporary left behind";
    }
    save();
    EXPECT_EQ(bytes(0).size(), new_size);
    EXPECT_EQ(bytes(1), cases[1].saved_game);
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(bytes(n), "file " + std::to_string(n - 1)) << n;
}

// A backup that cannot move up (a folder in its place) fails the save before anything moves.
TEST_F(SessionSaves, ABackupThatCannotMoveFailsTheSaveAndMovesNothing) {
    for (int n = 0; n <= 10; ++n) put_file(world_.game_file(n), "file " + std::to_string(n));
    std::filesystem::remove(world_.game_file(5));
    put_file(world_.game_file(5) + "/inside", "in the way");
    EXPECT_FALSE(world_.session->save_game(world_.game, world_.player));
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(n == 5 ? "file 5" : bytes(n), "file " + std::to_string(n)) << n;
    const std::string folder = std::filesystem::path(world_.game_file(0)).parent_path().string();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 11)
        << "nothing left behind";
}

// A session that counts what it tells the player of failed saves in place of a message box.
class TellingSession : public quill::wander_trail::WanderTrailGameSession {
public:
    int told = 0;

protected:
    void report_save_failure(const std::string&) override { ++told; }
};

// A save that fails at a step after its commit may still count as made: the commit stands where
// it could not be undone, or the new game is in place and only backups wait. The player is then
// not told that the game was not saved; the log names the failed step and what stands, and the
// next load reads the new game.
TEST_F(SessionSaves, ASaveMadeButNotWholeIsNotToldAsLostAndTheLogSaysWhatStands) {
    save();
    const struct Case {
        std::set<std::string> refused;
        bool saved;
        const char* logged;
    } cases[] = {
        {{"sync commit"},
         false,
         "was not saved: the step \"sync commit\" failed; the new saved game could not take its place"},
        {{"sync commit", "undo"},
         true,
         "was saved, but not whole: the step \"sync commit\" failed; the new saved game waits beside the old one"},
        {{"move game.sav", "undo"},
         true,
         "was saved, but not whole: the step \"move game.sav\" failed; the new saved game waits beside the old one"},
        {{"move game1.sav"},
         true,
         "was saved, but not whole: the step \"move game1.sav\" failed; the backups could not all move up"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const std::string mark = "case_" + std::to_string(n++);
        world_.game->add_global_mark(mark);
        TellingSession session;
        session.set_save_step_check([&](const std::string& step) { return c.refused.count(step) == 0; });
        const kestrel_test::LogCapture log(world_);
        EXPECT_FALSE(session.save_game(world_.game, world_.player)) << "not whole either way";
        EXPECT_EQ(session.told, c.saved ? 0 : 1);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        const auto loaded =
            boost::dynamic_pointer_cast<quill::wander_trail::WanderTrailGame>(world_.session->load_game(world_.player));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->has_global_mark(mark), c.saved);
    }
}

// A save cut short after its commit (here: backup 1 could not move) is finished by the next
// load, which then reads the newest game. The end of the game drops what is left of one, so the
// game does not come back.
TEST_F(SessionSaves, TheNextLoadFinishesAnInterruptedSave) {
    const auto loaded_mark = [&](const char* mark) {
        const auto loaded =
            boost::dynamic_pointer_cast<quill::wander_trail::WanderTrailGame>(world_.session->load_game(world_.player));
        return loaded && loaded->has_global_mark(mark);
    };
    world_.game->add_global_mark("one");
    save();
    world_.game->add_global_mark("two");
    save();
    const std::string one = bytes(1), two = bytes(0);
    world_.game->add_global_mark("three");
    save();
    const std::string three = bytes(0);
    std::filesystem::remove(world_.game_file(2));
    put_file(world_.game_file(0), two);
    put_file(world_.game_file(1), one);
    std::vector<std::string> backups;
    for (int n = 1; n <= 10; ++n) backups.push_back(world_.game_file(n));
    const auto interrupted_save = [&](const std::string& refused_step) {
        platform::os::RotatingSave rotation(world_.game_file(0), backups);
        rotation.set_step_check([&](const std::string& step) { return step != refused_step; });
        ASSERT_TRUE(rotation.begin());
        ASSERT_TRUE(platform::os::save_file(rotation.new_file_path(), three.data(), three.size()));
        EXPECT_FALSE(rotation.commit());
    };

    interrupted_save("move game1.sav");
    EXPECT_EQ(bytes(0), three);
    EXPECT_TRUE(loaded_mark("three"));
    EXPECT_EQ(bytes(1), two);
    EXPECT_EQ(bytes(2), one);
    const std::string folder = std::filesystem::path(world_.game_file(0)).parent_path().string();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);

    interrupted_save("move game1.sav");
    world_.session->delete_saved_game(world_.player);
    EXPECT_FALSE(world_.session->load_game(world_.player));
    EXPECT_EQ(file_count(), 0);
    EXPECT_FALSE(std::filesystem::exists(world_.game_file(0) + ".saved"));
}

TEST_F(SessionSaves, RequestsRunAtTheNextUpdateSaveBeforeLoad) {
    world_.session->action_dispatcher().dispatch(
        quill::kestrel_game::logic::BaseAction(quill::kestrel_game::logic::action_names::save_game));
    world_.session->action_dispatcher().dispatch(
        quill::kestrel_game::logic::BaseAction(quill::kestrel_game::logic::action_names::save_game));
    EXPECT_FALSE(exists(0));
    world_.session->action_dispatcher().dispatch(
        quill::kestrel_game::logic::BaseAction(quill::kestrel_game::logic::action_names::load_game));
    world_.step();
    EXPECT_EQ(file_count(), 1) << "two requests, one save";
    EXPECT_NE(world_.session->game(), world_.game) << "then the load replaced the game";
    EXPECT_TRUE(world_.session->game());
}

}  // namespace

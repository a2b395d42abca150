// Saves with numbered backups: a kill or a failure at any step costs no earlier file, and what
// a kill leaves is finished or dropped by the next start.
#include "platform/os/rotating_save.h"

#include "platform/os/error.h"
#include "platform/os/safe_save.h"
#include "support/scratch_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace platform::os {
namespace {

namespace fs = std::filesystem;

// A folder's files by name (those in its folders as "folder/name"), with their content.
using Files = std::map<std::string, std::string>;

Files files_in(const std::string& root) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = sunvale_test::file_bytes(entry.path().string());
    return files;
}

std::string name_of(int number) { return number == 0 ? "game.sav" : "game" + std::to_string(number) + ".sav"; }

// "game.sav" and backups 1..10 with the numbers given, each holding "file <n>".
Files numbered(std::initializer_list<int> numbers) {
    Files files;
    for (int n : numbers) files[name_of(n)] = "file " + std::to_string(n);
    return files;
}

class RotatingSaveTest : public sunvale_test::ScratchFolderTest {
protected:
    std::vector<std::string> backups() const {
        std::vector<std::string> paths;
        for (int n = 1; n <= 10; ++n) paths.push_back(at(name_of(n)));
        return paths;
    }
    void put_files(const Files& files) const {
        fs::remove_all(root());
        fs::create_directories(root());
        for (const auto& [name, bytes] : files) put(name, bytes);
    }
    // One save of "new game"; false when it failed (at begin() or commit()).
    bool save(const RotatingSave::StepCheck& check = {}, bool* in_place = nullptr, bool links = true) const {
        RotatingSave save(at("game.sav"), backups());
        save.set_step_check(check);
        save.set_links_available(links);
        const bool done = save.begin() && save_file(save.new_file_path(), "new game", 8) && save.commit();
        if (in_place) *in_place = save.new_file_in_place();
        return done;
    }
    bool finish(const RotatingSave::StepCheck& check = {}) const {
        RotatingSave save(at("game.sav"), backups());
        save.set_step_check(check);
        return save.finish_interrupted();
    }
    // Runs `work` in a child that is killed at its step `kill_at` (counted from 1); true when it
    // was killed, false when it ended before that step.
    static bool killed_at(int kill_at, const std::function<void(const RotatingSave::StepCheck&)>& work) {
        const pid_t child = fork();
        if (child == 0) {
            int steps = 0;
            work([&](const std::string&) {
                if (++steps == kill_at) raise(SIGKILL);
                return true;
            });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

// The full set, with every earlier file's content.
const Files old_files = numbered({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

// The set the save of old_files leaves: backup k holds what k - 1 held, the oldest is gone.
Files new_set() {
    Files files{{"game.sav", "new game"}};
    for (int n = 1; n <= 10; ++n) files[name_of(n)] = "file " + std::to_string(n - 1);
    return files;
}

struct Rotation {
    const char* what;
    Files before, after;
};

const std::vector<Rotation>& rotations() {
    static const std::vector<Rotation> cases = {
        {"the whole set", old_files, new_set()},
        {"9 is missing, so 10 goes",
         numbered({0, 1, 4, 5, 6, 7, 8, 10}),
         {{"game.sav", "new game"},
          {"game1.sav", "file 0"},
          {"game2.sav", "file 1"},
          {"game5.sav", "file 4"},
          {"game6.sav", "file 5"},
          {"game7.sav", "file 6"},
          {"game8.sav", "file 7"},
          {"game9.sav", "file 8"}}},
        {"a gap: 3 moves to 4, 1 and 2 are missing, so 2 and 3 go",
         numbered({0, 3}),
         {{"game.sav", "new game"}, {"game1.sav", "file 0"}, {"game4.sav", "file 3"}}},
        {"a first save", {}, {{"game.sav", "new game"}}},
        {"no saved game: the backups stay",
         numbered({1, 2}),
         {{"game.sav", "new game"}, {"game1.sav", "file 1"}, {"game2.sav", "file 2"}}},
    };
    return cases;
}

// The two rotations that take every kind of step: links, and marks of backups that go; each also
// staged as copies, as where the file system has no hard links.
struct StagedRotation {
    const Rotation* rotation;
    bool links;
    std::string what() const { return std::string(rotation->what) + (links ? ", links" : ", copies"); }
};
const StagedRotation interrupted_rotations[] = {
    {&rotations()[0], true}, {&rotations()[1], true}, {&rotations()[0], false}, {&rotations()[1], false}};

TEST_F(RotatingSaveTest, TheBackupsMoveUpAndAGapMovesWithThem) {
    for (const Rotation& c : rotations()) {
        SCOPED_TRACE(c.what);
        put_files(c.before);
        EXPECT_TRUE(save());
        EXPECT_EQ(files_in(root()), c.after);
        EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(root()), fs::directory_iterator())), c.after.size())
            << "no folder left behind";
    }
}

// Every earlier file the new set keeps is somewhere in `left`, in place or in a folder.
void expect_nothing_lost(const Files& left, const Files& after) {
    for (const auto& [name, bytes] : after) {
        bool found = false;
        for (const auto& [where, content] : left) found = found || content == bytes;
        EXPECT_TRUE(found) << "\"" << bytes << "\" (for " << name << ") is lost";
    }
}

Files in_place_only(const Files& files) {
    Files in_place;
    for (const auto& [name, bytes] : files)
        if (name.find('/') == std::string::npos) in_place[name] = bytes;
    return in_place;
}

// Killed before each of its steps in turn, the save leaves either every earlier file in place or
// the new game in place, with every earlier file it keeps in place or in the committed folder;
// the next start (killed itself at each of its steps, then run whole) then leaves exactly the old
// set or exactly the new one. The same holds where the set is staged as copies.
TEST_F(RotatingSaveTest, AKillAtAnyStepLeavesTheOldSetOrTheNewOne) {
    const fs::path copy = root() + "-copy";
    for (const StagedRotation& staged : interrupted_rotations) {
        SCOPED_TRACE(staged.what());
        const Rotation* rotation = staged.rotation;
        const bool links = staged.links;
        int kills = 0, kept_old = 0, made_new = 0;
        for (int kill_at = 1;; ++kill_at) {
            SCOPED_TRACE("killed at step " + std::to_string(kill_at));
            put_files(rotation->before);
            if (!killed_at(kill_at, [&](const RotatingSave::StepCheck& check) { save(check, nullptr, links); })) {
                EXPECT_EQ(files_in(root()), rotation->after) << "a save not killed is whole";
                break;
            }
            ++kills;
            const Files left = files_in(root());
            if (left.at("game.sav") == "new game") expect_nothing_lost(left, rotation->after);
            else EXPECT_EQ(in_place_only(left), rotation->before) << "before the save is made, all is in place";
            for (int again_at = 1;; ++again_at) {
                fs::remove_all(copy);
                fs::copy(root(), copy, fs::copy_options::recursive);
                const bool killed = killed_at(again_at, [&](const RotatingSave::StepCheck& check) { finish(check); });
                EXPECT_TRUE(finish());
                const Files finished = files_in(root());
                EXPECT_TRUE(finished == rotation->before || finished == rotation->after)
                    << "after a kill at step " << again_at << " of the next start";
                EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(root()), fs::directory_iterator())),
                          finished.size())
                    << "no folder left behind";
                if (!killed) {
                    kept_old += finished == rotation->before;
                    made_new += finished == rotation->after;
                    break;
                }
                fs::remove_all(root());
                fs::copy(copy, root(), fs::copy_options::recursive);
            }
        }
        EXPECT_GT(kills, 10);
        EXPECT_GT(kept_old, 0);
        EXPECT_GT(made_new, 0);
    }
    fs::remove_all(copy);
}

// The phases a save's steps go through, in order, each once: the staging (the folder, its links,
// copies and marks), its sync, the commit and its sync, the moves into place, their sync, and the
// tidying (the folder's drop and the last sync). A step of no phase shows as itself.
std::vector<std::string> protocol_phases(const std::vector<std::string>& steps) {
    const auto phase = [](const std::string& step) -> std::string {
        const std::string kind = step.substr(0, step.find(' '));
        if (kind == "make" || kind == "link" || kind == "copy" || kind == "mark") return "stage";
        if (step == "commit" || step == "sync commit" || step == "sync") return step;
        if (step == "sync end" || kind == "drop") return "tidy";
        if (kind == "sync" && step.size() > 7 && step.compare(step.size() - 7, 7, ".saving") == 0) return "sync";
        if (kind == "move" || kind == "remove") return "move";
        return step;
    };
    std::vector<std::string> phases;
    for (const std::string& step : steps)
        if (phases.empty() || phases.back() != phase(step)) phases.push_back(phase(step));
    return phases;
}

// A step that fails fails the save. Before the new game is in place every file stays as it was
// (also when the commit cannot be confirmed on the disk); after it, nothing is missing and the
// next start completes the set. Only the last sync, once the whole set is in place, fails
// nothing. The same holds where the set is staged as copies.
TEST_F(RotatingSaveTest, AFailedStepFailsTheSaveAndLeavesNoGap) {
    for (const StagedRotation& staged : interrupted_rotations) {
        SCOPED_TRACE(staged.what());
        const Rotation* rotation = staged.rotation;
        const bool links = staged.links;
        std::vector<std::string> kinds;  // of the steps failed
        std::vector<std::string> whole;  // the steps of the save that failed none
        for (int fail_at = 1;; ++fail_at) {
            put_files(rotation->before);
            int steps = 0;
            std::string failed;
            bool in_place = false;
            whole.clear();
            const bool saved = save(
                [&](const std::string& step) {
                    whole.push_back(step);
                    if (++steps != fail_at) return true;
                    failed = step;
                    return false;
                },
                &in_place, links);
            if (failed.empty()) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(files_in(root()), rotation->after);
                EXPECT_GT(fail_at, 10);
                break;
            }
            kinds.push_back(failed.substr(0, failed.find(' ')));
            SCOPED_TRACE("failed at " + failed);
            if (failed == "sync end") {
                EXPECT_TRUE(saved);
                EXPECT_EQ(files_in(root()), rotation->after);
                continue;
            }
            EXPECT_FALSE(saved);
            EXPECT_EQ(last_error(), EIO);
            const Files left = files_in(root());
            if (in_place) {
                EXPECT_EQ(left.at("game.sav"), "new game");
                expect_nothing_lost(left, rotation->after);
                for (const auto& [name, bytes] : rotation->before)
                    EXPECT_TRUE(!rotation->after.count(name) || left.count(name)) << name << " is missing";
            } else {
                EXPECT_EQ(left, rotation->before);
            }
            EXPECT_TRUE(finish());
            const Files finished = files_in(root());
            EXPECT_TRUE(in_place ? finished == rotation->after
                                 : finished == rotation->before || finished == rotation->after);
        }
        const auto took = [&](const char* kind) { return std::count(kinds.begin(), kinds.end(), kind) > 0; };
        EXPECT_EQ(took("link"), links);
        EXPECT_EQ(took("copy"), !links);
        EXPECT_TRUE(took("sync") && took("commit"));
        EXPECT_EQ(protocol_phases(whole),
                  (std::vector<std::string>{"stage", "sync", "commit", "sync commit", "move", "sync", "tidy"}));
    }
}

// Where `link` fails as file systems without usable hard links make it fail, the save stages
// copies and the set comes out whole; any other error of the call fails the save, every file
// left as it was.
TEST_F(RotatingSaveTest, ALinkRefusedByTheFileSystemTakesCopiesAndAnyOtherErrorFails) {
    const Rotation& rotation = rotations()[0];
    const struct Case {
        int error;
        bool copies;
    } cases[] = {{EPERM, true},  {EXDEV, true}, {EMLINK, true},  {ENOTSUP, true},
                 {ENOSYS, true}, {EIO, false},  {ENOSPC, false}, {EACCES, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        put_files(rotation.before);
        RotatingSave save(at("game.sav"), backups());
        int links = 0;
        std::vector<std::string> copies;
        save.set_link_call([&](const char*, const char*) {
            ++links;
            errno = c.error;
            return -1;
        });
        save.set_step_check([&](const std::string& step) {
            if (step.rfind("copy ", 0) == 0) copies.push_back(step);
            return true;
        });
        const bool saved = save.begin() && save_file(save.new_file_path(), "new game", 8) && save.commit();
        EXPECT_EQ(saved, c.copies);
        EXPECT_GE(links, 1);
        if (c.copies) {
            EXPECT_FALSE(copies.empty());
            EXPECT_EQ(files_in(root()), rotation.after);
        } else {
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(last_error(), c.error);
            EXPECT_EQ(files_in(root()), rotation.before);
        }
    }
}

// A step before the new game is in place fails, and so does the undo of the commit: the commit
// stands, so the save tells that the game is kept as saved, and the next start finishes the set.
TEST_F(RotatingSaveTest, ACommitThatCannotBeUndoneCountsAsSaved) {
    const Rotation& rotation = rotations()[0];
    for (const char* failing : {"sync commit", "move game.sav"}) {
        SCOPED_TRACE(failing);
        put_files(rotation.before);
        bool in_place = false;
        EXPECT_FALSE(save([&](const std::string& step) { return step != failing && step != "undo"; }, &in_place));
        EXPECT_TRUE(in_place) << "not told the game is lost, when the next start keeps it";
        EXPECT_TRUE(finish());
        EXPECT_EQ(files_in(root()), rotation.after);
    }
}

// What a kill left is found by the names of the two folders: an unfinished one is dropped, a
// committed one finished; discarding drops both.
TEST_F(RotatingSaveTest, TheNextStartFinishesOrDropsWhatAKillLeft) {
    put_files(old_files);
    put("game.sav.saving/game.sav", "half a game");
    EXPECT_TRUE(finish());
    EXPECT_EQ(files_in(root()), old_files);
    EXPECT_FALSE(fs::exists(at("game.sav.saving")));

    EXPECT_FALSE(save([](const std::string& step) { return step != "move game5.sav"; }));
    EXPECT_TRUE(fs::exists(at("game.sav.saved")));
    RotatingSave(at("game.sav"), backups()).discard_interrupted();
    EXPECT_FALSE(fs::exists(at("game.sav.saved")));
    EXPECT_EQ(files_in(root()).at("game.sav"), "new game");
}

TEST_F(RotatingSaveTest, BackupsOutsideTheTargetsFolderAreRefused) {
    RotatingSave save(at("game.sav"), {at("other/game1.sav")});
    EXPECT_FALSE(save.begin());
    EXPECT_EQ(last_error(), EINVAL);
    EXPECT_TRUE(fs::is_empty(root()));
}

}  // namespace
}  // namespace platform::os

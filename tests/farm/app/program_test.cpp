// The program under the dummy driver, as a user starts it: from any folder, writing only into its
// XDG folders, ending with 0 when asked to stop and leaving nothing behind; without its data it
// says so and fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it from outside, by its exit code, its log
// and error output and the files it leaves. A test fills a ProgramStart, start_sun_vale forks and
// executes it, and eventually polls until the child is far enough along. Readiness is read mainly
// through catches: a SIGTERM sent before the program has its handler would kill it by the default
// action instead of ending it in order. exit_code_of then collects the child, which can be done
// only once for a pid.
const std::string& sun_vale_program() {
    static const std::string path = std::string(SUNVALE_BINARY_DIR) + "/bin/sun_vale";
    return path;
}

// Whether the process has its own handler for `signal` yet (the "SigCgt" mask of /proc).
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM is 15, so a mask of 4000 shifted
        // right by 14 gives 1.
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    // Also the answer when the status file cannot be opened, so a poll simply asks again.
    return false;
}

// Polls a state no clock of ours controls, for at most `seconds`.
template <class Condition>
bool eventually(Condition condition, int seconds) {
    // 60 seconds are 6000 tries, 10 ms apart.
    for (int i = 0; i < seconds * 100; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A last look, for a condition that came true during the final sleep.
    return condition();
}

// How the program is started: its arguments, its environment's changes (no value unsets), its
// working folder and a file for its error output.
struct ProgramStart {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    // Removed after `environment` is applied, so a name in both ends up unset.
    std::vector<std::string> unset;
    // Empty keeps the test's own working folder.
    std::string folder;
    std::string errors;
};

// A fresh home's environment: every XDG folder inside it.
std::vector<std::pair<std::string, std::string>> home_environment(const std::string& home) {
    return {{"HOME", home},
            {"XDG_CONFIG_HOME", home + "/config"},
            {"XDG_DATA_HOME", home + "/data"},
            {"XDG_STATE_HOME", home + "/state"},
            {"XDG_CACHE_HOME", home + "/cache"}};
}

// Returns the child's pid at once, without waiting for the program to come up; the caller has to
// stop and collect it. The environment and folder are changed after the fork, so the test process
// keeps its own.
pid_t start_sun_vale(const ProgramStart& start) {
    std::vector<std::string> argv_strings{sun_vale_program()};
    argv_strings.insert(argv_strings.end(), start.arguments.begin(), start.arguments.end());
    pid_t pid = fork();
    // Everything below runs in the child and must end in execv or _exit, or a second copy of the
    // test run would carry on from here.
    if (pid != 0) return pid;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Applied after the dummy drivers, so a start can replace those too.
    for (const auto& [name, value] : start.environment) setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : start.unset) unsetenv(name.c_str());
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    if (!start.folder.empty() && chdir(start.folder.c_str()) != 0) _exit(126);
    if (!start.errors.empty()) {
        // Opened after the chdir, so a relative path would be taken from the start's folder.
        const int fd = open(start.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) dup2(fd, 2);
    }
    // The pointers lead into argv_strings, which must not change from here to execv.
    std::vector<char*> argv;
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv failed; 127 keeps that apart from a normal end with 0.
    _exit(127);
}

// Waits for the end; -1 unless the program exited by itself within the time.
int exit_code_of(pid_t pid, int seconds) {
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs and its pid once it has ended, which also
    // reaps it.
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds)) {
        kill(pid, SIGKILL);
        // Waits without a limit, since SIGKILL cannot be caught; this leaves no zombie behind.
        waitpid(pid, &status, 0);
        return -1;
    }
    // An end by a signal has no exit code and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every path under `root`, relative to it.
std::set<std::string> paths_under(const std::string& root) {
    // Folders are listed as well as files, so an empty folder left behind shows up. With the error
    // code a missing root gives an empty set, and a folder that vanishes during the walk does not
    // throw.
    std::set<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error))
        paths.insert(fs::relative(it->path(), root).string());
    return paths;
}

TEST(Program, ClosesCleanlyWithExitCodeZeroWhenTerminated) {
    ASSERT_EQ(access(sun_vale_program().c_str(), X_OK), 0) << sun_vale_program();
    const pid_t pid = start_sun_vale({});
    // The video layer turns a termination request into closing the window.
    const bool ready = eventually([&] { return catches(pid, SIGTERM); }, 60);
    kill(pid, SIGTERM);
    // Collected before `ready` is asserted, so a failed wait does not leave the program running.
    const int code = exit_code_of(pid, 60);
    ASSERT_TRUE(ready);
    EXPECT_EQ(code, 0);
}

TEST(Program, StartedFromAnyFolderItWritesOnlyIntoItsXdgFoldersAndLeavesNoRuntimeFiles) {
    sunvale_test::ScratchFolder scratch;
    const std::string home = scratch.at("home");
    const std::string temporary = scratch.at("tmp");
    const std::string elsewhere = scratch.at("elsewhere");
    for (const std::string& folder : {home, temporary, elsewhere}) fs::create_directories(folder);
    const std::string program_folder = std::string(SUNVALE_BINARY_DIR) + "/bin";
    // Taken before the start, to tell what was there already from what the run adds.
    const std::set<std::string> program_files = paths_under(program_folder);
    const std::set<std::string> data_files = paths_under(SUNVALE_SOURCE_DATA);

    ProgramStart start;
    start.environment = home_environment(home);
    start.environment.emplace_back("TMPDIR", temporary);
    start.unset = {"XDG_RUNTIME_DIR"};  // the lock and the sockets go to a private temporary folder
    start.folder = elsewhere;
    const pid_t pid = start_sun_vale(start);
    // Running: the video layer catches termination requests, the lock is taken.
    std::string runtime;
    const bool ready = eventually(
        [&] {
            const std::set<std::string> files = paths_under(temporary);
            // The set is sorted and a folder comes before the paths inside it, so the first entry
            // is the private folder itself.
            runtime = files.empty() ? std::string() : *files.begin();
            return catches(pid, SIGTERM) && files.count(runtime + "/SunVale2Mutex.lock");
        },
        60);
    kill(pid, SIGTERM);
    ASSERT_TRUE(ready) << "no lock in a private temporary folder";
    ASSERT_EQ(exit_code_of(pid, 60), 0);

    EXPECT_EQ(runtime.rfind("sunvale-", 0), 0u) << runtime;
    EXPECT_TRUE(paths_under(temporary).empty()) << "lock, sockets and their folder removed at the end";
    EXPECT_TRUE(paths_under(elsewhere).empty()) << "nothing in the folder it was started from";
    // Settings an earlier version left beside the program may move away; nothing new comes.
    for (const std::string& path : paths_under(program_folder)) EXPECT_TRUE(program_files.count(path)) << path;
    // Compares the names only, not the contents.
    EXPECT_EQ(paths_under(SUNVALE_SOURCE_DATA), data_files) << "nothing in the data";

    const std::set<std::string> written = paths_under(home);
    for (const char* expected : {"config/sunvale/config.cfg.xml", "config/sunvale/config_user.cfg.xml",
                                 "config/sunvale/registry.dat", "state/sunvale/sun_vale.log"})
        EXPECT_TRUE(written.count(expected)) << expected;
    const std::string log = sunvale_test::file_bytes(home + "/state/sunvale/sun_vale.log");
    EXPECT_EQ(log.find("The window has no icon"), std::string::npos) << log;
    for (const std::string& path : written) {
        // Compared without a slash, because the listing holds the bare folders such as "config"
        // too.
        const bool in_xdg_folder = path.rfind("config", 0) == 0 || path.rfind("data", 0) == 0 ||
                                   path.rfind("state", 0) == 0 || path.rfind("cache", 0) == 0;
        EXPECT_TRUE(in_xdg_folder) << path;
    }
}

TEST(Program, TwoCopiesStartedAtOnceWithoutARuntimeVariableShareOneLockAndLeaveNothing) {
    sunvale_test::ScratchFolder scratch;
    const std::string home = scratch.at("home");
    const std::string temporary = scratch.at("tmp");
    for (const std::string& folder : {home, temporary}) fs::create_directories(folder);
    ProgramStart start;
    start.environment = {{"HOME", home}, {"TMPDIR", temporary}};
    start.unset = {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
    start.folder = home;
    const pid_t copies[2] = {start_sun_vale(start), start_sun_vale(start)};
    // One finds the other's lock, nudges it and ends by itself with 0; the other runs on.
    int status = 0;
    int ended = -1;
    eventually(
        [&] {
            // Stops at the first copy reaped, so `status` stays that copy's and the other is still
            // there to be collected.
            for (int i = 0; i < 2 && ended < 0; ++i)
                if (waitpid(copies[i], &status, WNOHANG) == copies[i]) ended = i;
            return ended >= 0;
        },
        60);
    // With ended at 0 the survivor is copy 1; with 1, or -1 when neither ended, it is copy 0, and
    // copy 1 is then stopped separately below.
    const pid_t survivor = copies[ended == 0 ? 1 : 0];
    const bool ready = eventually([&] { return catches(survivor, SIGTERM); }, 60);
    if (ended < 0) kill(copies[1], SIGTERM);
    kill(survivor, SIGTERM);
    const int survivor_code = exit_code_of(survivor, 60);
    if (ended < 0) exit_code_of(copies[1], 60);
    ASSERT_GE(ended, 0) << "both copies ran on";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy's end";
    EXPECT_TRUE(ready);
    EXPECT_EQ(survivor_code, 0);
    for (const std::string& left : paths_under(temporary)) ADD_FAILURE() << "left behind: " << left;
}

TEST(Program, ASecondCopyLeavesTheRunningCopysFilesAloneAndBringsItToTheFront) {
    sunvale_test::ScratchFolder scratch;
    const std::string home = scratch.at("home");
    fs::create_directories(home + "/run");
    // The XDG rules want the runtime folder open to its owner alone.
    fs::permissions(home + "/run", fs::perms::owner_all);
    ProgramStart start;
    start.environment = home_environment(home);
    start.environment.emplace_back("XDG_RUNTIME_DIR", home + "/run");
    start.folder = home;
    const std::string log = home + "/state/sunvale/sun_vale.log";
    const pid_t first = start_sun_vale(start);
    const bool ready = eventually(
        [&] {
            // Loaded and in its loop.
            return catches(first, SIGTERM) &&
                   sunvale_test::file_bytes(log).find("Resource Loading Time: ") != std::string::npos;
        },
        60);
    // The inode is noted while the first copy runs: a log moved aside and begun anew would have
    // another one under the same name.
    struct stat before {};
    const bool logged = ::stat(log.c_str(), &before) == 0;

    // Set after the first copy has started, so the file holds the second copy's errors alone.
    start.errors = scratch.at("second_errors.txt");
    const int second_code = exit_code_of(start_sun_vale(start), 60);
    const bool nudged = eventually(
        [&] {
            return sunvale_test::file_bytes(log).find("Another copy was started: this one comes to the front") !=
                   std::string::npos;
        },
        30);
    // Read before the first copy is told to stop, so its shutdown is not in this text.
    const std::string first_log = sunvale_test::file_bytes(log);
    kill(first, SIGTERM);
    const int first_code = exit_code_of(first, 60);
    ASSERT_TRUE(ready);
    ASSERT_TRUE(logged);

    EXPECT_EQ(second_code, 0);
    EXPECT_NE(sunvale_test::file_bytes(start.errors).find("Sun Vale is already running"), std::string::npos)
        << sunvale_test::file_bytes(start.errors);
    EXPECT_FALSE(fs::exists(home + "/state/sunvale/sun_vale.prev.log")) << "the running copy's log was moved aside";
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the running copy's log is still the one it writes";
    // The first and the last place of the text differ as soon as it occurs twice.
    EXPECT_EQ(first_log.find("Data folder: "), first_log.rfind("Data folder: ")) << "one start in the log:\n"
                                                                                 << first_log;
    EXPECT_TRUE(nudged) << first_log;
    EXPECT_EQ(first_code, 0);
}

TEST(Program, WithoutItsDataItSaysSoAndFails) {
    sunvale_test::ScratchFolder scratch;
    fs::create_directories(scratch.at("empty"));
    ProgramStart start;
    start.arguments = {"--data", scratch.at("empty")};
    start.errors = scratch.at("errors.txt");
    start.folder = scratch.root();
    const int code = exit_code_of(start_sun_vale(start), 60);
    EXPECT_NE(code, 0);
    // -1 would mean it was killed, by the time limit or by a signal.
    EXPECT_NE(code, -1) << "ended by itself";
    const std::string errors = sunvale_test::file_bytes(start.errors);
    EXPECT_NE(errors.find("cannot find its data"), std::string::npos) << errors;
    EXPECT_NE(errors.find(scratch.at("empty")), std::string::npos) << errors;
}

}  // namespace

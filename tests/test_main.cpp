// Shared test main: headless SDL back ends and a private home folder for every test process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points HOME and the XDG folders at a fresh temporary folder, so no test touches a real
// user's files and parallel test processes never share state. Removed when main ends, also when
// no test ran (CTest lists the tests with one start of the program per layer). A child process
// started with SUNVALE_TEST_INHERIT_HOME set keeps its parent's folders.
class PrivateHome {
public:
    PrivateHome() {
        if (std::getenv("SUNVALE_TEST_INHERIT_HOME")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "sunvale-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
        // Instance locks and broadcast sockets too: without it they go to a folder every process
        // of the user shares, where a copy of the game running elsewhere looks like a first copy.
        const std::filesystem::path runtime = root_ / "run";
        if (mkdir(runtime.c_str(), 0700) != 0) std::abort();
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("XDG_DATA_DIRS");
        // Files named relative to the current folder land here too, not in the build folder that
        // parallel test processes share.
        if (chdir(root_.c_str()) != 0) std::abort();
    }
    ~PrivateHome() {
        if (root_.empty()) return;
        std::error_code ignored;
        if (chdir("/") != 0) return;
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::filesystem::path root_;
};

// A test that ends its process (the code under test calling std::exit, say) ends a shard with that
// test's exit code, and the shard's later tests never run: CTest would count it passed.
pid_t g_shard_process = 0;
bool g_shard_finished = false;

void fail_an_early_exit() {
    if (g_shard_finished || getpid() != g_shard_process) return;
    std::fputs("test_main: a test ended the process before the shard's tests had all run\n", stderr);
    _exit(1);
}

// The tests of a process share its current folder, the private home: one that leaves the process
// elsewhere (an application's start enters the program's folder, say, which is the build folder
// every test process shares) fails, and the next test starts in the home again. Files it then
// named relative to the current folder would meet those of other processes.
class CurrentFolderKept : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { at_start_ = current(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string now = current();
        if (now == at_start_) return;
        ADD_FAILURE() << "the test left the current folder at " << now << " (it began in " << at_start_ << ")";
        if (chdir(at_start_.c_str()) != 0) std::abort();
    }

private:
    static std::string current() {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::current_path(error);
        return error ? std::string() : path.string();
    }

    std::string at_start_;
};

}  // namespace

// The sanitizer build's undefined-behaviour checks end in a trap: AddressSanitizer then reports the
// illegal instruction with its stack (file and line) rather than leaving a bare SIGILL. Options in
// ASAN_OPTIONS still apply over this.
// NOLINTNEXTLINE(readability-identifier-naming): the sanitizer looks it up by this name
extern "C" const char* __asan_default_options() { return "handle_sigill=1"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CurrentFolderKept);
    if (std::getenv("GTEST_TOTAL_SHARDS")) {
        g_shard_process = getpid();
        std::atexit(fail_an_early_exit);
    }
    const int result = RUN_ALL_TESTS();
    g_shard_finished = true;
    return result;
}

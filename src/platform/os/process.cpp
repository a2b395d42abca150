// Programs started with posix_spawnp.
#include "platform/os/process.h"

#include "platform/os/disk_text.h"
#include "platform/os/error.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <thread>

// Converts argument vectors to the disk's text, spawns the child with this process's environment,
// and collects its exit status on a detached thread or in the caller. Both ways of starting share
// one spawn helper, which sets the last error when it fails.
extern char** environ;

namespace platform::os {

namespace {

bool spawn(const std::vector<std::string>& argv, pid_t& pid) {
    if (argv.empty() || argv[0].empty()) {
        set_last_error(EINVAL);
        return false;
    }
    std::vector<std::string> texts;
    texts.reserve(argv.size());
    for (const std::string& arg : argv) texts.push_back(to_disk_text(arg));
    // These pointers aim into `texts`, which must stay alive and unchanged until the spawn call
    // returns.
    std::vector<char*> args;
    args.reserve(texts.size() + 1);
    for (std::string& text : texts) args.push_back(text.data());
    args.push_back(nullptr);
    // posix_spawnp returns its error code instead of setting errno, so `code` is what gets
    // recorded.
    const int code = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (code != 0) {
        set_last_error(code);
        return false;
    }
    return true;
}

// Retries when a signal interrupts the wait. A child that exits with 3 gives 3; one killed by a
// signal gives -1.
int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool start_program(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) return false;
    try {
        // `pid` is captured by value because the thread outlives this call.
        std::thread([pid] { wait_for(pid); }).detach();
    } catch (const std::system_error&) {
        // Without a reaper the child stays a zombie until the program ends; it still runs.
    }
    return true;
}

int run_program(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, pid)) return -1;
    return wait_for(pid);
}

std::string join_command_line(const std::vector<std::string>& argv) {
    std::string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (i) line += ' ';
        // {"a", "b c", "d"} becomes "a" "b c" d.
        const bool quoted = i == 0 || arg.empty() || arg.find_first_of(" \t") != std::string::npos;
        if (quoted) line += '"';
        line += arg;
        if (quoted) line += '"';
    }
    return line;
}

std::string command_line() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> argv;
    // Each argument ends in a NUL, so splitting there keeps empty arguments and blanks inside
    // them.
    std::string arg;
    while (std::getline(in, arg, '\0')) argv.push_back(from_disk_text(arg));
    return join_command_line(argv);
}

bool shell_open(const std::string& target) {
    if (target.empty() || target[0] == '-') {
        set_last_error(EINVAL);
        return false;
    }
    // True means only that xdg-open started, not that the target opened.
    return start_program({"xdg-open", target});
}

}  // namespace platform::os

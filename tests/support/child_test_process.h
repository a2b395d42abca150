// Runs one test of this test program again in a second process that shares this one's home
// folders: how tests check what must survive a restart or reach another running copy.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace sunvale_test {

// The child's wait status (see waitpid), or -1 when it did not start. With `error_file` its
// standard error goes to that file.
inline int run_test_in_child_process_status(const std::string& test_name, const std::string& error_file = {}) {
    std::string exe = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test_name;
    char* argv[] = {exe.data(), filter.data(), nullptr};
    std::vector<std::string> env_strings;
    // Not the shard settings: the child's one test would fall to one shard only, and in the others
    // the child would run nothing and pass.
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("GTEST_SHARD_", 0) == 0 || std::string(*e).rfind("GTEST_TOTAL_SHARDS=", 0) == 0)
            continue;
        env_strings.emplace_back(*e);
    }
    env_strings.emplace_back("SUNVALE_TEST_INHERIT_HOME=1");
    std::vector<char*> env;
    for (std::string& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!error_file.empty())
        posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int started = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}

// The child's exit code (0 when its test passed), or -1 when it did not start or exit normally.
inline int run_test_in_child_process(const std::string& test_name, const std::string& error_file = {}) {
    const int status = run_test_in_child_process_status(test_name, error_file);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace sunvale_test

// Runs one test of this test program again in a second process that shares this one's home
// folders: how tests check what must survive a restart or reach another running copy.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace sunvale_test {

// The child's exit code (0 when its test passed), or -1 when it did not start or exit normally.
inline int run_test_in_child_process(const std::string& test_name) {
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

    pid_t child = 0;
    if (posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace sunvale_test

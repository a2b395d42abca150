// Special folders from the XDG variables, then defaults under HOME.
#include "platform/os/special_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace platform::os {
namespace {

// Restores the variables a test changes.
class SpecialFoldersTest : public ::testing::Test {
protected:
    // Each variable is noted with its value, or with nullopt when it is not set, so that TearDown
    // can tell an unset variable from an empty one.
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string at once, because a later setenv may invalidate the
            // pointer that getenv gave.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // A variable that was set gets its old value back, even an empty one; one that was not set is
    // removed again, since "set but empty" is a different state.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    // Only the variables named here are restored. A test that changes another one must add it to
    // this list, or its value reaches the tests that follow.
    static constexpr const char* kNames[] = {
        "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR", "TMPDIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SpecialFoldersTest, XdgVariablesFirstThenDefaultsUnderHome) {
    setenv("HOME", "/home/farmer", 1);
    // The trailing slash is deliberate: the answer below is expected without it, as "/xdg/data".
    setenv("XDG_DATA_HOME", "/xdg/data/", 1);
    setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    setenv("XDG_STATE_HOME", "/xdg/state", 1);
    setenv("XDG_DOCUMENTS_DIR", "/xdg/docs", 1);
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "/xdg/data");
    EXPECT_EQ(special_folder(SpecialFolder::common_app_data), "/xdg/data");
    EXPECT_EQ(special_folder(SpecialFolder::config), "/xdg/config");
    EXPECT_EQ(special_folder(SpecialFolder::state), "/xdg/state");
    EXPECT_EQ(program_folder_in(SpecialFolder::state), "/xdg/state/sunvale");
    EXPECT_EQ(special_folder(SpecialFolder::documents), "/xdg/docs");
    EXPECT_EQ(special_folder(SpecialFolder::home), "/home/farmer");

    // Unset or relative variables fall back to the defaults.
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "/home/farmer/.local/share");
    EXPECT_EQ(special_folder(SpecialFolder::common_app_data), "/home/farmer/.local/share");
    EXPECT_EQ(special_folder(SpecialFolder::config), "/home/farmer/.config");
    EXPECT_EQ(program_folder_in(SpecialFolder::config), "/home/farmer/.config/sunvale");
    EXPECT_EQ(special_folder(SpecialFolder::state), "/home/farmer/.local/state");
    EXPECT_EQ(special_folder(SpecialFolder::documents), "/home/farmer");  // no Documents folder

    // XDG_DATA_HOME is unset and XDG_CONFIG_HOME relative by now, so without HOME no base is left
    // and the answer is empty. The program folder must stay empty as well: "" with "/sunvale"
    // appended would name a folder at the root.
    unsetenv("HOME");
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "");
    EXPECT_EQ(special_folder(SpecialFolder::home), "");
    EXPECT_EQ(program_folder_in(SpecialFolder::config), "") << "never a folder at the root";
}

TEST_F(SpecialFoldersTest, DocumentsFolderWhenItExists) {
    // This is the HOME the test run was given, not the made-up one of the test above, because a
    // real folder has to be created in it.
    const std::string home = std::getenv("HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(special_folder(SpecialFolder::documents), home + "/Documents");
}

// Gives the permission bits as decimal text, so 0700 reads "448", the same as
// std::to_string(0700). lstat does not follow a link, and "missing" can never equal a number.
std::string runtime_folder_mode(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_mode & 0777);
}

TEST_F(SpecialFoldersTest, TheRuntimeFolderIsPrivateInTheXdgFolderElseNamedForTheUserInTheTemporaryFolder) {
    sunvale_test::ScratchFolder scratch;
    // The "run" folder is not created first, so runtime_folder() has to make both levels.
    setenv("XDG_RUNTIME_DIR", scratch.at("run").c_str(), 1);
    EXPECT_EQ(runtime_folder(), scratch.at("run/sunvale")) << "made with its missing parent";
    EXPECT_EQ(runtime_folder_mode(scratch.at("run/sunvale")), std::to_string(0700));
    remove_runtime_folder_if_empty();
    EXPECT_FALSE(std::filesystem::exists(scratch.at("run/sunvale")));

    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", scratch.at("tmp").c_str(), 1);
    std::filesystem::create_directories(scratch.at("tmp"));
    const std::string folder = runtime_folder();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    ASSERT_EQ(folder.rfind(scratch.at("tmp/sunvale-"), 0), 0u) << folder;
    EXPECT_GT(folder.size(), scratch.at("tmp/sunvale-").size()) << "named for the user";
    EXPECT_EQ(runtime_folder(), folder) << "a second copy takes the folder the first made";
    // put() wants a path relative to the scratch root, so the root and the slash after it are cut
    // off: with root "/h/s", "/h/s/tmp/sunvale-x" becomes "tmp/sunvale-x".
    scratch.put(folder.substr(scratch.root().size() + 1) + "/held", "");
    remove_runtime_folder_if_empty();
    EXPECT_TRUE(std::filesystem::exists(folder)) << "not while something is left in it";
}

TEST_F(SpecialFoldersTest, ARuntimeFolderOthersCanEnterOrALinkIsRefused) {
    sunvale_test::ScratchFolder scratch;
    setenv("XDG_RUNTIME_DIR", scratch.root().c_str(), 1);
    std::filesystem::create_directories(scratch.at("sunvale"));
    ::chmod(scratch.at("sunvale").c_str(), 0755);
    // Mode 0755 lets group and others in, and the answer is an empty path.
    EXPECT_EQ(runtime_folder(), "");

    std::filesystem::remove(scratch.at("sunvale"));
    std::filesystem::create_directories(scratch.at("elsewhere"));
    ::chmod(scratch.at("elsewhere").c_str(), 0700);
    // The link leads to a folder with mode 0700, which would pass on its mode, so the refusal must
    // come from the link itself.
    std::filesystem::create_directory_symlink(scratch.at("elsewhere"), scratch.at("sunvale"));
    EXPECT_EQ(runtime_folder(), "");
}

}  // namespace
}  // namespace platform::os

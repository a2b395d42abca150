// Special folders from the XDG variables, then defaults under HOME.
#include "platform/os/special_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace platform::os {
namespace {

// Restores the variables a test changes.
class SpecialFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SpecialFoldersTest, XdgVariablesFirstThenDefaultsUnderHome) {
    setenv("HOME", "/home/farmer", 1);
    setenv("XDG_DATA_HOME", "/xdg/data/", 1);
    setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    setenv("XDG_DOCUMENTS_DIR", "/xdg/docs", 1);
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "/xdg/data");
    EXPECT_EQ(special_folder(SpecialFolder::common_app_data), "/xdg/data");
    EXPECT_EQ(special_folder(SpecialFolder::config), "/xdg/config");
    EXPECT_EQ(special_folder(SpecialFolder::documents), "/xdg/docs");
    EXPECT_EQ(special_folder(SpecialFolder::home), "/home/farmer");

    // Unset or relative variables fall back to the defaults.
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "/home/farmer/.local/share");
    EXPECT_EQ(special_folder(SpecialFolder::common_app_data), "/home/farmer/.local/share");
    EXPECT_EQ(special_folder(SpecialFolder::config), "/home/farmer/.config");
    EXPECT_EQ(special_folder(SpecialFolder::documents), "/home/farmer");  // no Documents folder

    unsetenv("HOME");
    EXPECT_EQ(special_folder(SpecialFolder::user_app_data), "");
    EXPECT_EQ(special_folder(SpecialFolder::home), "");
}

TEST_F(SpecialFoldersTest, DocumentsFolderWhenItExists) {
    const std::string home = std::getenv("HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(special_folder(SpecialFolder::documents), home + "/Documents");
}

}  // namespace
}  // namespace platform::os

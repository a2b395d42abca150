// A fresh folder for one test under the test's private home, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::os::testing {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const char* home = std::getenv("HOME");
        ASSERT_NE(home, nullptr);
        std::string pattern = std::string(home) + "/scratch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    // The path of `relative` inside the scratch folder.
    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes a file (making its folders) and answers its path.
    std::string put(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = at(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static std::string read_all(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string root_;
};

}  // namespace platform::os::testing

// A fresh folder for one test inside the test process's private home, removed afterwards, and
// whole-file helpers: the one scratch folder every layer's tests use.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace sunvale_test {

// The whole content of a file; empty when it cannot be read.
inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A log's text without the seconds since start that begin its records ("  12.345 ") and the
// blanks as wide that begin a record's later lines, so a test can look for lines that follow
// each other.
inline std::string without_line_times(const std::string& log) {
    std::string out;
    out.reserve(log.size());
    std::size_t start = 0;
    std::size_t time_width = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end + 1;
        std::size_t i = start;
        while (i < end && log[i] == ' ') ++i;
        std::size_t j = i;
        while (j < end && (std::isdigit(static_cast<unsigned char>(log[j])) || log[j] == '.')) ++j;
        const bool timed = j > i && j < end && log[j] == ' ' && log.find('.', i) < j;
        if (timed) time_width = j + 1 - start;
        const std::size_t from =
            timed ? j + 1 : (time_width > 0 && i - start >= time_width ? start + time_width : start);
        out.append(log, from, end - from);
        start = end;
    }
    return out;
}

// Replaces a file's content with `bytes`; its folder must exist.
inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Made under $HOME, which the test main points at a private folder per test process, so nothing
// lands in the system's temporary folder or survives the process. Removed with everything in it,
// read-only folders included, also when an assertion ends the test early.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* home = std::getenv("HOME");
        if (!home) std::abort();
        std::string pattern = std::string(home) + "/scratch-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
    }
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        // A test may take write or search rights away; give them back so removal can descend.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& root() const { return root_; }

    // The path of `relative` inside the folder.
    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes a file (making its folders) and answers its path.
    std::string put(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = at(relative);
        std::filesystem::create_directories(path.parent_path());
        write_bytes(path.string(), bytes);
        return path.string();
    }

private:
    std::string root_;
};

// A test fixture with a scratch folder of its own: at(), put() and root() at hand.
class ScratchFolderTest : public ::testing::Test, public ScratchFolder {};

}  // namespace sunvale_test

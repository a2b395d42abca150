// The adventure's best times: player names with the time each needed, fastest first, at most ten
// rows, in one file for all player profiles ("wander_trail.hs" in the profiles folder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::wander_trail {

struct high_score_entry {
    std::u16string name;
    float time = 0;
};

// The file: a count (-2 announces a second count), then per row a 4-byte version 0, the name
// and the time (a number of seconds, 0 or more). A missing or damaged file is replaced by the
// language's default table; a damaged one is first set aside as "<file>.damaged". Saves
// write a temporary beside the file and rename it, so a failed save keeps the old table on the
// disk.
class high_score_table {
public:
    static constexpr std::int32_t kCapacity = 10;
    // A count read from a file beyond this is damage; rows past the capacity are cut off.
    static constexpr std::int32_t kMaxStoredRows = 1000;

    high_score_table() = default;
    // Saves (when loaded).
    ~high_score_table();
    high_score_table(const high_score_table&) = delete;
    high_score_table& operator=(const high_score_table&) = delete;

    // Reads the table from the profiles folder's file, else the default document.
    void load();
    // Reads from a given file (tests and tools); the default document when it cannot be read.
    void load_from(const std::string& path);
    // Puts the row at its place by time (after equal times), trims to the capacity and saves;
    // its index, or -1 when it fell off the end.
    std::int32_t insert(const high_score_entry& row);
    // Nothing before load; failures are logged and the table stays.
    void save();

    const std::vector<high_score_entry>& entries() const { return entries_; }
    const std::string& file_path() const { return file_path_; }

private:
    bool read_file();
    void load_defaults();

    std::vector<high_score_entry> entries_;
    std::string file_path_;
};

}  // namespace quill::wander_trail

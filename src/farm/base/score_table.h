// High-score tables: the ten best results of a game mode and difficulty, or of a championship,
// fewest days first, seeded from the language's default table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

struct ScoreRecord {
    std::u16string name;                        // the player's name
    std::int32_t days = -1;                     // the day counter when the game was won
    std::int32_t money = 0;                     // the money earned in the whole game
    bool player_entry = false;                  // false for the default table's entries
    std::string mode = "adventure";             // the game mode of the result
    std::string championship;                   // empty in the adventure mode
    std::int32_t statistics[4] = {0, 0, 0, 0};  // profile counters shown beside the result
    std::int32_t difficulty = 0;                // 0 casual, 1 hardcore

    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);
};

// Tables are named after the mode and difficulty ("adventure_casual") or the championship
// ("champing_<name>"). Share one table per name through score_table: a second table of the same
// name would hold an older copy of the results.
class ScoreTable {
public:
    static constexpr std::int32_t kCapacity = 10;

    ScoreTable() = default;
    explicit ScoreTable(const std::string& name) { load(name); }
    // Saves the table when it holds results that are not in its file yet (a save that failed).
    ~ScoreTable();
    ScoreTable(const ScoreTable&) = delete;
    ScoreTable& operator=(const ScoreTable&) = delete;

    // Reads the table's score file (copied first from the legacy profiles folder when only
    // that has it); when the file is missing or unreadable, enters the default table's results
    // for the name instead, which writes the file.
    void load(const std::string& name);
    // Writes the file; nothing without a file path. Failures are logged and leave the file as
    // it was.
    bool save();

    // Removes the player's earlier result (default entries of that name stay), inserts the new
    // one after every result that ranks at least as well (fewer days, or equal days and at
    // least as much money), keeps ten, and saves. The result's place, 0 for the best, or -1
    // when it did not make the table.
    std::int32_t add(const ScoreRecord& record);

    std::int32_t size() const { return static_cast<std::int32_t>(records_.size()); }
    // Throws std::out_of_range for a place outside the table.
    const ScoreRecord& at(std::int32_t place) const { return records_.at(static_cast<std::size_t>(place)); }
    const std::string& file_path() const { return file_path_; }

    // The count, then the records in rank order.
    void write_records(quill::io::OStream& out) const;
    // Replaces the records by those of the stream (-2 announcing the real count).
    void read_records(quill::io::IStream& in);

private:
    void read_default_table(const std::string& name);

    std::vector<ScoreRecord> records_;
    std::int32_t capacity_ = kCapacity;
    std::string file_path_;
    bool unsaved_ = false;
};

// The one table of the name for the rest of the run, made and loaded on the first request.
ScoreTable& score_table(const std::string& name);
// Destroys every table made by score_table (each saving what is unsaved): at shutdown, and in
// tests.
void release_score_tables();

}  // namespace sun_vale

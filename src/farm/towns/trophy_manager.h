// The player's trophies, listed under "root/trophies" (items "trophy.<n>", "count"): each with its
// level and the bonuses of its levels. The least the running game and the profile ask; the
// trophies' conditions join them with the progress catalogues.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

struct GameBonuses;

class Trophy {
public:
    explicit Trophy(const std::string& path) : path_(path) {}

    const std::string& path() const { return path_; }
    std::int32_t level() const { return level_; }
    void set_level(std::int32_t level) { level_ = level; }
    // Adds "level.<n>/bonus" with its "value" (a trophy key, GameBonuses::add_extra).
    void add_level_bonus(std::int32_t level, GameBonuses& bonuses) const;
    // Whether the next level is reached now; no conditions are read yet.
    bool next_level_reached() const { return false; }

private:
    std::string path_;
    std::int32_t level_ = 0;
};

class TrophyManager {
public:
    // Reads "count" (0) at the path and makes "<path>/<item>.<n>" for n from 1.
    TrophyManager(const std::string& path, const std::string& item_name);

    std::vector<Trophy>& trophies() { return trophies_; }
    const std::vector<Trophy>& trophies() const { return trophies_; }

    // Version 0, the count, then each trophy's level; a count that differs from the data
    // reads the levels it can match by position.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string path_;
    std::vector<Trophy> trophies_;
};

}  // namespace sun_vale

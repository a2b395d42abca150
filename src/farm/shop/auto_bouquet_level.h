// The player's automatic bouquet level on one location: how many items were sold in bouquets
// there, turned into levels by the thresholds "levels_array" of "root/auto_bouquet_level/<name>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class AutoBouquetLevel {
public:
    // Binds "levels_array" of "root/auto_bouquet_level/<name>" (common document); later edits
    // replace the thresholds and recompute the level.
    explicit AutoBouquetLevel(const std::string& name);
    ~AutoBouquetLevel();
    // The holder's updater points into the record.
    AutoBouquetLevel(const AutoBouquetLevel&) = delete;
    AutoBouquetLevel& operator=(const AutoBouquetLevel&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Items counted so far.
    std::int32_t total() const { return total_; }
    // Counts more items sold in bouquets.
    void inc(std::int32_t count);

    // Completed levels, from 0.
    std::int32_t level() const { return level_; }
    std::int32_t levels_count() const { return static_cast<std::int32_t>(thresholds_.size()); }
    bool is_completed() const { return level_ >= levels_count(); }
    // Progress of the current level, 0 … 1; 0 when completed or the threshold is not positive.
    float progress() const;
    // Items still missing for the next level; 0 when completed.
    std::int32_t left_to_next_level() const;
    const std::vector<std::int32_t>& thresholds() const { return thresholds_; }
    // Replaces the thresholds (a list of numbers in any separators) and recomputes.
    void set_levels(const std::string& text);

    // Version 0 and the total; the name is written by the owner. Loading recomputes the level
    // from the thresholds then current.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    void recompute();

    std::string name_;
    std::string path_;
    std::int32_t total_ = 0;
    std::int32_t level_ = 0;
    std::int32_t done_ = 0;
    std::vector<std::int32_t> thresholds_;
    // Last, so it goes first and takes its updater with it.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// The integers of a text, any other characters separating them ("10; 20; 30").
std::vector<std::int32_t> parse_number_list(const std::string& text);

}  // namespace sun_vale

// The per-difficulty factors of prices, pest life, watering and experience, from the common
// property document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

enum Difficult : std::uint32_t { casual = 0, hardcore = 1 };

// "casual" for 0, "hardcore" for 1, "unknown" for any other value.
const char* difficulty_name(std::int32_t level);

class DifficultyTable {
public:
    // Reads "buy_price", "sell_price", "bug_life", "pour_count" and "exp_k" of
    // "root/difficult/dif_0_casual" and "root/difficult/dif_1_hardcore" in the common document,
    // 1.0 where missing; each entry follows later changes of its property.
    DifficultyTable();
    ~DifficultyTable();
    DifficultyTable(const DifficultyTable&) = delete;
    DifficultyTable& operator=(const DifficultyTable&) = delete;

    void set_level(std::uint32_t level) { level_ = level; }
    std::uint32_t level() const { return level_; }

    // The factor at the current level; 1.0 for a level outside the table.
    float buy_price_factor() const { return at(buy_price_); }
    float sell_price_factor() const { return at(sell_price_); }
    float bug_life_factor() const { return at(bug_life_); }
    float pour_count_factor() const { return at(pour_count_); }
    float exp_factor() const { return at(exp_k_); }

private:
    float at(const std::vector<float>& list) const { return level_ < list.size() ? list[level_] : 1.0f; }

    std::uint32_t level_ = 0;
    std::vector<float> buy_price_;
    std::vector<float> sell_price_;
    std::vector<float> bug_life_;
    std::vector<float> pour_count_;
    std::vector<float> exp_k_;
    // After the lists: the holders (and the bindings into the lists) go first.
    std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyHolder>> holders_;
};

// The table while the main loop runs, null otherwise; the main routine sets and clears it.
DifficultyTable* difficulty_table();
void set_difficulty_table(DifficultyTable* table);

}  // namespace sun_vale

// The player's character skills: multipliers by key, their limits, and the skills with their
// levels from "xml/locations/skills.xml".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

// What the skill screens show of one skill.
struct SkillLevelInfo {
    std::string name;
    std::int32_t level = 0;
    std::int32_t shown_level = 0;
    std::int32_t level_count = 0;
    // The amounts of the next level; empty at the last level.
    std::map<std::string, float> next_level;
    // The share of the skill's total limit reached now and after the next level.
    float progress = 0.0f;
    float progress_next = 0.0f;
};

// Prices, hunger, plant life and product delays read their multiplier by name ("buy_goods",
// "sell_goods", "new_product", "new_product_specific_<plant>" ...). Keys beginning with
// "attack_specific" or "new_product_specific" share the limit of that family name.
class Skills {
public:
    using Level = std::map<std::string, float>;

    // Empty: no skills, no limits, every multiplier 1.0.
    Skills() = default;
    // Reads "character/skills" (each child a skill, each of its children a level, each entry a
    // key with the amount "k"; amounts add up to the key's limit) and then the attributes of
    // "character/skill_limits", which replace those sums. Missing nodes are skipped.
    static Skills from_document();

    // 1.0 for a key the table does not hold.
    float skill_k(const std::string& name) const {
        const auto found = values_.find(name);
        return found != values_.end() ? found->second : 1.0f;
    }
    void set_skill_k(const std::string& name, float value) { values_[name] = value; }
    const std::map<std::string, float>& values() const { return values_; }

    // The limit of the key's family; 0 when none.
    float k_limit(const std::string& key) const;
    // Moves the key's value by the amount ("buy_goods", "new_product" and the
    // "new_product_specific" family fall instead of rising); the total movement is held at the
    // family's limit.
    void add_k(const std::string& key, float amount);
    // Moved amounts so far.
    void set_k_moved(const std::string& key, float moved) { moved_[key] = moved; }
    // The moved amount over the family's limit, within 0 and 1; 0 without either.
    float k_progress(const std::string& key) const;
    // The key was moved and its moved amount is within 0.0005 of its family's limit.
    bool k_at_limit(const std::string& key) const;
    // Some skill of the player (names without "helper") or of the helper (names with "helper")
    // is below its number of levels.
    bool can_level_up_hero() const { return can_level_up(false); }
    bool can_level_up_helper() const { return can_level_up(true); }
    std::int32_t skill_level(const std::string& skill) const;
    void set_skill_level(const std::string& skill, std::int32_t level) { levels_[skill] = level; }
    // The skill is defined and the player holds its last level or more.
    bool skill_at_max_level(const std::string& skill) const;
    // Applies the info's next level through add_k, in key order, then raises its skill by one.
    void level_up(const SkillLevelInfo& info);
    // One entry per skill the player has a level in and the document defines.
    void levels_info(std::map<std::string, SkillLevelInfo>& infos) const;

    // Version 0, the values, the moved amounts, the levels; definitions and limits always come
    // from the document. Loading empties each map before reading it.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    bool can_level_up(bool helper) const;
    static std::string family(const std::string& key);

    std::map<std::string, float> values_;
    std::map<std::string, std::vector<Level>> definitions_;
    std::map<std::string, std::int32_t> levels_;
    std::map<std::string, float> limits_;
    std::map<std::string, float> moved_;
};

}  // namespace sun_vale

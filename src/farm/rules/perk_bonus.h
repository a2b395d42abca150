// One bonus of a perk level, bound to its node "…/bonus.<n>": its kind ("type") names the game
// bonus total it adds to, and the kind decides which value property ("exp_percents", "percents",
// "count" or "level_add") carries the amount.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

class Game;

// How one of the 37 perk bonus kinds is carried.
struct PerkBonusKind {
    const char* name;
    // The node's property that holds the amount.
    const char* value_property;
    // An integer total (count, level_add) rather than a fraction.
    bool integer;
};

// The kinds in the designer's order; null for a kind not in the list.
const PerkBonusKind* find_perk_bonus_kind(const std::string& kind);
std::size_t perk_bonus_kind_count();
const PerkBonusKind& perk_bonus_kind_at(std::size_t index);

class PerkBonus : public quill::kestrel::KestrelPropertyHolder {
public:
    // Placeholder ("%kind%") to the whole-number sum shown in description texts.
    using Sums = std::map<std::string, std::int32_t>;

    // Binds "type" of the node in the common document; its handler runs at once.
    PerkBonus(const std::string& path, Game* game);
    ~PerkBonus() override;
    PerkBonus(const PerkBonus&) = delete;
    PerkBonus& operator=(const PerkBonus&) = delete;

    // Adds the amount to the game's total of the kind; an empty or unknown kind adds nothing.
    void apply() const;
    // Adds this bonus's share to the placeholder of its kind: a fraction in whole hundredths
    // (0.125 gives 13, -0.1 gives -9), an integer kind its count.
    void add_substitutions(Sums& sums) const;
    // Stores the kind, binds the value properties it uses and flags the others the node has.
    void on_type_changed(const std::string& kind);

    const std::string& kind() const { return kind_; }
    std::int32_t count() const { return count_; }
    float percents() const { return percents_; }

private:
    Game* game_;
    std::string kind_;
    std::int32_t count_ = 0;
    float percents_ = 0.0f;
};

// The designer's chooser of a bonus's "type": the 37 kinds in table order.
class PerkBonusStringListPropertyValueSelecter : public quill::properties::StringListPropertyValueSelecter {
public:
    int count() const override { return static_cast<int>(strings_count()); }
    const char* item(int index) const override;

    // Fills the list on first use.
    std::size_t strings_count() const;
    // The kind at the index; empty past the end or while the list is empty.
    std::string string_at(std::size_t index) const;

private:
    mutable std::vector<std::string> kinds_;
};

}  // namespace sun_vale

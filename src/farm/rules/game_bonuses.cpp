// The running game's bonus values.
#include "farm/rules/game_bonuses.h"

#include <unordered_map>

namespace sun_vale {

namespace {

using RealBonusField = float GameBonuses::*;
using IntBonusField = std::int32_t GameBonuses::*;

// Maps each key to a pointer to a float member, not to a value, so one table serves every
// GameBonuses object and holds no bonus state itself. A new float bonus becomes reachable by key
// once it has a row here, and both add and add_extra then accept it.
const std::unordered_map<std::string, RealBonusField>& real_bonus_fields() {
    // Built on the first call and reused afterwards. Being a function-local static, it is ready
    // even if a caller runs during static initialisation, and C++11 guarantees that concurrent
    // first calls build it once.
    static const std::unordered_map<std::string, RealBonusField> fields = {
        {"add_exp_per", &GameBonuses::add_exp_per},
        {"add_bug_items_per", &GameBonuses::add_bug_items_per},
        {"add_trade_bonus_per", &GameBonuses::add_trade_bonus_per},
        {"add_prizes_bonus_per", &GameBonuses::add_prizes_bonus_per},
        {"add_prizes_chance_per", &GameBonuses::add_prizes_chance_per},
        {"add_product_capacity_per", &GameBonuses::add_product_capacity_per},
        {"percent_critical_hero_add", &GameBonuses::percent_critical_hero_add},
        {"percent_critical_helper_add", &GameBonuses::percent_critical_helper_add},
        {"percent_produce_on_pour_hero", &GameBonuses::percent_produce_on_pour_hero},
        {"percent_produce_on_pour_helper", &GameBonuses::percent_produce_on_pour_helper},
        {"percent_upgrade_veg_on_pour_hero", &GameBonuses::percent_upgrade_veg_on_pour_hero},
        {"percent_upgrade_veg_on_pour_helper", &GameBonuses::percent_upgrade_veg_on_pour_helper},
        {"percent_chance_pour_all_vegetation_hero", &GameBonuses::percent_chance_pour_all_vegetation_hero},
        {"percent_chance_pour_all_vegetation_helper", &GameBonuses::percent_chance_pour_all_vegetation_helper},
        {"percent_chance_pour_no_water", &GameBonuses::percent_chance_pour_no_water},
        {"percent_chance_multiple_exp_hero", &GameBonuses::percent_chance_multiple_exp_hero},
        {"percent_chance_multiple_exp_helper", &GameBonuses::percent_chance_multiple_exp_helper},
        {"percent_helper_speed_add", &GameBonuses::percent_helper_speed_add},
        {"percent_helper_fire_attack_add", &GameBonuses::percent_helper_fire_attack_add},
        {"percent_hero_stun_bug", &GameBonuses::percent_hero_stun_bug},
        {"percent_helper_stun_bug", &GameBonuses::percent_helper_stun_bug},
        {"percent_hero_stun_time_add", &GameBonuses::percent_hero_stun_time_add},
        {"percent_helper_stun_time_add", &GameBonuses::percent_helper_stun_time_add},
        {"percent_helper_speed_on_attack_bug", &GameBonuses::percent_helper_speed_on_attack_bug},
        {"percent_helper_attack_speed", &GameBonuses::percent_helper_attack_speed},
        {"add_exp_per_helper", &GameBonuses::add_exp_per_helper},
        {"percent_time_waiting_geather_magic", &GameBonuses::percent_time_waiting_geather_magic},
        {"percent_chance_sell_bouquet_2_price", &GameBonuses::percent_chance_sell_bouquet_2_price},
        {"percent_chance_buy_items_cheap", &GameBonuses::percent_chance_buy_items_cheap},
        {"percent_decreas_time_to_robin_candle", &GameBonuses::percent_decreas_time_to_robin_candle},
        {"percent_increas_time_robin_candle_effect", &GameBonuses::percent_increas_time_robin_candle_effect},
        {"percent_add_time_to_timed_bouquet", &GameBonuses::percent_add_time_to_timed_bouquet},
        {"percent_add_fast_pour_producing", &GameBonuses::percent_add_fast_pour_producing},
        {"percent_add_vegetation_life", &GameBonuses::percent_add_vegetation_life},
        {"percent_add_exp_on_gather_product", &GameBonuses::percent_add_exp_on_gather_product},
        {"percent_time_upgrade_vegetation_decress", &GameBonuses::percent_time_upgrade_vegetation_decress},
        {"percent_helper_attack_add", &GameBonuses::percent_helper_attack_add},
        {"percent_bug_speed_decress", &GameBonuses::percent_bug_speed_decress},
        {"percent_helper_fire_attack_interval_decress", &GameBonuses::percent_helper_fire_attack_interval_decress},
        {"percent_hero_attack_bug_add", &GameBonuses::percent_hero_attack_bug_add},
        {"percent_add_price_to_sell_bouquet", &GameBonuses::percent_add_price_to_sell_bouquet},
        {"percent_money_to_exp_on_sell_bouquet", &GameBonuses::percent_money_to_exp_on_sell_bouquet},
        {"percent_exp_add_for_fast_actions", &GameBonuses::percent_exp_add_for_fast_actions},
        {"percent_decrease_price_update_veg", &GameBonuses::percent_decrease_price_update_veg},
        {"percent_flycatcher_head_speed_add", &GameBonuses::percent_flycatcher_head_speed_add},
        {"percent_decrease_price_decoration", &GameBonuses::percent_decrease_price_decoration},
    };
    return fields;
}

// Integer counterpart of the float table. It is separate because a pointer to a float member and a
// pointer to an std::int32_t member are different types and cannot share one map value type. Only
// add consults it.
const std::unordered_map<std::string, IntBonusField>& int_bonus_fields() {
    static const std::unordered_map<std::string, IntBonusField> fields = {
        {"add_count_ridges", &GameBonuses::add_count_ridges},
        {"add_count_bouquets", &GameBonuses::add_count_bouquets},
        {"level_helper_geather_prizes", &GameBonuses::level_helper_geather_prizes},
        {"perk_quest_level", &GameBonuses::perk_quest_level},
        {"perk_geather_magic_level", &GameBonuses::perk_geather_magic_level},
        {"perk_combo_attack_level", &GameBonuses::perk_combo_attack_level},
    };
    return fields;
}

}  // namespace

// Adds to the one field named by key and reports whether the key was known. The caller passes both
// number forms, and the table that holds the key decides which is used: add("add_count_ridges", 2,
// 0.5f) raises that count by 2 and ignores 0.5f. On false nothing has changed.
bool GameBonuses::add(const std::string& key, std::int32_t int_value, float real_value) {
    const auto& ints = int_bonus_fields();
    // No key appears in both tables, so searching the integers first does not affect the result.
    // Keep it that way when adding rows, since a shared key would never reach its float field.
    if (const auto found = ints.find(key); found != ints.end()) {
        // Accumulates instead of overwriting, so repeated keys stack: 2 and then 3 raise the field
        // by 5. Nothing is clamped, and the sum must stay within std::int32_t.
        this->*(found->second) += int_value;
        return true;
    }
    const auto& reals = real_bonus_fields();
    if (const auto found = reals.find(key); found != reals.end()) {
        this->*(found->second) += real_value;
        return true;
    }
    return false;
}

// Accepts a second set of key names on top of the float table. The special names are tested first,
// and some of them feed two fields or set a flag, which a single member pointer cannot express.
// Those names are absent from both tables, so add returns false for them.
bool GameBonuses::add_extra(const std::string& key, float value) {
    // One key feeds two fields with the full value, not a split: 10 raises add_exp_per by 10 and
    // add_exp_per_helper by 10.
    if (key == "percents_add_to_exp_hero_and_robin") {
        add_exp_per += value;
        add_exp_per_helper += value;
        return true;
    }
    if (key == "percent_produce_on_pour") {
        percent_produce_on_pour_hero += value;
        percent_produce_on_pour_helper += value;
        return true;
    }
    // An alias: the key differs from the field name, so the table lookup below would not find it.
    // The field's own name also works and adds to the same total.
    if (key == "percent_bug_items_add") {
        add_bug_items_per += value;
        return true;
    }
    if (key == "percent_chance_prizes_add") {
        add_prizes_chance_per += value;
        return true;
    }
    // A switch, not a sum: value is ignored, so even 0 turns it on, and repeating the key changes
    // nothing further.
    if (key == "double_prizes") {
        double_prizes = true;
        return true;
    }
    // Remaining keys must match a float field name exactly. Integer keys such as
    // "add_count_bouquets" are not looked up here and return false.
    const auto& reals = real_bonus_fields();
    if (const auto found = reals.find(key); found != reals.end()) {
        this->*(found->second) += value;
        return true;
    }
    return false;
}

}  // namespace sun_vale

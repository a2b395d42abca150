// The running game's bonus values, each field named by the data key that adds to it: perks,
// trophies and global shop items add to them whenever the bonuses are worked out again.
#pragma once

#include <cstdint>
#include <string>

namespace sun_vale {

struct GameBonuses {
    // Fractions (0.25 stands for 25 percent).
    float add_exp_per = 0.0f;
    float add_bug_items_per = 0.0f;
    float add_trade_bonus_per = 0.0f;
    float add_prizes_bonus_per = 0.0f;
    float add_prizes_chance_per = 0.0f;
    float add_product_capacity_per = 0.0f;
    float percent_critical_hero_add = 0.0f;
    float percent_critical_helper_add = 0.0f;
    float percent_produce_on_pour_hero = 0.0f;
    float percent_produce_on_pour_helper = 0.0f;
    float percent_upgrade_veg_on_pour_hero = 0.0f;
    float percent_upgrade_veg_on_pour_helper = 0.0f;
    float percent_chance_pour_all_vegetation_hero = 0.0f;
    float percent_chance_pour_all_vegetation_helper = 0.0f;
    float percent_chance_pour_no_water = 0.0f;
    float percent_chance_multiple_exp_hero = 0.0f;
    float percent_chance_multiple_exp_helper = 0.0f;
    float percent_helper_speed_add = 0.0f;
    float percent_helper_fire_attack_add = 0.0f;
    float percent_hero_stun_bug = 0.0f;
    float percent_helper_stun_bug = 0.0f;
    float percent_hero_stun_time_add = 0.0f;
    float percent_helper_stun_time_add = 0.0f;
    float percent_helper_speed_on_attack_bug = 0.0f;
    float percent_helper_attack_speed = 0.0f;
    float add_exp_per_helper = 0.0f;
    float percent_time_waiting_geather_magic = 0.0f;
    float percent_chance_sell_bouquet_2_price = 0.0f;
    float percent_chance_buy_items_cheap = 0.0f;
    float percent_decreas_time_to_robin_candle = 0.0f;
    float percent_increas_time_robin_candle_effect = 0.0f;
    float percent_add_time_to_timed_bouquet = 0.0f;
    float percent_add_fast_pour_producing = 0.0f;
    float percent_add_vegetation_life = 0.0f;
    float percent_add_exp_on_gather_product = 0.0f;
    float percent_time_upgrade_vegetation_decress = 0.0f;
    float percent_helper_attack_add = 0.0f;
    float percent_bug_speed_decress = 0.0f;
    float percent_helper_fire_attack_interval_decress = 0.0f;
    float percent_hero_attack_bug_add = 0.0f;
    float percent_add_price_to_sell_bouquet = 0.0f;
    float percent_money_to_exp_on_sell_bouquet = 0.0f;
    float percent_exp_add_for_fast_actions = 0.0f;
    float reserved_bonus = 0.0f;
    float percent_decrease_price_update_veg = 0.0f;
    float percent_flycatcher_head_speed_add = 0.0f;
    float percent_decrease_price_decoration = 0.0f;
    // Counts and levels.
    std::int32_t add_count_ridges = 0;
    std::int32_t add_count_bouquets = 0;
    std::int32_t level_helper_geather_prizes = 0;
    std::int32_t perk_quest_level = 0;
    std::int32_t perk_geather_magic_level = 0;
    std::int32_t perk_combo_attack_level = 0;
    bool double_prizes = false;

    // A perk's bonus: the integer value goes to an integer field, the real one to a real field
    // of that name; a key that names no field is ignored (false).
    bool add(const std::string& key, std::int32_t int_value, float real_value);
    // A trophy's or a global shop item's bonus: their own keys, some of which feed two fields
    // ("percents_add_to_exp_hero_and_robin", "percent_produce_on_pour"), then the shared names.
    // "double_prizes" sets the flag.
    bool add_extra(const std::string& key, float value);
};

}  // namespace sun_vale

// The farm game's player profile: what a player keeps across games. Experience and levels of
// the player and the helper with their level tables, perks, skills and the skill-event counter,
// trophies, global shop items, automatic bouquet levels, the current weapon, a bag of named
// counters, two helper abilities, and the game modes started, locations opened and mini-games
// completed. "user.dat" carries it (layout A, version 7, after the engine's part); every saved
// adventure game carries its game part (layout B, version 4).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/pests/skills.h"
#include "farm/rules/skill_events.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/trophy_manager.h"
#include "game_base/logic/action.h"
#include "game_base/logic/user.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class AutoBouquetLevel;
class Perk;
class Weapon;

class User : public quill::kestrel_game::logic::User {
public:
    using Perks = std::vector<boost::shared_ptr<Perk>>;
    using AutoBouquetLevels = std::map<std::string, boost::shared_ptr<AutoBouquetLevel>>;

    // Skills from the data, trophies of "root/trophies", global shop items of
    // "root/game/global_shop_items", the perks bound to "root/game/perks" ("count" and
    // "perk.<n>", rebuilt whenever "count" changes) and the skill-event table loaded.
    User(const std::u16string& name, const std::string& folder);
    ~User() override;

    // Layout A, version 7.
    void save_extra(quill::io::OStream& out) const override;
    // Reads what its version holds; later items keep their values.
    void load_extra(quill::io::IStream& in) override;
    // Layout B, version 4: the part of the profile a saved adventure game restores.
    void save_game_record(quill::io::OStream& out) const;
    void load_game_record(quill::io::IStream& in);

    // Before a new adventure: experience, levels, perk levels, skills, skill events, helper
    // abilities, global shop items, bouquet levels, weapon and counters start afresh; started
    // modes, opened locations, completed mini-games, trophies and the reserved counts stay.
    void reset_progress();

    std::int32_t exp() const { return exp_; }
    std::int32_t helper_exp() const { return helper_exp_; }
    std::int32_t level() const { return level_; }
    std::int32_t helper_level() const { return helper_level_; }
    void add_exp(std::int32_t amount) { exp_ += amount; }
    void add_helper_exp(std::int32_t amount) { helper_exp_ += amount; }
    void level_up() { ++level_; }
    void helper_level_up() { ++helper_level_; }
    std::vector<std::int32_t>& exp_levels() { return exp_levels_; }
    const std::vector<std::int32_t>& exp_levels() const { return exp_levels_; }
    std::vector<std::int32_t>& helper_exp_levels() { return helper_exp_levels_; }
    const std::vector<std::int32_t>& helper_exp_levels() const { return helper_exp_levels_; }

    Perks& perks() { return perks_; }
    const Perks& perks() const { return perks_; }
    // Rebuilds the perks from "perk.1" to "perk.<count>" below "root/game/perks".
    void on_perks_count(std::int32_t count);

    Skills& skills() { return skills_; }
    const Skills& skills() const { return skills_; }
    SkillEvents& skill_events() { return skill_events_; }
    const SkillEvents& skill_events() const { return skill_events_; }
    TrophyManager& trophies() { return trophies_; }
    const TrophyManager& trophies() const { return trophies_; }
    GlobalShopItemsManager& global_shop_items() { return global_shop_items_; }
    const GlobalShopItemsManager& global_shop_items() const { return global_shop_items_; }
    quill::kestrel_game::logic::Action& statistics() { return statistics_; }
    const quill::kestrel_game::logic::Action& statistics() const { return statistics_; }

    // The equipped weapon; empty until the game gives one.
    const boost::shared_ptr<Weapon>& weapon() const { return current_weapon_; }
    void set_weapon(const boost::shared_ptr<Weapon>& weapon) { current_weapon_ = weapon; }

    bool robin_fire() const { return robin_fire_; }
    void set_robin_fire(bool on) { robin_fire_ = on; }
    bool geather_magic() const { return geather_magic_; }
    void set_geather_magic(bool on) { geather_magic_ = on; }

    // The starters add the mode of every game they start.
    void add_started_mode(const std::string& mode) { started_modes_.insert(mode); }
    // The difficulty screen offers the tutorial for a mode the player never started.
    bool mode_not_started(const std::string& mode) const { return started_modes_.count(mode) == 0; }
    const std::set<std::string>& started_modes() const { return started_modes_; }
    void add_opened_location(const std::string& name) { opened_locations_.insert(name); }
    bool location_opened(const std::string& name) const { return opened_locations_.count(name) != 0; }
    const std::set<std::string>& opened_locations() const { return opened_locations_; }
    // The tutorial screens the player has seen, kept among the profile's flags so that the
    // profile file keeps its layout; clearing shows every one of them again.
    static std::string tutorial_step_flag(const std::string& step) { return "tutorial_screen_" + step; }
    bool tutorial_step_shown(const std::string& step) const { return has_flag(tutorial_step_flag(step)); }
    void mark_tutorial_step_shown(const std::string& step) { set_flag(tutorial_step_flag(step)); }
    void clear_shown_tutorial_steps();
    void add_completed_mini_game(const std::string& name) { completed_mini_games_.insert(name); }
    bool mini_game_completed(const std::string& name) const { return completed_mini_games_.count(name) != 0; }

    // The entry of the bouquet name, made on first request.
    const boost::shared_ptr<AutoBouquetLevel>& auto_bouquet_level(const std::string& name);
    const AutoBouquetLevels& auto_bouquet_levels() const { return auto_bouquet_levels_; }

private:
    void save_progress(quill::io::OStream& out) const;
    void load_progress(quill::io::IStream& in);
    void save_perks(quill::io::OStream& out) const;
    void load_perks(quill::io::IStream& in);
    void save_bouquet_levels(quill::io::OStream& out) const;
    void load_bouquet_levels(quill::io::IStream& in);

    std::set<std::string> started_modes_;
    std::int32_t exp_ = 0;
    std::int32_t helper_exp_ = 0;
    std::int32_t level_ = 0;
    std::int32_t helper_level_ = 0;
    std::int32_t reserved_count_1_ = 0;
    std::int32_t reserved_count_2_ = 0;
    std::vector<std::int32_t> exp_levels_;
    std::vector<std::int32_t> helper_exp_levels_;
    Perks perks_;
    bool robin_fire_ = false;
    bool geather_magic_ = false;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> perks_holder_;
    boost::shared_ptr<Weapon> current_weapon_;
    Skills skills_;
    SkillEvents skill_events_;
    TrophyManager trophies_;
    std::set<std::string> opened_locations_;
    GlobalShopItemsManager global_shop_items_;
    AutoBouquetLevels auto_bouquet_levels_;
    quill::kestrel_game::logic::Action statistics_;
    std::set<std::string> completed_mini_games_;
};

}  // namespace sun_vale

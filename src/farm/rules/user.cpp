// The farm game's player profile.
#include "farm/rules/user.h"

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/weapon.h"
#include "farm/rules/perk.h"
#include "farm/shop/auto_bouquet_level.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Keeps a player's progress and moves it through two saved layouts, the profile and the game
// record. The perks follow a bound property count, and reset_progress puts the adventure's part
// back to its start. Both layouts share save_progress and load_progress and then add their own
// items. Everything is read by position, so each reader must follow its writer's order, and a new
// item belongs at the end of a layout with the version raised by one.
constexpr std::int32_t kProfileVersion = 7;
// Counted apart from the profile's version, since the same item has another threshold in each
// layout: global shop items need a version above 2 in the profile but above 0 here.
constexpr std::int32_t kProfileGameRecordVersion = 4;
constexpr char kPerksPath[] = "root/game/perks";
constexpr char kTrophiesPath[] = "root/trophies";
constexpr char kGlobalShopItemsPath[] = "root/game/global_shop_items";

// The threaded resource manager's state when the game's resources run, else an empty block of
// the same form, so the layout stays the same.
void save_resource_state(quill::io::OStream& out) {
    if (SVResourceManager::has_instance()) {
        if (const auto manager = quill::kestrel::thread_resources_manager::instance()) {
            manager->save(out);
            return;
        }
    }
    // Read back as version 0 and a count of 0, so a reader without the manager finds no entries to
    // pass over.
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(static_cast<std::int32_t>(0));
}

void load_resource_state(quill::io::IStream& in) {
    if (SVResourceManager::has_instance()) {
        if (const auto manager = quill::kestrel::thread_resources_manager::instance()) {
            manager->load(in);
            return;
        }
    }
    // Without a manager the block is still read through and dropped entry by entry, a number, a
    // name and a number each. Otherwise the items after it in the profile would be read from the
    // wrong place.
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::int32_t number = 0;
        std::string name;
        in.read_int(number);
        in.read_string(name);
        in.read_int(number);
    }
}

}  // namespace

// skill_events_ keeps a pointer to skills_, so skills_ must stay declared before it in the class
// and a User must not be copied memberwise.
User::User(const std::u16string& name, const std::string& folder)
    : quill::kestrel_game::logic::User(name, folder),
      skills_(Skills::from_document()),
      skill_events_(&skills_),
      trophies_(kTrophiesPath, "trophy"),
      global_shop_items_(kGlobalShopItemsPath) {
    perks_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>(kPerksPath, quill::kestrel::kCommonPropertyManagerId);
    // perks_holder_ is assigned before this call because on_perks_count takes the base path from
    // the holder's name.
    perks_holder_->get_int(
        "count", 0, quill::properties::make_property_value_updater<int>([this](int count) { on_perks_count(count); }));
    skill_events_.load_events();
}

User::~User() {
    // The binding goes before the list it fills.
    perks_holder_.reset();
}

void User::on_perks_count(std::int32_t count) {
    perks_.clear();
    // Returns before the cast below, where a negative count would become a huge size to reserve.
    if (count <= 0) return;
    perks_.reserve(static_cast<std::size_t>(count));
    const std::string base = perks_holder_ && !perks_holder_->name().empty() ? perks_holder_->name() : kPerksPath;
    for (std::int32_t i = 1; i <= count; ++i)
        perks_.push_back(boost::shared_ptr<Perk>(new Perk(base + "/perk." + std::to_string(i))));
}

const boost::shared_ptr<AutoBouquetLevel>& User::auto_bouquet_level(const std::string& name) {
    // The lookup adds an empty pointer for a new name, which the next line fills. The returned
    // reference stays good while other names are added, but not after reset_progress or
    // load_bouquet_levels clears the map.
    boost::shared_ptr<AutoBouquetLevel>& entry = auto_bouquet_levels_[name];
    if (!entry) entry.reset(new AutoBouquetLevel(name));
    return entry;
}

void User::clear_shown_tutorial_steps() {
    const std::string prefix = tutorial_step_flag(std::string());
    std::set<std::string>& all = flags();
    // The set is sorted, so the flags with this prefix stand together: lower_bound finds the first
    // and the loop ends at the first one without it. erase returns the following element, which
    // keeps the iterator valid.
    for (auto it = all.lower_bound(prefix); it != all.end() && it->compare(0, prefix.size(), prefix) == 0;)
        it = all.erase(it);
}

void User::reset_progress() {
    exp_ = helper_exp_ = level_ = helper_level_ = 0;
    for (const auto& perk : perks_) perk->reset_level();
    skills_ = Skills::from_document();
    // skills_ was assigned in place just above, so its address is unchanged and the fresh counter
    // can point at it again.
    skill_events_ = SkillEvents(&skills_);
    robin_fire_ = geather_magic_ = false;
    global_shop_items_.load();
    auto_bouquet_levels_.clear();
    current_weapon_.reset();
    statistics_ = quill::kestrel_game::logic::Action();
}

void User::save_perks(quill::io::OStream& out) const {
    // No count is written. load_perks reads one record for each perk in the list at that time, so
    // the list must have the same length and order as when it was saved.
    for (const auto& perk : perks_) perk->save(out);
}

void User::load_perks(quill::io::IStream& in) {
    for (const auto& perk : perks_) {
        if (!in) return;
        perk->load(in);
    }
}

void User::save_bouquet_levels(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(auto_bouquet_levels_.size()));
    for (const auto& [name, level] : auto_bouquet_levels_) {
        out.write_std_string(name);
        level->save(out);
    }
}

void User::load_bouquet_levels(quill::io::IStream& in) {
    auto_bouquet_levels_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string name;
        // The name comes first because the level's constructor takes it. A name that can't be read
        // ends the loading and leaves the levels read so far.
        if (!in.read_string(name)) return;
        boost::shared_ptr<AutoBouquetLevel> level(new AutoBouquetLevel(name));
        level->load(in);
        auto_bouquet_levels_[name] = level;
    }
}

// The part both layouts share: experience, level, perks, the two switches, the helper, skills,
// skill events and trophies.
void User::save_progress(quill::io::OStream& out) const {
    out.write_int(exp_);
    out.write_int(level_);
    save_perks(out);
    out.write_bool(robin_fire_);
    out.write_bool(geather_magic_);
    out.write_int(helper_exp_);
    out.write_int(helper_level_);
    // The reserved counts are only carried along: the values load_progress read are written back,
    // which keeps the layout's shape.
    out.write_int(reserved_count_1_);
    out.write_int(reserved_count_2_);
    skills_.save(out);
    skill_events_.save(out);
    trophies_.save(out);
}

// Takes no version and runs before either layout's version checks, so a change in this order would
// break the reading of old profiles and old game records alike.
void User::load_progress(quill::io::IStream& in) {
    in.read_int(exp_);
    in.read_int(level_);
    load_perks(in);
    in.read_bool(robin_fire_);
    in.read_bool(geather_magic_);
    in.read_int(helper_exp_);
    in.read_int(helper_level_);
    in.read_int(reserved_count_1_);
    in.read_int(reserved_count_2_);
    skills_.load(in);
    skill_events_.read(in);
    trophies_.load(in);
}

void User::save_extra(quill::io::OStream& out) const {
    out.write_int(kProfileVersion);
    out.write_string_set(started_modes_);
    save_progress(out);
    save_resource_state(out);
    out.write_string_set(opened_locations_);
    global_shop_items_.save(out);
    save_bouquet_levels(out);
    quill::io::write_item(out, current_weapon_);
    statistics_.save(out);
    out.write_string_set(completed_mini_games_);
}

void User::load_extra(quill::io::IStream& in) {
    std::int32_t version = 0;
    // A stream that fails here leaves the profile as it was.
    if (!in.read_int(version)) return;
    in.read_string_set(started_modes_);
    load_progress(in);
    // Each step asks for one version more than the last. A version 3 profile gives the resource
    // state, the opened locations and the global shop items, and stops before the bouquet levels.
    if (version > 0) load_resource_state(in);
    if (version > 1) in.read_string_set(opened_locations_);
    if (version > 2) global_shop_items_.load(in);
    if (version > 3) load_bouquet_levels(in);
    if (version > 4) quill::io::read_item(in, current_weapon_);
    if (version > 5) statistics_.load(in);
    if (version > 6) in.read_string_set(completed_mini_games_);
}

// Leaves out started modes, opened locations and completed mini-games, so loading an older saved
// game doesn't take them back from the player.
void User::save_game_record(quill::io::OStream& out) const {
    out.write_int(kProfileGameRecordVersion);
    save_progress(out);
    global_shop_items_.save(out);
    save_bouquet_levels(out);
    quill::io::write_item(out, current_weapon_);
    statistics_.save(out);
}

void User::load_game_record(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return;
    load_progress(in);
    // A version 2 record gives the shop items and bouquet levels but neither weapon nor
    // statistics.
    if (version > 0) global_shop_items_.load(in);
    if (version > 1) load_bouquet_levels(in);
    if (version > 2) quill::io::read_item(in, current_weapon_);
    if (version > 3) statistics_.load(in);
}

}  // namespace sun_vale

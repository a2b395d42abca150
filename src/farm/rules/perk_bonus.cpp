// One bonus of a perk level.
#include "farm/rules/perk_bonus.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <iterator>
#include <memory>

#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Turns a perk node's "type" into an amount that goes to the game's bonus totals and to the
// placeholders of description texts. The table below drives it all: a row names the property that
// holds the amount and says whether it is an integer or a fraction. A change of "type" runs the
// handler, which stores the kind and binds the matching property to a member; applying and text
// substitution later find the row again by the stored kind. The designer's chooser offers the
// names of the same table.
constexpr PerkBonusKind kKinds[] = {
    {"add_exp_per", "exp_percents", false},
    {"add_bug_items_per", "percents", false},
    {"add_trade_bonus_per", "percents", false},
    {"add_product_capacity_per", "percents", false},
    {"add_count_ridges", "count", true},
    {"add_count_bouquets", "count", true},
    {"add_prizes_bonus_per", "percents", false},
    {"add_prizes_chance_per", "percents", false},
    {"percent_critical_hero_add", "percents", false},
    {"percent_critical_helper_add", "percents", false},
    {"percent_produce_on_pour_hero", "percents", false},
    {"percent_produce_on_pour_helper", "percents", false},
    {"percent_upgrade_veg_on_pour_hero", "percents", false},
    {"percent_upgrade_veg_on_pour_helper", "percents", false},
    {"percent_chance_pour_all_vegetation_hero", "percents", false},
    {"percent_chance_pour_all_vegetation_helper", "percents", false},
    {"percent_chance_pour_no_water", "percents", false},
    {"percent_chance_multiple_exp_hero", "percents", false},
    {"percent_chance_multiple_exp_helper", "percents", false},
    {"percent_helper_speed_on_attack_bug", "percents", false},
    {"percent_helper_attack_speed", "percents", false},
    {"level_helper_geather_prizes", "level_add", true},
    {"percent_helper_speed_add", "percents", false},
    {"percent_helper_fire_attack_add", "percents", false},
    {"percent_hero_stun_bug", "percents", false},
    {"percent_helper_stun_bug", "percents", false},
    {"percent_hero_stun_time_add", "percents", false},
    {"percent_helper_stun_time_add", "percents", false},
    {"add_exp_per_helper", "exp_percents", false},
    {"percent_chance_sell_bouquet_2_price", "percents", false},
    {"percent_chance_buy_items_cheap", "percents", false},
    {"perk_quest_level", "level_add", true},
    {"percent_time_waiting_geather_magic", "percents", false},
    {"perk_geather_magic_level", "level_add", true},
    {"perk_combo_attack_level", "level_add", true},
    {"percent_decreas_time_to_robin_candle", "percents", false},
    {"percent_increas_time_robin_candle_effect", "percents", false},
};

// Every value property named in the table above must be listed here too: the type handler walks
// this list alone, so an amount under another name would not be bound.
constexpr const char* kValueProperties[] = {"exp_percents", "percents", "count", "level_add"};

}  // namespace

// The pointer leads into the static table, so callers may keep it.
const PerkBonusKind* find_perk_bonus_kind(const std::string& kind) {
    for (const PerkBonusKind& entry : kKinds)
        if (kind == entry.name) return &entry;
    return nullptr;
}

std::size_t perk_bonus_kind_count() { return std::size(kKinds); }

// The index is not checked; it must be below perk_bonus_kind_count().
const PerkBonusKind& perk_bonus_kind_at(std::size_t index) { return kKinds[index]; }

PerkBonus::PerkBonus(const std::string& path, Game* game)
    : KestrelPropertyHolder(path, quill::kestrel::kCommonPropertyManagerId), game_(game) {
    if (quill::properties::property_selecters())
        quill::properties::set_selecter(path, "type", std::make_shared<PerkBonusStringListPropertyValueSelecter>());
    // The result is dropped because the handler stores the kind itself. The handler captures this
    // object's address, which must therefore not change.
    get_string("type", "", quill::properties::make_property_value_updater<std::string>([this](const std::string& kind) {
                   on_type_changed(kind);
               }));
}

PerkBonus::~PerkBonus() = default;

// For "add_exp_per" this binds "exp_percents" to percents_ and flags "percents", "count" and
// "level_add" where the node has them. An unknown kind is still stored, but binds nothing and has
// all four flagged.
void PerkBonus::on_type_changed(const std::string& kind) {
    kind_ = kind;
    const PerkBonusKind* entry = find_perk_bonus_kind(kind);
    for (const char* key : kValueProperties) {
        // The std::string makes this compare text; two plain char pointers would compare
        // addresses.
        const bool used = entry && std::string(entry->value_property) == key;
        if (used && !entry->integer) {
            percents_ = get_float(key, 0.0f, quill::properties::make_value_updater(&percents_));
        } else if (used) {
            count_ = get_int(key, 0, quill::properties::make_value_updater(&count_));
        } else if (quill::properties::Properties* own = node()) {
            // A value the kind does not read stays in the document, flagged for the designer.
            if (quill::properties::Property* property = own->own_property(key)) property->set_flag(true);
        }
    }
}

// Nothing records that the bonus was applied, so each call passes the amount on again.
void PerkBonus::apply() const {
    const PerkBonusKind* entry = find_perk_bonus_kind(kind_);
    if (!entry || !game_ || !game_->bonuses()) return;
    if (entry->integer) game_->bonuses()->add(kind_, count_, 0.0f);
    else game_->bonuses()->add(kind_, 0, percents_);
}

// Each bonus is rounded before it is summed: two of 0.125 give 13 + 13 = 26, not 25.
void PerkBonus::add_substitutions(Sums& sums) const {
    const PerkBonusKind* entry = find_perk_bonus_kind(kind_);
    if (!entry) return;
    // Half a hundredth added, then truncated toward zero: -0.1 shows as -9.
    const std::int32_t share = entry->integer ? count_ : static_cast<std::int32_t>(percents_ * 100.0f + 0.5f);
    // A placeholder not yet in the map starts from zero.
    sums["%" + kind_ + "%"] += share;
}

std::size_t PerkBonusStringListPropertyValueSelecter::strings_count() const {
    if (kinds_.empty())
        for (const PerkBonusKind& entry : kKinds) kinds_.emplace_back(entry.name);
    return kinds_.size();
}

// Does not fill the list itself, so strings_count() or item() must have run first.
std::string PerkBonusStringListPropertyValueSelecter::string_at(std::size_t index) const {
    if (index >= kinds_.size()) return std::string();
    return kinds_[index];
}

const char* PerkBonusStringListPropertyValueSelecter::item(int index) const {
    // Called for its side effect: the list must be filled before the range check.
    strings_count();
    if (index < 0 || static_cast<std::size_t>(index) >= kinds_.size()) return nullptr;
    // The pointer stays good while the selecter lives, since the list is not changed once filled.
    return kinds_[static_cast<std::size_t>(index)].c_str();
}

}  // namespace sun_vale

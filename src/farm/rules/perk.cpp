// A perk of the hero or the helper.
#include "farm/rules/perk.h"

#include <algorithm>

#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/condition.h"
#include "farm/rules/perk_bonus.h"
#include "kestrel/config/config_value.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

// Objects made by the factory come from the default constructor and have no path, so
// bind_properties leaves them untouched.
QUILL_REGISTER_FACTORY(sun_vale::Perk)

namespace sun_vale {

namespace {

const quill::kestrel::ConfigValueReadOnly<bool> perk_debug_value("properties_perk_debug/@debug_perk", false);

// Widens byte by byte without decoding, so the text must be plain ASCII, as placeholder names are
// expected to be.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

Perk::Perk() = default;

Perk::Perk(const std::string& path)
    : path_(path),
      holder_(std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId)) {
}

Perk::~Perk() = default;

void Perk::set_level(std::int32_t level) {
    level_ = level;
    clamp_level();
}

// Before binding, levels_count_ is still 0 and would cut every loaded level to 0, so only the
// lower limit applies. Once bound with 5 levels, a saved 8 becomes 5; a negative count is treated
// as 0.
void Perk::clamp_level() {
    level_ = std::max(level_, 0);
    if (bound_) level_ = std::min(level_, std::max(levels_count_, 0));
}

void Perk::rebind() {
    // The game must be set first, because the bonuses and conditions built during binding receive
    // game_ in their constructors.
    if (game_) bind_properties();
}

void Perk::bind_properties() {
    if (path_.empty()) return;
    // A fresh holder, so a second binding does not stack its updaters on the first.
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path_, quill::kestrel::kCommonPropertyManagerId);
    name_ = holder_->get_string("name", "", quill::properties::make_value_updater(&name_));
    // The returned count is ignored: the level records are built only in the callback, which also
    // rebuilds them when the property changes.
    holder_->get_int("levels_count", 0, quill::properties::make_property_value_updater<int>([this](int count) {
                         on_levels_count_changed(count);
                     }));
    helper_perk_ = holder_->get_bool("helper_perk", false, quill::properties::make_value_updater(&helper_perk_));
    common_desc_ = holder_->get_bool("common_desc", true, quill::properties::make_value_updater(&common_desc_));
    // In debug mode the current level is written to the property before the updater is attached,
    // so the watched value starts from the real level. Later edits go through set_level, which
    // clamps them but applies no bonuses.
    if (perk_debug_value.value()) {
        holder_->get_int("perk_level", level_);
        if (quill::properties::Properties* node = holder_->node()) {
            if (quill::properties::Property* property = node->own_property("perk_level")) {
                property->set_flag(true);
                property->set_value(std::to_string(level_));
            }
        }
        holder_->get_int("perk_level", level_,
                         quill::properties::make_property_value_updater<int>([this](int level) { set_level(level); }));
    }
}

// Builds records for level 0 up to and including count, so a count of 3 gives four records. The
// old records go first, along with their holders, bonuses and conditions.
void Perk::on_levels_count_changed(std::int32_t count) {
    levels_.clear();
    levels_count_ = count;
    bound_ = true;
    const std::string base = holder_ ? holder_->name() : path_;
    for (std::int32_t i = 0; i <= count; ++i) {
        auto data = boost::shared_ptr<LevelData>(new LevelData);
        data->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            base + "/levels/level_" + std::to_string(i), quill::kestrel::kCommonPropertyManagerId);
        // The record must be in the map before the two counts are read, since their callbacks look
        // it up by level number. Capturing the number rather than the record also lets a callback
        // that comes after clear_levels find nothing and return.
        levels_[i] = data;
        data->holder->get_int("bonus_count", 0, quill::properties::make_property_value_updater<int>([this, i](int n) {
                                  on_bonus_count_changed(i, n);
                              }));
        data->holder->get_int("condition_count", 0,
                              quill::properties::make_property_value_updater<int>(
                                  [this, i](int n) { on_condition_count_changed(i, n); }));
    }
    // Needs bound_ and the new count set above; this is where a level loaded before binding is cut
    // to the catalogue's range.
    clamp_level();
}

void Perk::on_bonus_count_changed(std::int32_t level, std::int32_t count) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) return;
    LevelData& data = *found->second;
    data.bonuses.clear();
    // Catalogue nodes are numbered from 1: a count of 2 reads "bonus.1" and "bonus.2" under the
    // level's node. A count of zero leaves the list empty.
    for (std::int32_t j = 1; j <= count; ++j)
        data.bonuses.push_back(
            boost::shared_ptr<PerkBonus>(new PerkBonus(data.holder->name() + "/bonus." + std::to_string(j), game_)));
}

void Perk::on_condition_count_changed(std::int32_t level, std::int32_t count) {
    const auto found = levels_.find(level);
    if (found == levels_.end()) return;
    LevelData& data = *found->second;
    data.conditions.clear();
    // Numbered from 1 like the bonuses, but under "conditions.<j>".
    for (std::int32_t j = 1; j <= count; ++j)
        data.conditions.push_back(
            boost::shared_ptr<Condition>(new Condition(data.holder->name() + "/conditions." + std::to_string(j), game_,
                                                       quill::kestrel::kCommonPropertyManagerId)));
}

bool Perk::level_conditions_met(std::int32_t level) const {
    const auto found = levels_.find(level);
    // A level without a record has nothing to forbid it, so it counts as met.
    if (found == levels_.end()) return true;
    for (const auto& condition : found->second->conditions)
        if (!condition->is_active()) return false;
    return true;
}

// Only the new level's bonuses are applied, because those of the lower levels are already in the
// totals: going from 2 to 3 applies level 3 alone. The conditions are not tested again here.
void Perk::level_up() {
    if (level_ >= levels_count_) return;
    ++level_;
    const auto found = levels_.find(level_);
    if (found == levels_.end()) return;
    for (const auto& bonus : found->second->bonuses) bonus->apply();
}

// Starts again from level 0, so calling it on totals that already hold this perk's bonuses would
// count them twice.
void Perk::apply_all_bonuses() const {
    for (std::int32_t i = 0; i <= level_; ++i) {
        const auto found = levels_.find(i);
        if (found == levels_.end()) continue;
        for (const auto& bonus : found->second->bonuses) bonus->apply();
    }
}

std::string Perk::name_text_key() const {
    if (name_.empty() && level_ >= levels_count_) return std::string();
    return "root/perks/" + name_ + "/@name";
}

std::string Perk::desc_text_key(bool next_level) const {
    if (name_.empty() || (next_level && level_ >= levels_count_)) return std::string();
    if (common_desc_) return "root/perks/" + name_ + "/@desc";
    // For a perk named "luck" at level 2, the current text is under "luck_2" and the next level's
    // under "luck_3".
    return "root/perks/" + name_ + "_" + std::to_string(next_level ? level_ + 1 : level_) + "/@desc";
}

void Perk::fill_substitutions(Substitutions& substitutions, bool next_level, bool from_level_zero) const {
    // At level 2 with next_level set, last is 3: from_level_zero sums levels 0 to 3, otherwise
    // only level 3 is read. "%level%" becomes 3 in both cases.
    const std::int32_t last = level_ + (next_level ? 1 : 0);
    const std::int32_t first = from_level_zero ? 0 : last;
    // One set of sums is shared by all the levels visited, so each placeholder is substituted
    // once, with its total.
    PerkBonus::Sums sums;
    for (std::int32_t i = first; i <= last; ++i) {
        const auto found = levels_.find(i);
        if (found == levels_.end()) continue;
        for (const auto& bonus : found->second->bonuses) bonus->add_substitutions(sums);
    }
    for (const auto& [placeholder, sum] : sums) add_number_substitution(substitutions, widen(placeholder), sum);
    add_number_substitution(substitutions, u"%level%", last);
}

quill::io::OStream& Perk::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(level_);
    return out;
}

quill::io::IStream& Perk::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t level = 0;
    // Both values are read before anything changes, so a failed read leaves the current level as
    // it was.
    if (!in.read_int(version) || !in.read_int(level)) return in;
    // Loading applies no bonuses; apply_all_bonuses does that for the restored level.
    set_level(level);
    return in;
}

}  // namespace sun_vale

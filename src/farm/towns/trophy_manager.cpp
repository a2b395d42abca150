// The trophies of one player profile.
#include "farm/towns/trophy_manager.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Builds trophies from property documents, raises their levels when the player meets a level's
// conditions, and passes the reached level's bonuses to the game's bonus record. The manager turns
// a list of names into trophies sorted by name; each trophy's level count then creates a condition
// table and a bonus table per level. Updaters that capture the object fill these tables, so a
// changed list goes through the same code as the first one. A save holds names, paths and levels
// but no tables, which are read again from the documents.
QUILL_REGISTER_FACTORY(sun_vale::Trophy)
QUILL_REGISTER_FACTORY(sun_vale::TrophyManager)

namespace sun_vale {

namespace {

// Serves only as the choice list for the designer; condition_holds does not check a kind against
// it.
constexpr char kTrophyConditionKinds[] =
    "bug_killed; bouquet_selled; task_completed; economical_watering; this_trophy_level; fast_action; "
    "max_level_of_skill; full_upgraded_farm; no_lose_vegetations_on_full_farm; have_mark";
// Serves both as the designer's choice list and as the filter in trophy_bonus_kind, so a kind
// missing here is never applied to the game.
constexpr char kTrophyBonusKinds[] =
    "percent_hero_attack_bug_add; percent_add_price_to_sell_bouquet; percents_add_to_exp_hero_and_robin; "
    "percent_chance_pour_no_water; percent_exp_add_for_fast_actions; percent_helper_attack_add; "
    "percent_chance_pour_all_vegetation_helper; percent_add_vegetation_life; percent_decrease_price_update_veg; "
    "percent_chance_prizes_add; percent_flycatcher_head_speed_add; percent_decrease_price_decoration";
// Levels a document may ask for: a negative count reads as 0, a huge one stops here.
constexpr std::int32_t kMaxTrophyLevel = 1000;

// The set is built from the list on the first call and reused afterwards.
bool trophy_bonus_kind(const std::string& kind) {
    static const std::set<std::string> kinds = [] {
        std::vector<std::string> list;
        split_semicolon_list(list, kTrophyBonusKinds);
        return std::set<std::string>(list.begin(), list.end());
    }();
    return kinds.count(kind) != 0;
}

// The non-empty entries of a ';' list.
std::vector<std::string> trophy_list_entries(const std::string& text) {
    std::vector<std::string> entries;
    split_semicolon_list(entries, text.c_str());
    entries.erase(std::remove(entries.begin(), entries.end(), std::string()), entries.end());
    return entries;
}

// Entries of one kind can carry different numbers to stand side by side in a level. The full entry
// stays the key and the node name, while the stripped kind decides how it is handled.
std::string trophy_entry_kind(const std::string& entry) {
    std::string kind = entry;
    quill::kestrel_game::utils::strip_name_number(kind);
    return kind;
}

// Does nothing unless property selecters exist, so the choices are offered only while designing.
void offer_trophy_choice(const std::string& holder, const char* key, const char* items, bool flags) {
    if (!quill::properties::property_selecters()) return;
    quill::properties::set_selecter(holder, key, quill::properties::make_strings_selecter(items, flags, flags, flags));
}

// The profile's counter, or false when it never counted.
bool trophy_counter(const User* player, const std::string& name, std::int32_t& value) {
    if (!player) return false;
    const auto& params = player->statistics().params();
    const auto found = params.find(name);
    if (found == params.end()) return false;
    // The statistic is kept as text and cut to a whole number: "12.7" counts as 12. When false is
    // returned the value is left untouched, so callers set it to 0 first.
    value = static_cast<std::int32_t>(std::atof(found->second.c_str()));
    return true;
}

// Adds both counters, and one that never counted adds 0: 7 gathers and no pours give 7.
std::int32_t trophy_fast_actions(const User* player) {
    std::int32_t gather = 0;
    std::int32_t pour = 0;
    trophy_counter(player, "fast_gather", gather);
    trophy_counter(player, "fast_pour", pour);
    return gather + pour;
}

}  // namespace

Trophy::Trophy() = default;

Trophy::Trophy(const std::string& name, const std::string& path, const std::string& manager_id)
    : name_(name), path_(path), manager_id_(manager_id) {
    load();
}

Trophy::~Trophy() {
    // The holder goes before the tables, because its updater captures this and on_max_level writes
    // into them.
    holder_.reset();
    level_conditions_.clear();
    level_bonuses_.clear();
}

void Trophy::load() {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path_, manager_id_);
    // The returned count is not used; the updater hands it to on_max_level, which builds the
    // tables.
    holder_->get_int("max_level", 0,
                     quill::properties::make_property_value_updater<int>([this](int count) { on_max_level(count); }));
    enabled_ = holder_->get_bool("enabled", true, quill::properties::make_value_updater(&enabled_));
}

void Trophy::on_max_level(std::int32_t count) {
    // A count of -3 becomes 0 and 5000 becomes 1000. The loop below includes both ends, so a
    // maximum of 3 makes four tables, levels 0 to 3.
    max_level_ = std::clamp(count, 0, kMaxTrophyLevel);
    level_conditions_.clear();
    const bool designing = quill::properties::property_selecters() != nullptr;
    for (std::int32_t level = 0; level <= max_level_; ++level) {
        const std::string node = path_ + "/level_" + std::to_string(level);
        LevelTable& conditions = level_conditions_[level];
        // The holder is stored in the table so that it outlives this call along with its updater.
        // The updater captures the level number, not the table reference, and on_level_conditions
        // looks the table up again.
        conditions.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
        // The choice and the read below must name the same key, "condtions", for the selecter to
        // belong to this property.
        offer_trophy_choice(node, "condtions", kTrophyConditionKinds, true);
        conditions.holder->get_string(
            "condtions", "",
            quill::properties::make_property_value_updater<std::string>(
                [this, level](const std::string& text) { on_level_conditions(level, text); }));
        // Bonuses get their own holder on the same node, so each table keeps the one that feeds
        // it.
        LevelTable& bonuses = level_bonuses_[level];
        bonuses.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
        offer_trophy_choice(node, "bonuses", kTrophyBonusKinds, true);
        bonuses.holder->get_string("bonuses", "",
                                   quill::properties::make_property_value_updater<std::string>(
                                       [this, level](const std::string& text) { on_level_bonuses(level, text); }));
        // The texts are read only while designing; the results are dropped here, and the holder is
        // kept per level.
        if (designing) {
            auto texts = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
            texts->get_string("name", "root/trophies/" + name_ + "/@name");
            texts->get_string("desc", "root/trophies/" + name_ + "/@desc");
            level_text_holders_[level] = texts;
        }
    }
}

// Each list rebuilds its table, so an entry the designer removed leaves it at once.
void Trophy::on_level_conditions(std::int32_t level, const std::string& text) {
    LevelTable& table = level_conditions_[level];
    table.entries.params().clear();
    const std::string node = path_ + "/level_" + std::to_string(level);
    for (const std::string& entry : trophy_list_entries(text)) {
        const std::string kind = trophy_entry_kind(entry);
        const std::string entry_node = node + "/" + entry;
        // This holder lives for one entry and reads without an updater, so a changed count or name
        // is picked up when the list is next parsed.
        quill::kestrel::KestrelPropertyHolder holder(entry_node, manager_id_);
        if (kind == "max_level_of_skill") {
            offer_trophy_choice(entry_node, "skill_name",
                                "trade; attack; farm; helper_attack; helper_product; helper_pour", false);
            table.entries.set_param(entry, holder.get_string("skill_name", ""));
        } else if (kind == "have_mark") {
            table.entries.set_param(entry, holder.get_string("mark_name", ""));
        } else if (kind == "full_upgraded_farm") {
            offer_trophy_choice(entry_node, "locations", "location_1; location_2; location_3; location_4; location_5",
                                false);
            // The value is itself a ';' list, kept as one text and split again in condition_holds.
            table.entries.set_param(entry, holder.get_string("locations", "location_1; location_2"));
        } else {
            // Counts are stored as text like the other values, and condition_holds turns them back
            // with atoi.
            table.entries.set_param(entry, std::to_string(holder.get_int("count", 0)));
        }
    }
}

void Trophy::on_level_bonuses(std::int32_t level, const std::string& text) {
    LevelTable& table = level_bonuses_[level];
    table.entries.params().clear();
    const std::string node = path_ + "/level_" + std::to_string(level);
    for (const std::string& entry : trophy_list_entries(text)) {
        quill::kestrel::KestrelPropertyHolder holder(node + "/" + entry, manager_id_);
        // The percent is a fraction, 0.05 for 5%: bonus_placeholders multiplies the sum by 100 for
        // display.
        table.entries.set_param(entry, holder.get_float("percent", 0.0f));
    }
}

// Uses the game without a null check, so the caller must test it first, as can_advance does. The
// value means a skill, a mark, a list of locations or a target number, depending on the kind, so
// the text kinds are handled before atoi.
bool Trophy::condition_holds(const std::string& kind, const std::string& value, Game* game) const {
    const boost::shared_ptr<User> player = game->user();
    if (kind == "max_level_of_skill") return player && player->skills().skill_at_max_level(value);
    if (kind == "have_mark") return game->has_mark(value);
    // Every named location needs its town, its farm and a fully upgraded farm; the first that
    // falls short ends the check. A list with no names in it holds.
    if (kind == "full_upgraded_farm") {
        std::vector<std::string> locations;
        split_semicolon_list(locations, value.c_str());
        for (const std::string& location : locations) {
            if (location.empty()) continue;
            if (!game->have_town(location) || !game->have_farm(location)) return false;
            const boost::shared_ptr<Farm> farm = game->find_farm(location);
            if (!farm || !farm->fully_upgraded()) return false;
        }
        return true;
    }
    const std::int32_t target = std::atoi(value.c_str());
    if (kind == "this_trophy_level") return level_ >= target;
    if (kind == "fast_action") return trophy_fast_actions(player.get()) >= target;
    std::int32_t count = 0;
    // Other kinds are looked up as a statistic of the same name. One that never counted fails even
    // for a target of 0, whereas fast_action with a target of 0 holds, as its missing counters
    // read as 0.
    return trophy_counter(player.get(), kind, count) && count >= target;
}

bool Trophy::can_advance(Game* game) const {
    if (!game || !enabled_ || level_ >= max_level_) return false;
    // Conditions belong to the level being reached: a trophy at level 1 is judged by the table of
    // level 2. All entries must hold, and an empty table lets the trophy rise.
    const auto found = level_conditions_.find(level_ + 1);
    if (found == level_conditions_.end()) return false;
    for (const auto& [entry, value] : found->second.entries.params()) {
        if (!condition_holds(trophy_entry_kind(entry), value, game)) return false;
    }
    return true;
}

// Rises by one level at most per call, even if later levels' conditions hold too. The bonuses of
// the level then held are applied whether or not it rose.
void Trophy::advance(Game* game) {
    if (can_advance(game)) ++level_;
    apply_level_bonuses(level_, game);
}

// Adds the bonuses of the given level alone, not those of the levels below it. A disabled trophy,
// a missing bonus record or a level without a table adds nothing.
void Trophy::apply_level_bonuses(std::int32_t level, Game* game) const {
    if (!enabled_ || !game || !game->bonuses()) return;
    const auto found = level_bonuses_.find(level);
    if (found == level_bonuses_.end()) return;
    GameBonuses& record = *game->bonuses();
    for (const auto& [entry, value] : found->second.entries.params()) {
        const std::string kind = trophy_entry_kind(entry);
        if (trophy_bonus_kind(kind)) record.add_extra(kind, static_cast<float>(std::atof(value.c_str())));
    }
}

// Returns a reference to a member that the next call clears and refills, so a caller that needs
// the texts longer must copy them. The map is empty when there is no next level.
const Trophy::Placeholders& Trophy::progress_placeholders(GameHost* session) {
    progress_placeholders_.clear();
    const auto found = level_conditions_.find(level_ + 1);
    if (found == level_conditions_.end()) return progress_placeholders_;
    const User* player = session ? session->user().get() : nullptr;
    for (const auto& [entry, value] : found->second.entries.params()) {
        const std::string kind = trophy_entry_kind(entry);
        // A skill condition stores a name, so it has no number to show.
        if (kind == "max_level_of_skill") continue;
        std::int32_t current = 0;
        if (kind == "fast_action") {
            current = trophy_fast_actions(player);
        } else {
            trophy_counter(player, kind, current);
        }
        // Gives the present count and the target, such as "30 / 50". The count is not capped, so
        // it can pass the target.
        progress_placeholders_[u"%count%"] = delimiter_int(current) + u" / " + delimiter_int(std::atoi(value.c_str()));
    }
    return progress_placeholders_;
}

const Trophy::Placeholders& Trophy::bonus_placeholders() {
    bonus_placeholders_.clear();
    float sum = 0.0f;
    for (const auto& [level, table] : level_bonuses_) {
        // Stopping here relies on the tables being ordered by level.
        if (level > level_) break;
        for (const auto& entry : table.entries.params()) sum += static_cast<float>(std::atof(entry.second.c_str()));
    }
    // Adding 0.5 before the cut rounds a positive sum to the nearest whole percent. At level 2,
    // with 0.05 from level 1 and 0.10 from level 2, the text shows 15.
    bonus_placeholders_[u"%bonus_percent%"] = delimiter_int(static_cast<std::int32_t>(sum * 100.0f + 0.5f));
    return bonus_placeholders_;
}

// The level is the only progress written. The fields must stay in the order in which load reads
// them.
quill::io::OStream& Trophy::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_std_string(name_);
    out.write_std_string(path_);
    out.write_std_string(manager_id_);
    out.write_int(level_);
    return out;
}

quill::io::IStream& Trophy::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // A failed read returns before load() runs, so the tables are not rebuilt, though fields read
    // up to then have already changed.
    if (!in.read_int(version) || !in.read_string(name_) || !in.read_string(path_) || !in.read_string(manager_id_) ||
        !in.read_int(level_))
        return in;
    // Levels only rise from 0; a damaged record starts the trophy afresh.
    level_ = std::max(level_, 0);
    // Must follow the reads, as the tables are built from the path and manager id just taken from
    // the record.
    load();
    return in;
}

TrophyManager::TrophyManager() = default;

TrophyManager::TrophyManager(const std::string& path, const std::string& manager_id)
    : path_(path), manager_id_(manager_id) {
    load();
}

TrophyManager::~TrophyManager() { holder_.reset(); }

void TrophyManager::load() {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path_, manager_id_);
    holder_->get_string("trophys", "",
                        quill::properties::make_property_value_updater<std::string>(
                            [this](const std::string& text) { on_trophy_list(text); }));
}

// Replaces all trophies with newly built ones, so levels reached by the old objects are not
// carried over. Each trophy's node is the manager's path followed by its name.
void TrophyManager::on_trophy_list(const std::string& text) {
    trophies_.clear();
    std::vector<std::string> names;
    split_semicolon_list(names, text.c_str());
    for (const std::string& name : names) {
        if (!name.empty()) add(boost::shared_ptr<Trophy>(new Trophy(name, path_ + "/" + name, manager_id_)));
    }
}

// Inserts at the sorted place, so the list stays ordered by name as long as additions go through
// here: "b" lands between "a" and "c". The trophy must not be null, since its name is read.
void TrophyManager::add(const boost::shared_ptr<Trophy>& trophy) {
    const auto place = std::upper_bound(
        trophies_.begin(), trophies_.end(), trophy->name(),
        [](const std::string& name, const boost::shared_ptr<Trophy>& other) { return name < other->name(); });
    trophies_.insert(place, trophy);
}

quill::io::OStream& TrophyManager::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_std_string(path_);
    out.write_std_string(manager_id_);
    quill::io::write_item(out, trophies_);
    return out;
}

quill::io::IStream& TrophyManager::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version) || !in.read_string(path_) || !in.read_string(manager_id_)) return in;
    // Builds the trophies listed in the document first; they stay in place if reading the saved
    // ones fails below.
    load();
    std::vector<boost::shared_ptr<Trophy>> saved;
    quill::io::read_item(in, saved);
    if (!in) return in;
    // The saved trophies take the place of those just built, bringing their levels with them.
    // Adding them one by one sorts them by name again, whatever their order in the record.
    trophies_.clear();
    for (const auto& trophy : saved) {
        // A damaged record may name one trophy twice; it is held once.
        if (trophy && std::find(trophies_.begin(), trophies_.end(), trophy) == trophies_.end()) add(trophy);
    }
    return in;
}

}  // namespace sun_vale

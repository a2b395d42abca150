// The quests info catalogue: its rebuild from the towns' tasks, the progress of each condition
// kind, the count placeholders and the saved record.
#include "farm/towns/quests_info.h"

#include <string>

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/text/conversion.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

using quill::kestrel_game::logic::Action;

namespace {

constexpr int kQuestsInfoTowns = 5;
// save writes these three numbers and load uses the numbers it reads back to decide which later
// fields to expect. A new field therefore needs a raised number here, a write at the end of its
// own block and a matching version test in load.
constexpr std::int32_t kQuestsInfoVersion = 1;
constexpr std::int32_t kQuestInfoRecordVersion = 2;
constexpr std::int32_t kQuestInfoEntryVersion = 1;

// The result points into the action's own parameters: it is null when the name is absent and stays
// usable only while that action lives unchanged. A parameter that is present but empty still gives
// a non-null pointer, so an empty "holder_name" ends the search in default_task_holder.
const std::string* quests_info_parameter(const Action& action, const char* name) {
    const auto found = action.params().find(name);
    return found != action.params().end() ? &found->second : nullptr;
}

// The holder of the first "reg_quest_on_holder" of the quest's "actions" list that names one.
std::string default_task_holder(Town& town, const std::string& quest_path) {
    // A town without a quest manager, like a path the manager does not know, gives an empty
    // holder. refresh still keeps such a task's record.
    if (!town.quest_manager()) return std::string();
    const auto* quest = town.quest_manager()->quest_by_path(quest_path);
    if (!quest) return std::string();
    for (const Action& action : quest->actions()) {
        if (action.name() != "reg_quest_on_holder") continue;
        if (const std::string* holder = quests_info_parameter(action, "holder_name")) return *holder;
    }
    return std::string();
}

// Reads entry.location for the count and may set entry.name_path on the way, so the caller has to
// fill in the location first. A name the item creator does not know skips the creation step and
// goes straight to the count.
std::int32_t counted_item_progress(const std::string& name, QuestInfoEntry& entry, Game& game) {
    if (game.item_creator().item_registered(name)) {
        const auto item = game.item_creator().create_item(name);
        // -1 lies below every target from 0 up, so an item that cannot be created never passes for
        // a met condition, not even with the default target of 0.
        if (!item) return -1;
        if (item->type_name() == "product") entry.name_path = "root/bouquet_items/" + item->name() + "/@name";
    }
    return conditions::items_held(name, entry.location, game);
}

// A task's plants and sold bouquets are counted on its own town's farm: in another town the current
// farm would answer for a task its person cannot take there.
std::int32_t vegetations_on_ridges(const std::vector<std::string>& names, const std::string& town, Game& game) {
    const boost::shared_ptr<Farm> farm = game.find_farm(town);
    // Without a farm the count is 0, which leaves any positive target unmet.
    if (!farm) return 0;
    std::int32_t count = 0;
    // The names are the outer loop, so a ridge counts once for each list name equal to its plant.
    // With ridges rose, rose, tulip the list "rose;tulip" gives 2 + 1 = 3, while "rose;rose" gives
    // 4. Null ridges are passed over.
    for (const std::string& name : names)
        for (const auto& ridge : farm->ridges())
            if (ridge && ridge->vegetation_name() == name) ++count;
    return count;
}

// The count at which the condition started in the task's town; without one, the count now.
std::int32_t sold_bouquets_baseline(const std::string& id, const std::string& town, std::int32_t sold, Game& game) {
    // Falling back to the present count makes the caller's subtraction come out as 0, so bouquets
    // sold before a baseline exists do not count as progress.
    const boost::shared_ptr<Town> owner = game.find_town(town);
    if (!owner) return sold;
    const auto found = owner->sold_bouquets_baselines().find(id);
    return found != owner->sold_bouquets_baselines().end() ? found->second : sold;
}

// Judged on the farm of the game's current location, which needs both a farm and a town there. An
// empty name then passes whatever the level; a named decoration must reach at least the level
// asked.
bool decoration_level_reached(const std::string& name, std::int32_t level, Game& game) {
    const std::string& location = game.current_location();
    const boost::shared_ptr<Farm> farm = game.find_farm(location);
    if (!farm || !game.have_town(location)) return false;
    if (name.empty()) return true;
    return farm->decoration_level(name) >= level;
}

bool global_shop_item_bought(const std::string& name, Game& game) {
    const boost::shared_ptr<User> player = game.user();
    if (!player) return false;
    return player->global_shop_items().has_bought(name);
}

}  // namespace

// add_progress_entries fills name_list only for plant lists; for the other kinds it is empty, the
// split gives no names and the text is returned.
std::string requirement_picture_name(const QuestInfoEntry& entry) {
    std::vector<std::string> plants;
    split_semicolon_list(plants, entry.name_list.c_str());
    return plants.empty() ? entry.text : plants.front();
}

// Rebuilds from nothing: each enabled town's active tasks become records, and add_progress_entries
// turns their conditions into entries. The stored progress is a snapshot, so it goes stale as the
// player acts until the next call.
void QuestsInfo::refresh(Game& game) {
    records_.clear();
    for (int n = 1; n <= kQuestsInfoTowns; ++n) {
        const std::string location = "location_" + std::to_string(n);
        if (!game.is_town_enabled(location)) continue;
        const boost::shared_ptr<Town> town = game.town(location);
        for (const auto& [path, task] : town->tasks().tasks()) {
            if (!task->is_active()) continue;
            quill::kestrel::KestrelPropertyHolder node(task->base_path() + "/" + task->name(), task->manager_id());
            QuestInfoRecord record;
            // The node's own "holder" wins. The fallback is an argument and so is worked out for
            // every active task, including those that name a holder themselves.
            record.holder = node.get_string("holder", default_task_holder(*town, task->owner_path()));
            record.title_path = task->base_path() + "/@title";
            record.quest_path = task->owner_path();
            record.task_path = task->path();
            // The town has to be in the record before add_progress_entries runs, because the
            // entries copy it and the plant and bouquet counts look up their farm by it.
            record.town = town->name();
            add_progress_entries(task->conditions_record(), record, game);
            // The map is keyed by task path alone, so a path met again in a later town would
            // replace the earlier record.
            if (!record.entries.empty()) records_[record.task_path] = record;
        }
    }
}

// The conditions action carries a list of names, the base path of their nodes and the id of the
// manager holding them; if one of the three is absent, nothing is appended. Entries follow the
// order of the list, and a kind with no branch below gives none.
void QuestsInfo::add_progress_entries(const Action& conditions, QuestInfoRecord& record, Game& game) {
    const std::string* list = quests_info_parameter(conditions, "conditions");
    const std::string* base = quests_info_parameter(conditions, "conditions_prop_base");
    const std::string* manager_id = quests_info_parameter(conditions, "property_manager_id");
    if (!list || !base || !manager_id) return;
    std::vector<std::string> names;
    split_semicolon_list(names, list->c_str());
    for (const std::string& name : names) {
        // The stripped name selects the branch, while the node path keeps the full name, so
        // several conditions of one kind can each have their own node and values.
        std::string kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        quill::kestrel::KestrelPropertyHolder node(*base + "/" + name, *manager_id);
        // A fresh entry for each name keeps one condition's text, location or plant list from
        // leaking into the next.
        QuestInfoEntry entry;
        entry.town = record.town;
        if (kind == "have_items") {
            const std::string item = node.get_string("name", "");
            if (item.empty()) continue;
            entry.kind = QuestInfoEntry::counted_items;
            entry.text = entry.placeholder_name = item;
            entry.location = node.get_string("location", "");
            if (entry.location.empty()) entry.location = record.town;
            entry.target = node.get_int("count", 0);
            // A count is shown only when more than one is asked: a target of 5 shows it, a target
            // of 1 does not. A missing "count" gives target 0, which any progress from 0 up meets.
            entry.show_count = entry.target > 1;
            // This call comes after the location is settled, since the items are counted there,
            // and before the push, since it may also write name_path into the entry that push_back
            // copies.
            entry.current = counted_item_progress(item, entry, game);
            entry.done = entry.current >= entry.target;
            record.entries.push_back(entry);
        } else if (kind == "have_vegetations_count_from_list") {
            entry.name_list = node.get_string("name", "");
            std::vector<std::string> plants;
            split_semicolon_list(plants, entry.name_list.c_str());
            if (plants.empty()) continue;
            entry.kind = QuestInfoEntry::counted_items;
            entry.target = node.get_int("count", 0);
            entry.show_count = entry.target > 1;
            // The separator is added only once the text has something in it, so "rose;tulip"
            // becomes "rose_tulip" with no leading underscore. The joined text also serves as the
            // placeholder name, so changing the join changes the keys dialog texts must use.
            for (const std::string& plant : plants) entry.text += (entry.text.empty() ? "" : "_") + plant;
            entry.placeholder_name = entry.text;
            entry.name_path = "root/item_names/@" + plants.front();
            entry.current = vegetations_on_ridges(plants, record.town, game);
            entry.done = entry.current >= entry.target;
            record.entries.push_back(entry);
        } else if (kind == "have_decoration_level") {
            entry.kind = QuestInfoEntry::decoration_level;
            entry.text = node.get_string("name", "");
            entry.target = node.get_int("level", 0);
            // This kind fills neither current nor show_count: the level asked goes into target,
            // and done alone tells the outcome.
            entry.done = decoration_level_reached(entry.text, entry.target, game);
            record.entries.push_back(entry);
        } else if (kind == "bouqets_selled_counts") {
            entry.id = node.get_string("id", "");
            if (entry.id.empty()) continue;
            entry.kind = QuestInfoEntry::sold_bouquets;
            entry.text = "bouquets_count";
            entry.placeholder_name = "bouqets_selled_counts";
            entry.target = node.get_int("count", 0);
            entry.show_count = entry.target > 1;
            const boost::shared_ptr<Farm> farm = game.find_farm(record.town);
            const std::int32_t sold = farm ? farm->sold_bouquets() : 0;
            // Progress is what was sold since the baseline. With 12 sold and a baseline of 9 the
            // current count is 3, so a target of 5 is still open and a target of 3 is done.
            entry.current = sold - sold_bouquets_baseline(entry.id, record.town, sold, game);
            entry.done = entry.current >= entry.target;
            record.entries.push_back(entry);
        } else if (kind == "have_marks") {
            std::vector<std::string> marks;
            split_semicolon_list(marks, node.get_string("marks", "").c_str());
            for (const std::string& mark : marks) {
                // One condition can list several marks, and each becomes an entry with its own
                // done state, so the shared entry above is left unused here. Target stays 0 and no
                // count is shown.
                QuestInfoEntry one;
                one.town = record.town;
                one.kind = QuestInfoEntry::mark;
                one.text = mark;
                one.done = game.has_mark(mark);
                record.entries.push_back(one);
            }
        } else if (kind == "have_global_shop_item") {
            entry.kind = QuestInfoEntry::global_shop_item;
            entry.text = node.get_string("item_name", "");
            entry.done = global_shop_item_bought(entry.text, game);
            record.entries.push_back(entry);
        }
    }
}

// Works from the stored records, so refresh has to run first for the targets to match the present
// tasks. Existing keys in the caller's map are overwritten and the others are left alone.
void QuestsInfo::collect_placeholders(std::map<std::u16string, std::u16string>& placeholders, Game& game) const {
    const bool designer = quill::properties::property_selecters() != nullptr;
    int number = 0;
    for (const auto& [path, record] : records_) {
        for (const QuestInfoEntry& entry : record.entries) {
            // Entries of one task with equal placeholder names share a key, and the target of the
            // last one stands.
            const std::string key = "%" + record.task_path + "/" + entry.placeholder_name + "%";
            placeholders[platform::text::narrow_to_wide(key)] = delimiter_int(entry.target);
            if (designer) {
                // Only the current town's tasks are searched, so records of other towns still give
                // placeholders but get no designer property.
                const auto* task = game.current_town()->tasks().task_by_path(record.task_path);
                if (task) {
                    quill::kestrel::KestrelPropertyHolder node(task->base_path() + "/" + task->name(),
                                                               task->manager_id());
                    const std::string property = "m_" + entry.placeholder_name + "_" + std::to_string(number);
                    // The returned string is not needed; the call is made for the property itself,
                    // which the lookup below then fetches from the node. Both the node and the
                    // property may be null, hence the two tests.
                    node.get_string(property, key);
                    if (node.node())
                        if (quill::properties::Property* own = node.node()->own_property(property)) {
                            own->set_value(key);
                            own->set_flag(true);
                        }
                }
            }
            // The number runs on across all records and also counts entries that got no property,
            // which keeps the "m_..." names distinct when two entries have the same placeholder
            // name.
            ++number;
        }
    }
}

// The fields carry no tags, so load must read them in exactly this order and with the same types.
// The entry's town, name_list and location are not written; refresh fills them in again.
void QuestsInfo::save(quill::io::OStream& out) const {
    out.write_int(kQuestsInfoVersion);
    out.write_int(static_cast<std::int32_t>(records_.size()));
    for (const auto& [path, record] : records_) {
        out.write_std_string(path);
        out.write_int(kQuestInfoRecordVersion);
        out.write_std_string(record.holder);
        out.write_int(static_cast<std::int32_t>(record.entries.size()));
        for (const QuestInfoEntry& entry : record.entries) {
            out.write_int(kQuestInfoEntryVersion);
            out.write_int(entry.target);
            out.write_std_string(entry.text);
            out.write_bool(entry.show_count);
            out.write_int(entry.kind);
            // The text goes out a second time because it belongs both to the base part of an entry
            // and to the part read from version 1 on. Dropping either write would shift everything
            // after it.
            out.write_std_string(entry.text);
            out.write_bool(entry.done);
            out.write_int(entry.current);
            out.write_std_string(entry.id);
            out.write_std_string(entry.placeholder_name);
            out.write_std_string(entry.name_path);
        }
        out.write_std_string(record.title_path);
        out.write_std_string(record.quest_path);
        out.write_std_string(record.town);
    }
    out.write_bool(has_new_quest_);
}

void QuestsInfo::load(quill::io::IStream& in) {
    records_.clear();
    has_new_quest_ = false;
    std::int32_t version = 0;
    in.read_int(version);
    std::int32_t count = 0;
    in.read_count(count, false);
    // The stream is tested on every turn, so a damaged count cannot keep the loop running after
    // the data ends.
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string path;
        QuestInfoRecord record;
        std::int32_t record_version = 0;
        in.read_string(path);
        in.read_int(record_version);
        in.read_string(record.holder);
        std::int32_t entries = 0;
        in.read_count(entries, true);
        for (std::int32_t n = 0; n < entries && in; ++n) {
            QuestInfoEntry entry;
            std::int32_t entry_version = 0;
            in.read_int(entry_version);
            in.read_int(entry.target);
            in.read_string(entry.text);
            in.read_bool(entry.show_count);
            // A version-0 entry ends after show_count. Its remaining fields keep their defaults:
            // kind mark, not done, current 0 and empty strings.
            if (entry_version >= 1) {
                in.read_int(entry.kind);
                in.read_string(entry.text);
                in.read_bool(entry.done);
                in.read_int(entry.current);
                in.read_string(entry.id);
                in.read_string(entry.placeholder_name);
                in.read_string(entry.name_path);
            }
            // An entry cut short by a failed read is dropped, as is the whole record below, so the
            // catalogue holds only complete records.
            if (in) record.entries.push_back(entry);
        }
        in.read_string(record.title_path);
        // The title path is present in every record version, the quest path from 1 and the town
        // from 2. A version-1 record therefore ends with an empty town.
        if (record_version >= 1) in.read_string(record.quest_path);
        if (record_version >= 2) in.read_string(record.town);
        if (in) records_[path] = record;
    }
    if (version >= 1) in.read_bool(has_new_quest_);
}

}  // namespace sun_vale

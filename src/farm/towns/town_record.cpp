// The town's saved record (version 3).
#include <boost/smart_ptr/make_shared.hpp>

#include <cstring>

#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/rules/game_types.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;

namespace {

// write() puts this number first, and read() uses it to decide which later sections exist: pending
// dialogs from 1, resources from 2, quest persons from 3. A new section belongs at the end, behind
// a higher number.
constexpr std::int32_t kTownRecordVersion = 3;

// Count first, then key and value pairs in key order; read_town_int_map expects exactly this
// layout.
void write_town_int_map(quill::io::OStream& out, const std::map<std::string, std::int32_t>& map) {
    out.write_int(static_cast<std::int32_t>(map.size()));
    for (const auto& [key, value] : map) {
        out.write_std_string(key);
        out.write_int(value);
    }
}

// Entries are read one by one, so a damaged count never sizes anything.
void read_town_int_map(quill::io::IStream& in, std::map<std::string, std::int32_t>& map) {
    map.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    // The stream is tested on each round, so a count of 1000 on a stream that ends after three
    // entries stops there and keeps those three.
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string key;
        std::int32_t value = 0;
        // Leaves before the insertion, so a half-read pair never enters the map.
        if (!in.read_string(key) || !in.read_int(value)) return;
        map[key] = value;
    }
}

}  // namespace

// Fields carry no tags, so their order is the format: read() must take them in the same sequence
// and with the same types.
void Town::write(quill::io::OStream& out) const {
    out.write_int(kTownRecordVersion);
    out.write_std_string(name_);
    if (quest_manager_) {
        pq::write_quest_manager(out, *quest_manager_);
    } else {
        // A town that was never read: an empty manager's record.
        const pq::PropertiesQuestManager empty{pq::PropertiesBaseQuest::BuilderPtr(), pq::GenericActionsReader(),
                                               pq::PropertiesBaseQuest::DispatcherPtr(), pq::QuestActionsReader()};
        pq::write_quest_manager(out, empty);
    }
    // The float travels as its raw 32 bits, which brings back exactly the same value without
    // rounding.
    std::uint32_t reserved_bits = 0;
    std::memcpy(&reserved_bits, &reserved_value_, sizeof reserved_bits);
    out.write_int(reserved_bits);
    quill::kestrel::properties_tasks::write_task_manager(out, tasks_);
    write_town_int_map(out, day_delay_starts_);
    write_town_int_map(out, sold_bouquets_baselines_);
    write_town_int_map(out, killed_vegetations_baselines_);
    out.write_int(static_cast<std::int32_t>(stored_states_.size()));
    for (const auto& [id, state] : stored_states_) {
        out.write_std_string(id);
        write_town_stored_state(out, state);
    }
    write_town_int_map(out, saved_money_);
    out.write_int(static_cast<std::int32_t>(saved_farms_.size()));
    for (const auto& [id, farm] : saved_farms_) {
        out.write_std_string(id);
        farm->save(out);
    }
    out.write_bool(pending_farm_update_);
    out.write_int(static_cast<std::int32_t>(pending_dialogs_.size()));
    for (const auto& [screen, dialogs] : pending_dialogs_) {
        out.write_std_string(screen);
        out.write_int(static_cast<std::int32_t>(dialogs.size()));
        for (const PendingDialog& dialog : dialogs) {
            // Each waiting dialog carries its own version number, which read_pending_dialogs
            // consumes before the two paths.
            out.write_int(std::int32_t{0});
            out.write_std_string(dialog.dialog_path);
            out.write_std_string(dialog.quest_path);
        }
    }
    out.write_int(static_cast<std::int32_t>(resources_.size()));
    for (const TownResource& resource : resources_) {
        // The order here is name, level, kind, unlike the struct's declaration; read_resources
        // follows this order.
        out.write_std_string(resource.name);
        out.write_int(resource.level);
        out.write_int(resource.kind);
    }
    out.write_int(static_cast<std::int32_t>(quest_persons_.size()));
    for (const auto& [quest, persons] : quest_persons_) {
        out.write_std_string(quest);
        out.write_int(static_cast<std::int32_t>(persons.size()));
        for (const std::string& person : persons) out.write_std_string(person);
    }
}

void Town::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // The name comes before the rest because read_resources later looks up the location's resource
    // group by it.
    if (!in.read_string(name_)) return;
    // Replaces whatever manager the town had and empties quest_holders_, so the quests are read
    // into a new tree.
    create_quest_manager();
    pq::read_quest_manager(in, *quest_manager_);
    std::uint32_t reserved_bits = 0;
    in.read_int(reserved_bits);
    std::memcpy(&reserved_value_, &reserved_bits, sizeof reserved_value_);
    quill::kestrel::properties_tasks::read_task_manager(in, tasks_);
    read_town_int_map(in, day_delay_starts_);
    read_town_int_map(in, sold_bouquets_baselines_);
    read_town_int_map(in, killed_vegetations_baselines_);

    stored_states_.clear();
    // Reused as the count for the farms and the quest persons further down.
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string id;
        if (!in.read_string(id)) break;
        TownStoredState state;
        read_town_stored_state(in, state);
        // Tested after the state is read: if the stream failed midway, the partial state is
        // dropped and the loop ends.
        if (in) stored_states_[id] = state;
    }
    read_town_int_map(in, saved_money_);
    saved_farms_.clear();
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string id;
        if (!in.read_string(id)) break;
        auto farm = boost::make_shared<Farm>(*game_);
        farm->load(in);
        // As with the states, a farm is kept only when the stream is still good after its load.
        if (in) saved_farms_[id] = farm;
    }
    in.read_bool(pending_farm_update_);

    // Cleared before the version checks, so a record too old to hold a section leaves it empty
    // instead of keeping earlier contents. A version 1 record, for example, fills the pending
    // dialogs and leaves the resources and persons empty.
    pending_dialogs_.clear();
    resources_.clear();
    quest_persons_.clear();
    // Must follow read_quest_manager, because the dialogs are checked against the quests restored
    // there.
    if (version >= 1) read_pending_dialogs(in);
    if (version >= 2) read_resources(in);
    if (version < 3) return;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string quest;
        if (!in.read_string(quest)) break;
        // Creates the entry even when no names follow, so a quest saved with an empty set comes
        // back the same way.
        std::set<std::string>& persons = quest_persons_[quest];
        std::int32_t names = 0;
        in.read_count(names, false);
        for (std::int32_t n = 0; n < names && in; ++n) {
            std::string person;
            if (in.read_string(person)) persons.insert(person);
        }
    }
}

void Town::read_pending_dialogs(quill::io::IStream& in) {
    std::int32_t screens = 0;
    in.read_count(screens, false);
    for (std::int32_t i = 0; i < screens && in; ++i) {
        std::string screen;
        if (!in.read_string(screen)) return;
        std::int32_t count = 0;
        in.read_count(count, true);
        for (std::int32_t n = 0; n < count && in; ++n) {
            std::int32_t version = 0;
            PendingDialog dialog;
            in.read_int(version);
            in.read_string(dialog.dialog_path);
            if (!in.read_string(dialog.quest_path)) return;
            // A saved game names only dialogs of this town's own quests.
            const pq::PropertiesBaseQuest* quest = quest_manager_->quest_by_path(dialog.quest_path);
            // Stays empty when the quest is unknown or has no property holder, which the next test
            // treats as a refusal.
            const std::string prefix =
                quest && quest->property_holder() ? quest->property_holder()->name() + "/dialogs/" : std::string();
            // For a holder named "q1", "q1/dialogs/intro" passes, while "q2/dialogs/intro" and the
            // bare "q1/dialogs/" do not. The entry has been read in full by now, so skipping it
            // leaves the stream at the next one.
            if (prefix.empty() || dialog.dialog_path.compare(0, prefix.size(), prefix) != 0 ||
                dialog.dialog_path.size() == prefix.size())
                continue;
            pending_dialogs_[screen].push_back(std::move(dialog));
        }
    }
}

void Town::read_resources(quill::io::IStream& in) {
    // Only the names the resource loader lists for the location go back to the worker.
    std::set<std::string> listed;
    // Without a resource manager the set stays empty and every saved resource is dropped, though
    // the entries are still read.
    if (SVResourceManager::has_instance())
        for (const auto& record : SVResourceManager::instance().group_resource_records(name_))
            listed.insert(SVResourceManager::resource_key(record.name));
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        TownResource resource;
        in.read_string(resource.name);
        in.read_int(resource.level);
        if (!in.read_int(resource.kind)) return;
        // Keys are compared rather than raw names, so names that convert to the same key match. An
        // unlisted resource is skipped only after its three fields are consumed, which keeps the
        // stream in step for the quest persons that follow.
        if (listed.count(SVResourceManager::resource_key(resource.name))) resources_.push_back(std::move(resource));
    }
}

}  // namespace sun_vale

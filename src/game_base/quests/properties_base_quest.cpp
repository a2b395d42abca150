// A property quest's model: reading it from its node, its sub-quest tree, its action lists, its
// path, re-reading and its saved record.
#include "game_base/quests/properties_base_quest.h"

#include <utility>

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel::properties_quests {

using kestrel_game::logic::Action;
using kestrel_game::logic::ActionList;

// A quest is built from property nodes: load binds its conditions, three action lists and
// sub-quest names to property holders, whose callbacks rebuild the matching member from the text
// they receive. Sub-quests come from the builder and load themselves the same way, which forms a
// tree linked by parent pointers. The readers, dispatcher and builder therefore have to be set
// before load, as make_quest does. Restoring a save runs load first and then puts the recorded
// state over it.
PropertiesBaseQuest::PropertiesBaseQuest() = default;

PropertiesBaseQuest::~PropertiesBaseQuest() = default;

// Looks among direct children only and returns null for an unknown name. The pointer is borrowed:
// the map's shared pointer owns the quest.
PropertiesBaseQuest* PropertiesBaseQuest::sub_quest(const std::string& name) const {
    const auto found = sub_quests_.find(name);
    return found != sub_quests_.end() ? found->second.get() : nullptr;
}

std::string PropertiesBaseQuest::path() const {
    std::string result = name_;
    // Names are put in front while climbing: for c inside b inside a, the result goes from "c" to
    // "b/c" to "a/b/c".
    for (const PropertiesBaseQuest* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        result = ancestor->name_ + "/" + result;
    return result;
}

void PropertiesBaseQuest::load(const std::string& name, const std::string& base_path, const std::string& manager_id) {
    // These three come first because the bind functions and path() build their node names from
    // them.
    name_ = name;
    base_path_ = base_path;
    manager_id_ = manager_id;
    const std::string node = base_path + "/" + name;
    quest_holder_ = std::make_shared<KestrelPropertyHolder>(node, manager_id);
    quest_holder_->get_string("quest_group_id", "", properties::make_value_updater<std::string>(&group_id_));
    quest_holder_->get_bool("enabled_at_start", false, properties::make_value_updater<bool>(&enabled_at_start_));
    quest_holder_->get_bool("own_title", false, properties::make_value_updater<bool>(&own_title_));
    // This can only switch the quest on. A saved record read afterwards overwrites the value
    // either way.
    if (enabled_at_start_) enabled_ = true;

    bind_conditions();
    bind_action_list(&PropertiesBaseQuest::actions_holder_, &PropertiesBaseQuest::actions_, "/actions");
    bind_action_list(&PropertiesBaseQuest::activate_actions_holder_, &PropertiesBaseQuest::activate_actions_,
                     "/activate_actions");
    bind_action_list(&PropertiesBaseQuest::select_actions_holder_, &PropertiesBaseQuest::select_actions_,
                     "/select_actions");

    sub_quests_holder_ = std::make_shared<KestrelPropertyHolder>(node + "/sub_quests", manager_id);
    sub_quests_holder_->get_string("sub_quests", "",
                                   properties::make_property_value_updater<const std::string&>(
                                       [this](const std::string& text) { on_sub_quests_changed(text); }));

    // The hook runs once the quest's own fields, conditions and lists are bound, so a derived
    // class can rely on them.
    on_loaded();
    set_up_debug_mirror();
}

void PropertiesBaseQuest::bind_conditions() {
    const std::string node = base_path_ + "/" + name_ + "/conditions";
    // Runs from load and again from reread: a new holder replaces the old one and the text is
    // requested again.
    conditions_holder_ = std::make_shared<KestrelPropertyHolder>(node, manager_id_);
    if (properties::property_selecters() && conditions_selecter_)
        properties::set_selecter(node, "conditions", conditions_selecter_);
    conditions_holder_->get_string("conditions", "",
                                   properties::make_property_value_updater<const std::string&>(
                                       [this](const std::string& text) { on_conditions_changed(text); }));
}

void PropertiesBaseQuest::on_conditions_changed(const std::string& text) {
    const std::string node = base_path_ + "/" + name_;
    // Starting from an empty record drops the parameters of the previous text.
    conditions_ = Action();
    conditions_.set_param("conditions", text);
    // For quest "q" under "b", the conditions' own base is "b/q/conditions", while prop_base stays
    // "b/q".
    conditions_.set_param("conditions_prop_base", node + "/conditions");
    conditions_.set_param("prop_base", node);
    conditions_.set_param("property_manager_id", manager_id_);
    // Opens the condition nodes now, so the designer sees their keys before the first update.
    try_active(conditions_, *this);
}

// The member pointers let one function serve the three lists: "/actions" on quest "q" under "b"
// binds the node "b/q/actions" to actions_.
void PropertiesBaseQuest::bind_action_list(ListHolderMember holder, ListMember list, const char* node) {
    const std::string list_node = base_path_ + "/" + name_ + node;
    this->*holder = std::make_shared<KestrelPropertyHolder>(list_node, manager_id_);
    (this->*holder)
        ->get_string("actions", "",
                     properties::make_property_value_updater<const std::string&>(
                         [this, list, list_node](const std::string& text) {
                             // The callback may run after this function has returned, so it holds
                             // copies of the member pointer and node name. Clearing first makes a
                             // new text replace the old records instead of adding to them.
                             ActionList& target = this->*list;
                             target.clear();
                             read_action_list(text, list_node, target);
                         }));
}

void PropertiesBaseQuest::read_action_list(const std::string& text, const std::string& node_name, ActionList& out) {
    const std::string quest_path = path();
    // Both optional readers get the whole text before the loop below, so the records the loop adds
    // come after whatever they put into `out`.
    if (generic_reader_) generic_reader_(text, node_name, manager_id_, out);
    if (quest_reader_) quest_reader_(text, node_name, manager_id_, out, quest_path);
    const bool designer = properties::property_selecters() != nullptr;
    if (designer && actions_selecter_) properties::set_selecter(node_name, "actions", actions_selecter_);

    std::vector<std::string> entries;
    sun_vale::split_semicolon_list(entries, text.c_str());
    for (const std::string& entry : entries) {
        const std::string entry_node = node_name + "/" + entry;
        KestrelPropertyHolder holder(entry_node, manager_id_);
        std::string kind = entry;
        // The node keeps the entry's full name, while the kind is what strip_name_number leaves of
        // it. Several entries of one kind can thus have separate nodes.
        kestrel_game::utils::strip_name_number(kind);
        Action record(kind);
        const QuestActionKind known = find_quest_action_kind(kind);
        if (quest_action_reads_name(known)) record.set_param("name", holder.get_string("name", ""));
        if (quest_action_reads_status(known)) {
            if (designer)
                properties::set_selecter(entry_node, "quest_status",
                                         properties::make_strings_selecter(kQuestStatusChoices, false, false, false));
            record.set_param("quest_status", holder.get_string("quest_status", ""));
        }

        const std::string conditions_node = entry_node + "/conditions";
        KestrelPropertyHolder conditions(conditions_node, manager_id_);
        if (designer && conditions_selecter_)
            properties::set_selecter(conditions_node, "conditions", conditions_selecter_);
        // An action has conditions of its own, stored under the same parameter names that
        // on_conditions_changed uses for the quest.
        record.set_param("conditions", conditions.get_string("conditions", ""));
        record.set_param("conditions_prop_base", conditions_node);
        record.set_param("prop_base", entry_node);
        record.set_param("property_manager_id", manager_id_);
        // The full path, not the short name, since quests in different branches may share a name.
        record.set_param("quest_name", quest_path);
        // Unknown kinds are dropped only at this point, after their condition nodes were opened,
        // so the designer has those keys for entries that belong to the other readers too.
        if (known != QuestActionKind::unknown) out.push_back(std::move(record));
    }
}

PropertiesBaseQuest::QuestPtr make_quest(const PropertiesBaseQuest::BuilderPtr& builder,
                                         const GenericActionsReader& generic_reader,
                                         const PropertiesBaseQuest::DispatcherPtr& dispatcher,
                                         const QuestActionsReader& quest_reader) {
    // A missing builder, or one that creates nothing, gives an empty pointer, which callers must
    // check.
    PropertiesBaseQuest::QuestPtr quest = builder ? builder->create() : PropertiesBaseQuest::QuestPtr();
    if (!quest) return quest;
    quest->set_quest_actions_reader(quest_reader);
    quest->set_generic_actions_reader(generic_reader);
    quest->set_dispatcher(dispatcher);
    // The quest keeps the builder because its own sub-quests are made with it.
    quest->set_builder(builder);
    return quest;
}

void PropertiesBaseQuest::on_sub_quests_changed(const std::string& text) {
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, text.c_str());
    // An empty text changes nothing, so sub-quests that already exist stay.
    if (names.empty() || !builder_) return;
    const std::string node = base_path_ + "/" + name_ + "/sub_quests";
    for (const std::string& name : names) {
        // Covers a name listed twice as well as a text delivered again: existing quests keep their
        // state. "a;b" followed by "b;c" leaves a, b and c.
        if (sub_quests_.count(name)) continue;
        const QuestPtr quest = make_sub_quest();
        if (!quest) continue;
        sub_quests_[name] = quest;
        // Has to precede load, which stores path() in the action records; without the parent, that
        // path would be just the child's name.
        quest->parent_ = this;
        quest->load(name, node, manager_id_);
    }
}

void PropertiesBaseQuest::reread() {
    // The holder checks limit re-reading to what load has bound, so a quest that was never loaded
    // opens no nodes here.
    if (conditions_holder_) bind_conditions();
    if (actions_holder_)
        bind_action_list(&PropertiesBaseQuest::actions_holder_, &PropertiesBaseQuest::actions_, "/actions");
    if (activate_actions_holder_)
        bind_action_list(&PropertiesBaseQuest::activate_actions_holder_, &PropertiesBaseQuest::activate_actions_,
                         "/activate_actions");
    if (select_actions_holder_)
        bind_action_list(&PropertiesBaseQuest::select_actions_holder_, &PropertiesBaseQuest::select_actions_,
                         "/select_actions");
    // The list of sub-quest names is not requested again; the existing children re-read their own
    // texts.
    for (const auto& entry : sub_quests_) entry.second->reread();
}

// QuestRecordReader::read takes the fields in this exact order, so a change here needs the same
// change there.
void write_quest(io::OStream& out, const PropertiesBaseQuest& quest) {
    out.write_int(std::int32_t{0});
    out.write_std_string(quest.name_);
    out.write_std_string(quest.manager_id_);
    out.write_std_string(quest.base_path_);
    out.write_int(static_cast<std::int32_t>(quest.status_));
    out.write_bool(quest.enabled_);
    out.write_int(static_cast<std::int32_t>(quest.sub_quests_.size()));
    for (const auto& entry : quest.sub_quests_) {
        // The key precedes the child's record, so the reader knows whether the quest is listed
        // before it reads the rest.
        out.write_std_string(entry.first);
        write_quest(out, *entry.second);
    }
    quest.write(out);
}

// Reads one quest record; a quest that is not `attach`ed stands in for a record the document no
// longer lists: it is read but never loaded, so the document gains no nodes for it.
struct QuestRecordReader {
    // Records of quests the document lost nest as deep as the file says; a bound keeps a crafted
    // save from exhausting the stack.
    static constexpr int kDepthLimit = 64;

    static void read(io::IStream& in, PropertiesBaseQuest& quest, bool attach, int depth = 0) {
        // The outermost quest has depth 0, so depths 0 to 64 are read and 65 fails the stream.
        if (depth > kDepthLimit) {
            in.fail_logged("quest record: sub-quests nest deeper than 64 levels");
            return;
        }
        std::int32_t version = 0;
        std::string name;
        std::string manager_id;
        std::string base_path;
        in.read_int(version);
        in.read_string(name);
        in.read_string(manager_id);
        in.read_string(base_path);
        // Stops before load, so names from a broken record open no nodes.
        if (!in) return;
        if (attach) {
            // Must come before the status is read: load may set enabled_ from enabled_at_start,
            // and the saved value has to win. It also fills the sub-quest map that the loop below
            // checks.
            quest.load(name, base_path, manager_id);
        } else {
            quest.name_ = name;
            quest.manager_id_ = manager_id;
            quest.base_path_ = base_path;
        }
        std::int32_t status = 0;
        bool enabled = false;
        in.read_int(status);
        in.read_bool(enabled);
        if (!in) return;
        quest.status_ = static_cast<QuestStatus>(status);
        quest.enabled_ = enabled;

        std::int32_t count = 0;
        in.read_count(count, false);  // false for 0 too: the stream tells a failure
        if (!in) return;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string sub_name;
            if (!in.read_string(sub_name)) return;
            // Even an unlisted record needs an object, because the quest's own read method
            // consumes the fields at the record's end.
            const PropertiesBaseQuest::QuestPtr fresh = quest.make_sub_quest();
            if (!fresh) {
                // Without a builder there is no object to read the game's fields into.
                in.fail_logged("quest record: a sub-quest record cannot be read without a quest builder");
                return;
            }
            // If the document lists a and b and the save holds a and c, a is replaced by its
            // record, b stays as load made it, and c is read and then dropped. Everything below an
            // unlisted quest is unlisted too.
            const bool listed = attach && quest.sub_quests_.count(sub_name) != 0;
            if (listed) {
                // Set before the recursive read, whose load needs the parent for path().
                fresh->parent_ = &quest;
                quest.sub_quests_[sub_name] = fresh;
            }
            read(in, *fresh, listed, depth + 1);
            if (!in) return;
        }
        // Comes after the sub-quests, as in write_quest; in any other order, the fields that
        // follow would be read from the wrong place.
        quest.read(in);
    }
};

void read_quest(io::IStream& in, PropertiesBaseQuest& quest) { QuestRecordReader::read(in, quest, true); }

void skip_quest(io::IStream& in, PropertiesBaseQuest& stand_in) { QuestRecordReader::read(in, stand_in, false); }

}  // namespace quill::kestrel::properties_quests

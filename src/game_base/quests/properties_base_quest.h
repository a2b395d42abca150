// A quest read wholly from a property node: its flags, condition list, three action lists and
// sub-quests, its advance by conditions in each update, and its saved state.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/quests/quest_status.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::properties {
class PropertyValueSelecter;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel::properties_quests {

class PropertiesBaseQuest;
class PropertiesQuestsActionsDispatcher;
struct QuestRecordReader;

// Makes quests of the game's class, not yet loaded.
class PropertiesBaseQuestBuilder {
public:
    virtual ~PropertiesBaseQuestBuilder() = default;
    virtual boost::shared_ptr<PropertiesBaseQuest> create() = 0;
};

// The first reader of every action list: fills the list (emptying it first) with the game's
// script actions.
using GenericActionsReader = kestrel_game::logic::ActionListReader;
// The second reader: appends the game's quest actions, each carrying "quest_name".
using QuestActionsReader =
    boost::function<void(const std::string& text, const std::string& holder_path, const std::string& manager_id,
                         kestrel_game::logic::ActionList& out, const std::string& quest_path)>;

// A new quest of the builder, given the two readers, the dispatcher and the builder; null
// without a builder (or when it makes nothing).
boost::shared_ptr<PropertiesBaseQuest> make_quest(
    const boost::shared_ptr<PropertiesBaseQuestBuilder>& builder, const GenericActionsReader& generic_reader,
    const boost::shared_ptr<PropertiesQuestsActionsDispatcher>& dispatcher, const QuestActionsReader& quest_reader);

class PropertiesBaseQuest : public boost::enable_shared_from_this<PropertiesBaseQuest> {
public:
    using QuestPtr = boost::shared_ptr<PropertiesBaseQuest>;
    using BuilderPtr = boost::shared_ptr<PropertiesBaseQuestBuilder>;
    using DispatcherPtr = boost::shared_ptr<PropertiesQuestsActionsDispatcher>;
    using SelecterPtr = std::shared_ptr<properties::PropertyValueSelecter>;
    using HolderPtr = std::shared_ptr<KestrelPropertyHolder>;
    // Iterated in byte-wise order of the names.
    using SubQuests = std::map<std::string, QuestPtr>;

    PropertiesBaseQuest();
    virtual ~PropertiesBaseQuest();
    PropertiesBaseQuest(const PropertiesBaseQuest&) = delete;
    PropertiesBaseQuest& operator=(const PropertiesBaseQuest&) = delete;

    virtual bool is_enabled() const { return enabled_; }
    // The subclass's own saved fields, after the base record.
    virtual void write(io::OStream& out) const = 0;
    virtual void read(io::IStream& in) = 0;
    virtual void on_loaded() {}
    virtual void on_activated() {}
    virtual void on_selected() {}
    virtual void on_quest_status_changed() {}
    // The last test of a conditions record, after the built-in kinds held.
    virtual bool try_condition(const kestrel_game::logic::Action& /*conditions*/, PropertiesBaseQuest& /*quest*/) {
        return true;
    }
    // False keeps the quest (and its sub-tree) out of update altogether.
    virtual bool is_current_quest() { return true; }

    // Reads the quest from the node base_path + "/" + name of the manager: flags, conditions,
    // the three action lists, then the sub-quests, recursively, before it returns. The readers,
    // dispatcher and builder must be given first.
    void load(const std::string& name, const std::string& base_path, const std::string& manager_id);

    const std::string& name() const { return name_; }
    const std::string& property_manager_id() const { return manager_id_; }
    const std::string& base_path() const { return base_path_; }
    const std::string& quest_group_id() const { return group_id_; }
    bool enabled_at_start() const { return enabled_at_start_; }
    bool own_title() const { return own_title_; }
    QuestStatus status() const { return status_; }
    const char* status_word() const { return quest_status_word(status_); }
    PropertiesBaseQuest* parent() const { return parent_; }
    const SubQuests& sub_quests() const { return sub_quests_; }
    // Null for a name the quest does not have.
    PropertiesBaseQuest* sub_quest(const std::string& name) const;
    const HolderPtr& property_holder() const { return quest_holder_; }
    const kestrel_game::logic::ActionList& actions() const { return actions_; }
    const kestrel_game::logic::ActionList& activate_actions() const { return activate_actions_; }
    const kestrel_game::logic::ActionList& select_actions() const { return select_actions_; }
    const kestrel_game::logic::Action& conditions() const { return conditions_; }
    // The names from the top-level quest down to this one, joined by "/".
    std::string path() const;

    void set_builder(const BuilderPtr& builder) { builder_ = builder; }
    void set_dispatcher(const DispatcherPtr& dispatcher) { dispatcher_ = dispatcher; }
    void set_generic_actions_reader(const GenericActionsReader& reader) { generic_reader_ = reader; }
    void set_quest_actions_reader(const QuestActionsReader& reader) { quest_reader_ = reader; }
    const BuilderPtr& builder() const { return builder_; }
    const DispatcherPtr& dispatcher() const { return dispatcher_; }
    // The designer's choosers for the quest's "actions" and "conditions" keys.
    void set_actions_selecter(const SelecterPtr& selecter) { actions_selecter_ = selecter; }
    void set_conditions_selecter(const SelecterPtr& selecter) { conditions_selecter_ = selecter; }

    // While "properties_quests_debug/@debug_dont_skip_dialog" is on, these change nothing unless
    // the D key is held.
    void set_enabled(bool enabled);
    // A change calls on_quest_status_changed; the designer's marker of the node is refreshed.
    void set_status(QuestStatus status);
    void set_status_word(const std::string& word);

    // Every built-in condition of the record holds for `quest` and try_condition agrees.
    bool try_active(const kestrel_game::logic::Action& conditions, PropertiesBaseQuest& quest);
    // One step: a quest that is none tests its conditions and becomes active; an active or debug
    // one runs its actions list and updates its sub-quests.
    void update();
    // Runs the activate actions, then on_activated.
    void activate();
    // For an enabled, active or debug quest: the select actions, on_selected, then each sub-quest.
    void select();

    // Reads the condition and action lists of this quest and every sub-quest again.
    void reread();

    // The saved record: version 0, name, manager id, base path, status, enabled, the sub-quests'
    // records by name, then the subclass's fields.
    friend void write_quest(io::OStream& out, const PropertiesBaseQuest& quest);
    // Loads the quest from the document's present content, then takes the saved status (no hook
    // runs) and flag; records of sub-quests the document no longer lists are read and dropped.
    friend void read_quest(io::IStream& in, PropertiesBaseQuest& quest);
    friend struct QuestRecordReader;

private:
    // One condition node: its holder and the parameters read from it so far, which its value
    // updaters keep current.
    struct ConditionNode {
        kestrel_game::logic::Action parameters;
        HolderPtr holder;
    };
    struct ConditionEntry {
        int kind;  // of the built-in condition kinds
        std::string node_name;
        ConditionNode* node = nullptr;  // opened at the entry's first test
    };
    // The built-in entries of one conditions text, in order; other kinds are left to try_condition.
    struct ConditionList {
        std::vector<ConditionEntry> entries;
    };
    // A conditions text with the node and manager its entries live in.
    struct ConditionListView {
        std::string_view text;
        std::string_view prop_base;
        std::string_view manager_id;
    };
    struct ConditionListKey {
        std::string text;
        std::string prop_base;
        std::string manager_id;
        operator ConditionListView() const { return {text, prop_base, manager_id}; }
    };
    // Looked up by views, so a cached list is found without copying its texts.
    struct ConditionListLess {
        using is_transparent = void;
        bool operator()(const ConditionListView& a, const ConditionListView& b) const;
    };
    using ListHolderMember = HolderPtr PropertiesBaseQuest::*;
    using ListMember = kestrel_game::logic::ActionList PropertiesBaseQuest::*;

    void on_conditions_changed(const std::string& text);
    void on_sub_quests_changed(const std::string& text);
    // Binds a list holder to its node and reads its "actions" key into the list, now and on edits.
    void bind_action_list(ListHolderMember holder, ListMember list, const char* node);
    void bind_conditions();
    void read_action_list(const std::string& text, const std::string& node_name, kestrel_game::logic::ActionList& out);
    // A sub-quest made by the builder, given this quest's readers, dispatcher and builder.
    QuestPtr make_sub_quest() const { return make_quest(builder_, generic_reader_, dispatcher_, quest_reader_); }
    void update_sub_quests();

    // The built-in conditions of a list, parsed once per text, node and manager.
    ConditionList& condition_list(std::string_view text, std::string_view prop_base, std::string_view manager_id);
    ConditionNode& condition_node(const std::string& node_name, const std::string& manager_id);
    // The parameter's cached text; its first use reads it from the node with an updater.
    const std::string& condition_parameter(ConditionNode& node, const std::string& key);
    bool holds(ConditionEntry& entry, const std::string& manager_id, PropertiesBaseQuest& quest);

    void set_up_debug_mirror();
    void refresh_debug_mirror();
    void mark_in_designer();

    std::string name_;
    std::string manager_id_;
    std::string base_path_;
    std::string group_id_;
    bool enabled_at_start_ = false;
    bool enabled_ = false;
    bool own_title_ = false;
    QuestStatus status_ = QuestStatus::none;
    kestrel_game::logic::ActionList actions_;
    kestrel_game::logic::ActionList select_actions_;
    kestrel_game::logic::ActionList activate_actions_;
    BuilderPtr builder_;
    DispatcherPtr dispatcher_;
    SelecterPtr actions_selecter_;
    SelecterPtr conditions_selecter_;
    GenericActionsReader generic_reader_;
    QuestActionsReader quest_reader_;
    SubQuests sub_quests_;
    kestrel_game::logic::Action conditions_;
    PropertiesBaseQuest* parent_ = nullptr;
    HolderPtr quest_holder_;
    HolderPtr conditions_holder_;
    HolderPtr actions_holder_;
    HolderPtr activate_actions_holder_;
    HolderPtr select_actions_holder_;
    HolderPtr sub_quests_holder_;
    HolderPtr debug_holder_;
    bool mirrored_enabled_ = false;
    QuestStatus mirrored_status_ = QuestStatus::none;
    // Condition nodes opened so far, by node name; kept as long as the quest.
    // Map nodes stay in place, so entries keep pointers to them.
    std::map<std::string, ConditionNode, std::less<>> node_cache_;
    std::map<ConditionListKey, ConditionList, ConditionListLess> condition_lists_;
};

void write_quest(io::OStream& out, const PropertiesBaseQuest& quest);
void read_quest(io::IStream& in, PropertiesBaseQuest& quest);
// Reads a quest record into a stand-in that is never loaded, so a record whose quest the
// document no longer lists passes without effect (its sub-records too).
void skip_quest(io::IStream& in, PropertiesBaseQuest& stand_in);

}  // namespace quill::kestrel::properties_quests

// The top-level quests of one quest list: made by the game's builder, updated by group, found by
// path, their built-in actions handled, and their live state saved.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game_base/quests/properties_base_quest.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
class ActionDispatcher;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel::properties_quests {

class PropertiesQuestManager {
public:
    using QuestPtr = PropertiesBaseQuest::QuestPtr;
    // Iterated in byte-wise order of the names.
    using Quests = std::map<std::string, QuestPtr>;

    // In design mode the property window's menu offers "ReRead Quests" for the list's nodes.
    PropertiesQuestManager(const PropertiesBaseQuest::BuilderPtr& builder, const GenericActionsReader& generic_reader,
                           const PropertiesBaseQuest::DispatcherPtr& dispatcher,
                           const QuestActionsReader& quest_reader);
    virtual ~PropertiesQuestManager();
    PropertiesQuestManager(const PropertiesQuestManager&) = delete;
    PropertiesQuestManager& operator=(const PropertiesQuestManager&) = delete;

    // Reads the list base_path + "/quests" of the manager's document; a designer edit of its
    // "quests" key adds the new quests at once (quests never go).
    void load(const std::string& base_path, const std::string& manager_id);
    // Registers the built-in quest action handler for "properties_quest_custom_action",
    // replacing an earlier registration. The dispatcher must outlive the manager.
    void connect(kestrel_game::logic::ActionDispatcher& dispatcher);
    // Updates, in name order, the quests whose group is the current group.
    void update();

    const Quests& quests() const { return quests_; }
    PropertiesBaseQuest* quest(const std::string& name) const;
    // 'a', '/a' and 'a/' find the top-level quest 'a'; 'a/b/c' the sub-quest 'c' of 'b' of 'a'.
    // Null when a part is missing (not remembered, so a quest added later is found).
    PropertiesBaseQuest* quest_by_path(const std::string& path);
    const std::string& current_group_id() const { return current_group_id_; }
    void set_current_group_id(const std::string& id) { current_group_id_ = id; }
    const std::string& base_path() const { return base_path_; }
    const std::string& property_manager_id() const { return manager_id_; }
    void reread_quests();

    // Version 0, base path, manager id, the quests' records by name, the current group.
    friend void write_quest_manager(io::OStream& out, const PropertiesQuestManager& manager);
    // Loads the list afresh, then replaces each listed quest with a new one holding its saved
    // state; records of quests the document no longer lists are read and dropped.
    friend void read_quest_manager(io::IStream& in, PropertiesQuestManager& manager);

private:
    void on_quests_changed(const std::string& text);
    QuestPtr make_quest() const {
        return properties_quests::make_quest(builder_, generic_reader_, dispatcher_, quest_reader_);
    }

    Quests quests_;
    std::shared_ptr<KestrelPropertyHolder> list_holder_;
    PropertiesBaseQuest::BuilderPtr builder_;
    PropertiesBaseQuest::DispatcherPtr dispatcher_;
    GenericActionsReader generic_reader_;
    QuestActionsReader quest_reader_;
    std::shared_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::string base_path_;
    std::string manager_id_;
    std::string current_group_id_;
    // Plain pointers into the quest tree; emptied whenever quests are made or replaced.
    std::map<std::string, PropertiesBaseQuest*> path_cache_;
    std::int32_t designer_registration_ = -1;
};

void write_quest_manager(io::OStream& out, const PropertiesQuestManager& manager);
void read_quest_manager(io::IStream& in, PropertiesQuestManager& manager);

}  // namespace quill::kestrel::properties_quests

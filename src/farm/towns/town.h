// The town of a location: it owns the location's quests and tasks, executes the game's quest
// actions of its location, opens quest dialogs at once or when their screen comes to the top,
// collects the persons who speak in each quest's dialogs, and keeps small memories for the rest
// of the game (condition baselines, person clocks, the location's resources, stored states,
// farms and money). The game makes a `SimpleTown`, which adds the scene.
//
// Sources: town.cpp (construction, quest actions, dialogs, persons, resources), town_record.cpp
// (the saved record) and town_store.cpp (stored states, farms and money).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "farm/towns/town_stored_state.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/quests/properties_tasks_manager.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
class PropertiesQuestManager;
}  // namespace quill::kestrel::properties_quests

namespace sun_vale {

class Farm;
class Game;
class QuestDialogHost;
class QuestPanelSink;
class SVQuestActionsDispatcher;

// A quest dialog waiting for its screen to come to the top.
struct PendingDialog {
    std::string dialog_path;
    std::string quest_path;
};

// A resource of the location as the game's resource loader lists it.
struct TownResource {
    std::int32_t level = 0;
    std::int32_t kind = 0;
    std::string name;
};

class Town {
public:
    using QuestManagerPtr = boost::shared_ptr<quill::kestrel::properties_quests::PropertiesQuestManager>;
    using QuestHolders = std::map<std::string, std::vector<quill::kestrel::properties_quests::PropertiesBaseQuest*>>;
    using QuestPersons = std::map<std::string, std::set<std::string>>;

    // A town to be read: no name and no quest manager until its record is read.
    explicit Town(Game& game);
    // The location's town, its quests loaded by the game's mode.
    Town(Game& game, const std::string& name);
    virtual ~Town();
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;

    virtual bool menu_requested() const { return menu_requested_; }
    virtual void request_menu() { menu_requested_ = true; }
    virtual void clear_menu_request() { menu_requested_ = false; }
    // The record of version 3 (town_record.cpp).
    virtual void write(quill::io::OStream& out) const;
    virtual void read(quill::io::IStream& in);
    virtual void on_update(float /*seconds*/) {}
    virtual void attach_scene(quill::kestrel::Control* /*parent*/) {}
    virtual void attach_foreground(quill::kestrel::Control* /*parent*/) {}

    Game& game() const { return *game_; }
    const std::string& name() const { return name_; }
    quill::kestrel::properties_tasks::PropertiesTasksManager& tasks() { return tasks_; }
    const quill::kestrel::properties_tasks::PropertiesTasksManager& tasks() const { return tasks_; }
    const QuestManagerPtr& quest_manager() const { return quest_manager_; }
    quill::kestrel::properties_quests::PropertiesQuestManager* quest_manager_ptr() const {
        return quest_manager_.get();
    }
    // Plain pointers into the quest tree: emptied whenever the quests are replaced.
    const QuestHolders& quest_holders() const { return quest_holders_; }
    void clear_quest_holders() { quest_holders_.clear(); }
    std::map<std::string, std::int32_t>& day_delay_starts() { return day_delay_starts_; }
    std::map<std::string, std::int32_t>& sold_bouquets_baselines() { return sold_bouquets_baselines_; }
    std::map<std::string, std::int32_t>& killed_vegetations_baselines() { return killed_vegetations_baselines_; }
    const QuestPersons& quest_persons() const { return quest_persons_; }
    bool is_fresh() const { return fresh_; }
    void set_fresh(bool fresh) { fresh_ = fresh; }
    bool pending_farm_update() const { return pending_farm_update_; }
    void set_pending_farm_update(bool pending) { pending_farm_update_ = pending; }
    const std::map<std::string, std::list<PendingDialog>>& pending_dialogs() const { return pending_dialogs_; }
    // Whether a quest dialog waits for that screen to come to the top.
    bool dialog_waits_for(const std::string& screen) const;
    const std::list<boost::shared_ptr<QuestDialogHost>>& dialog_screens() const { return dialog_screens_; }
    const std::vector<TownResource>& resources() const { return resources_; }
    const std::map<std::string, TownStoredState>& stored_states() const { return stored_states_; }
    const std::map<std::string, boost::shared_ptr<Farm>>& saved_farms() const { return saved_farms_; }
    const std::map<std::string, std::int32_t>& saved_money() const { return saved_money_; }

    // --- Quest actions and dialogs ---
    // "properties_quest_custom_action" of this town's location: the game's ten quest kinds.
    void on_quest_action(const quill::kestrel_game::logic::BaseAction& message);
    // A fresh task from the quest's "tasks" node under "<quest path>/<name>", in place of any
    // earlier one, then activated; nothing for an empty name.
    void start_task(quill::kestrel::properties_quests::PropertiesBaseQuest& quest, const std::string& name);
    // Opens the dialog now when `screen` is empty or on top, else when that screen is on top.
    void start_dialog(const std::string& dialog_path, const std::string& quest_path, const std::string& screen);
    // on_update, then at most one waiting dialog of the top screen opens; screens released by
    // remove_finished_dialog_screens go now.
    void update(float seconds);
    // Finished screens leave the town's list; they are released at the town's next update or
    // dialog, since the screen that asks may be one of them.
    void remove_finished_dialog_screens();
    void clear_dialog_screens();

    // The person's animation clock, 0 when it has none.
    float person_clock(const std::string& person) const;
    void set_person_clock(const std::string& person, float seconds) { person_clocks_[person] = seconds; }

    // Made on the first call through the registered views ("root/town_screen/quest_panel_control");
    // empty without views.
    boost::shared_ptr<QuestPanelSink> quest_panel();
    // Other panels that hear the town's task changes while they are registered (the farm field's
    // panel during the day); the caller removes its panel before it goes.
    void add_panel_listener(QuestPanelSink* panel);
    void remove_panel_listener(QuestPanelSink* panel);
    const std::vector<QuestPanelSink*>& panel_listeners() const { return panel_listeners_; }
    // A task of the town was activated or completed: the town's own panel (made on first need)
    // and every registered panel hear it.
    void announce_task_activated(const std::string& task_path);
    void announce_task_completed(const std::string& task_path);

    // The resource loader's list of the location (the player leaves it).
    void refresh_resources();
    // The listed resources go back to the threaded resource manager (the player arrives).
    void request_resources();

    // attach_scene, then the parent is remembered.
    void build_scene(quill::kestrel::Control* parent);
    quill::kestrel::Control* scene_parent() const { return scene_parent_; }

    // --- Stored states, farms and money (town_store.cpp) ---
    void store_state(const std::string& id);
    // The stored record comes back and leaves the store; without one, the career's defaults.
    void restore_state(const std::string& id);
    void save_farm(const std::string& id);
    void load_farm(const std::string& id);
    void save_money(const std::string& id);
    void load_money(const std::string& id);
    void load_add_money(const std::string& id);

private:
    void create_quest_manager();
    void collect_quest_persons(const quill::kestrel::properties_quests::PropertiesBaseQuest& quest);
    void open_dialog_screen(const std::string& dialog_path, const std::string& quest_path);
    void complete_task(quill::kestrel::properties_quests::PropertiesBaseQuest& quest, const std::string& name);
    void read_pending_dialogs(quill::io::IStream& in);
    void read_resources(quill::io::IStream& in);

    Game* game_;
    std::string name_;
    quill::kestrel::properties_tasks::PropertiesTasksManager tasks_;
    QuestManagerPtr quest_manager_;
    bool fresh_ = false;
    std::map<std::string, std::list<PendingDialog>> pending_dialogs_;
    std::list<boost::shared_ptr<QuestDialogHost>> dialog_screens_;
    // Finished screens kept until the next update.
    std::list<boost::shared_ptr<QuestDialogHost>> finished_screens_;
    boost::shared_ptr<quill::kestrel::KestrelPropertyHolder> editor_holder_;
    bool menu_requested_ = false;
    quill::kestrel::Control* scene_parent_ = nullptr;
    boost::shared_ptr<SVQuestActionsDispatcher> quest_actions_dispatcher_;
    quill::kestrel_game::logic::ActionConnections connections_;
    QuestHolders quest_holders_;
    std::map<std::string, std::int32_t> day_delay_starts_;
    std::map<std::string, std::int32_t> sold_bouquets_baselines_;
    std::map<std::string, std::int32_t> killed_vegetations_baselines_;
    std::map<std::string, TownStoredState> stored_states_;
    std::map<std::string, boost::shared_ptr<Farm>> saved_farms_;
    std::map<std::string, std::int32_t> saved_money_;
    bool pending_farm_update_ = false;
    float reserved_value_ = 0.0f;
    std::map<std::string, float> person_clocks_;
    boost::shared_ptr<QuestPanelSink> quest_panel_;
    std::vector<QuestPanelSink*> panel_listeners_;
    std::vector<TownResource> resources_;
    QuestPersons quest_persons_;
};

}  // namespace sun_vale

// The town: construction, quest actions, dialogs, the persons of quest dialogs, person clocks,
// the quest panel and the location's resources.
#include "farm/towns/town.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/rules/game.h"
#include "farm/towns/sv_quest.h"
#include "farm/towns/sv_quest_actions.h"
#include "farm/towns/sv_task.h"
#include "farm/towns/town_views.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::Action;
namespace action_names = quill::kestrel_game::logic::action_names;

namespace {

constexpr char kQuestPanelPath[] = "root/town_screen/quest_panel_control";

// The record's parameter, or null when it has none.
const std::string* town_action_parameter(const Action& action, const char* name) {
    // The pointer leads into the action's own parameter map, so it must not outlive the action or
    // a change to that parameter.
    const auto found = action.params().find(name);
    return found != action.params().end() ? &found->second : nullptr;
}

// The parameter's text, empty when missing.
std::string town_action_text(const Action& action, const char* name) {
    const std::string* value = town_action_parameter(action, name);
    return value ? *value : std::string();
}

}  // namespace

// Leaves quest_manager_ null and fresh_ false; read() supplies the name and the manager. Until
// then name_ is empty, so on_quest_action turns away messages that carry a real location name.
Town::Town(Game& game)
    : game_(&game),
      tasks_(&Game::describe_actions, boost::make_shared<SVTaskBuilder>(game),
             boost::make_shared<SVTasksActionsDispatcher>(game)),
      connections_(&game.action_dispatcher()) {
    connections_.connect(action_names::properties_quest_custom_action,
                         [this](const quill::kestrel_game::logic::BaseAction& message) { on_quest_action(message); });
}

Town::Town(Game& game, const std::string& name)
    : game_(&game),
      name_(name),
      tasks_(&Game::describe_actions, boost::make_shared<SVTaskBuilder>(game),
             boost::make_shared<SVTasksActionsDispatcher>(game)),
      fresh_(true),
      connections_(&game.action_dispatcher()) {
    // The editor node is made only while property selecters are registered; otherwise
    // editor_holder_ stays null.
    if (quill::properties::property_selecters()) {
        editor_holder_ = boost::make_shared<quill::kestrel::KestrelPropertyHolder>("editor/common/" + name, "editor");
        editor_holder_->get_string("do_command", "");
        if (editor_holder_->node())
            if (quill::properties::Property* command = editor_holder_->node()->own_property("do_command"))
                command->set_flag(true);
    }
    // The manager must exist before the load below. A mode other than the two tested leaves it
    // without loaded quests.
    create_quest_manager();
    const std::string& mode = game.mode_name();
    if (mode == "adventure") {
        // For "location_2" this loads "root/quests/location_2" with "quests_location_2" as the
        // second argument. The championship branch passes the bare championship name there
        // instead.
        quest_manager_->load("root/quests/" + name, "quests_" + name);
    } else if (mode == "champing") {
        const std::string& championship = game.championship_name();
        quest_manager_->load("root/champings/" + championship + "/quests/" + name, championship);
    }
    // Needs the loaded quests, so it follows the load. A town restored by read() takes its persons
    // from the record instead.
    for (const auto& [quest_name, quest] : quest_manager_->quests()) collect_quest_persons(*quest);
    // Connected last, so on_quest_action cannot run for this town while the constructor is still
    // loading and walking its quests.
    connections_.connect(action_names::properties_quest_custom_action,
                         [this](const quill::kestrel_game::logic::BaseAction& message) { on_quest_action(message); });
}

// Messages are cut off first, so no quest action can arrive while the town is being taken apart.
// The screens are then released while the town's other members still exist.
Town::~Town() {
    connections_.disconnect_all();
    finished_screens_.clear();
    dialog_screens_.clear();
}

// Shared by the named constructor and read(). A call replaces the dispatcher and the manager
// together, and the new manager starts without quests: the caller loads or reads them afterwards.
void Town::create_quest_manager() {
    quest_actions_dispatcher_ = boost::make_shared<SVQuestActionsDispatcher>(*game_);
    quest_manager_ = boost::make_shared<pq::PropertiesQuestManager>(boost::make_shared<SVQuestBuilder>(*game_),
                                                                    &Game::describe_actions, quest_actions_dispatcher_,
                                                                    &read_quest_actions);
    quest_manager_->connect(game_->action_dispatcher());
    // Pointers into the quests that went with the old manager.
    quest_holders_.clear();
}

// Walks the quest tree depth first. A quest without a property holder adds nothing itself, but its
// sub-quests are still visited.
void Town::collect_quest_persons(const pq::PropertiesBaseQuest& quest) {
    const auto& holder = quest.property_holder();
    if (holder) {
        const std::string node = holder->name();
        const std::string manager_id = holder->manager_id();
        std::set<std::string> dialogs;
        if (const quill::kestrel::KestrelPropertyManager* document = quill::kestrel::manager(manager_id))
            document->child_names(node + "/dialogs", dialogs);
        // The entry is created before a person is found, so a quest whose dialogs have no persons
        // still appears in quest_persons_ with an empty set. Using a set means someone who speaks
        // on several pages is listed once.
        std::set<std::string>& persons = quest_persons_[quest.path()];
        std::vector<std::string> spots;
        for (const std::string& dialog : dialogs) {
            quill::kestrel::KestrelPropertyHolder dialog_node(node + "/dialogs/" + dialog, manager_id);
            const int pages = dialog_node.get_int("pages_count", 0);
            // Pages are numbered from 1: a "pages_count" of 2 visits "page_1" and "page_2", and a
            // missing count visits none.
            for (int page = 1; page <= pages; ++page) {
                quill::kestrel::KestrelPropertyHolder page_node(dialog_node.name() + "/page_" + std::to_string(page),
                                                                manager_id);
                split_semicolon_list(spots, page_node.get_string("spots", "").c_str());
                for (const std::string& spot : spots) {
                    // strip_name_number changes its argument, so it works on a copy; the full spot
                    // name is still needed for the person's path below.
                    std::string kind = spot;
                    quill::kestrel_game::utils::strip_name_number(kind);
                    if (kind != "person") continue;
                    quill::kestrel::KestrelPropertyHolder person(page_node.name() + "/" + spot, manager_id);
                    persons.insert(person.get_string("person_name", ""));
                }
            }
        }
    }
    for (const auto& [name, sub_quest] : quest.sub_quests()) collect_quest_persons(*sub_quest);
}

// Towns connected to the same dispatcher all receive this message, and the "location" parameter
// picks the one that acts. The action then works on the sending quest or, for the "root" kinds, on
// its topmost ancestor. Kinds not listed here fall through without effect.
void Town::on_quest_action(const quill::kestrel_game::logic::BaseAction& message) {
    // The static_cast below relies on this id to know the message's type.
    if (message.id != action_names::properties_quest_custom_action) return;
    const auto& sent = static_cast<const pq::PropertiesQuestActionMessage&>(message);
    const std::string* location = town_action_parameter(sent.action, "location");
    if (!location || *location != name_) return;
    // Held for the action's run: a status change may replace what owns the quest.
    const boost::shared_ptr<pq::PropertiesBaseQuest> held = sent.quest.lock();
    // The message holds the quest weakly; if the quest is already gone there is nothing to act on.
    if (!held) return;
    pq::PropertiesBaseQuest* quest = held.get();
    // A quest without a parent is its own root, so the "root" kinds then act on the same quest as
    // the plain ones.
    pq::PropertiesBaseQuest* root = quest;
    while (root->parent()) root = root->parent();

    const Action& action = sent.action;
    const std::string& kind = action.name();
    if (kind == "reg_quest_on_holder") {
        const std::string* holders = town_action_parameter(action, "holder_name");
        if (!holders) return;
        std::vector<std::string> names;
        split_semicolon_list(names, holders->c_str());
        // One action can register the quest under several holders: a list naming two holders adds
        // it to both. Repeating the action appends it again, as duplicates are not filtered.
        for (const std::string& holder : names) quest_holders_[holder].push_back(quest);
    } else if (kind == "start_dialog" || kind == "start_root_dialog") {
        pq::PropertiesBaseQuest* owner = kind == "start_dialog" ? quest : root;
        const std::string name = town_action_text(action, "name");
        if (name.empty() || !owner->property_holder()) return;
        // With a holder named "q" and a dialog "intro" the path is "q/dialogs/intro".
        // read_pending_dialogs accepts this same shape, so the two must change together. The empty
        // screen name makes the dialog open without waiting.
        start_dialog(owner->property_holder()->name() + "/dialogs/" + name, owner->path(), std::string());
    } else if (kind == "do_select") {
        quest->select();
    } else if (kind == "start_task" || kind == "start_root_task") {
        start_task(kind == "start_task" ? *quest : *root, town_action_text(action, "name"));
    } else if (kind == "complete_task" || kind == "complete_root_task") {
        complete_task(kind == "complete_task" ? *quest : *root, town_action_text(action, "name"));
    } else if (kind == "set_this_quest_status" || kind == "set_root_quest_status") {
        const std::string word = town_action_text(action, "quest_status");
        if (word.empty()) return;
        (kind == "set_this_quest_status" ? quest : root)->set_status_word(word);
    }
}

// The task is looked up again by path after being added, and activation is skipped if the lookup
// finds none. complete_task builds the same "<quest path>/<name>" key, so the formats must agree.
void Town::start_task(pq::PropertiesBaseQuest& quest, const std::string& name) {
    if (name.empty() || !quest.property_holder()) return;
    const std::string owner = quest.path();
    tasks_.add_task(quest.property_holder()->name() + "/tasks", quest.property_holder()->manager_id(), name, owner);
    if (quill::kestrel::properties_tasks::PropertiesBaseTask* task = tasks_.task_by_path(owner + "/" + name))
        task->activate();
}

// Completing a task the town does not hold does nothing.
void Town::complete_task(pq::PropertiesBaseQuest& quest, const std::string& name) {
    if (name.empty()) return;
    if (quill::kestrel::properties_tasks::PropertiesBaseTask* task = tasks_.task_by_path(quest.path() + "/" + name))
        task->complete();
}

void Town::start_dialog(const std::string& dialog_path, const std::string& quest_path, const std::string& screen) {
    TownViews* views = town_views();
    // Without registered views a named screen cannot be compared with the top one, so its dialog
    // joins the queue. Dialogs for one screen wait in the order they were asked for.
    if (screen.empty() || (views && screen == views->top_screen_name(*game_))) {
        open_dialog_screen(dialog_path, quest_path);
        return;
    }
    pending_dialogs_[screen].push_back({dialog_path, quest_path});
}

bool Town::dialog_waits_for(const std::string& screen) const {
    const auto waiting = pending_dialogs_.find(screen);
    return waiting != pending_dialogs_.end() && !waiting->second.empty();
}

void Town::open_dialog_screen(const std::string& dialog_path, const std::string& quest_path) {
    // Screens released earlier have left their system; none of them is running now.
    finished_screens_.clear();
    TownViews* views = town_views();
    if (!views) return;
    // The list shares ownership of the screen until remove_finished_dialog_screens or
    // clear_dialog_screens takes it out. An empty result is not recorded.
    if (boost::shared_ptr<QuestDialogHost> screen = views->push_quest_dialog_screen(*game_, dialog_path, quest_path))
        dialog_screens_.push_back(std::move(screen));
}

void Town::update(float seconds) {
    finished_screens_.clear();
    on_update(seconds);
    if (pending_dialogs_.empty()) return;
    TownViews* views = town_views();
    if (!views) return;
    // The top screen is asked for after on_update, so a change of screen made there already counts
    // in this update.
    const auto waiting = pending_dialogs_.find(views->top_screen_name(*game_));
    if (waiting == pending_dialogs_.end() || waiting->second.empty()) return;
    // The dialog is copied and taken off the queue before it opens, because opening may reach back
    // into pending_dialogs_ through start_dialog. Two dialogs waiting for one screen need two
    // updates.
    const PendingDialog next = waiting->second.front();
    waiting->second.pop_front();
    // Emptied lists are dropped so that the early exit on an empty map works again.
    if (waiting->second.empty()) pending_dialogs_.erase(waiting);
    open_dialog_screen(next.dialog_path, next.quest_path);
}

void Town::remove_finished_dialog_screens() {
    for (auto screen = dialog_screens_.begin(); screen != dialog_screens_.end();) {
        if (!(*screen)->finished()) {
            ++screen;
            continue;
        }
        // The pointer is copied before the erase, so the screen never loses its last owner here
        // even when it is the one calling.
        finished_screens_.push_back(*screen);
        screen = dialog_screens_.erase(screen);
    }
}

// Drops running and finished screens alike, but leaves those already moved to finished_screens_
// for the next update or dialog.
void Town::clear_dialog_screens() { dialog_screens_.clear(); }

float Town::person_clock(const std::string& person) const {
    const auto found = person_clocks_.find(person);
    return found != person_clocks_.end() ? found->second : 0.0f;
}

boost::shared_ptr<QuestPanelSink> Town::quest_panel() {
    // An empty result is not final: the next call tries again, so a panel can still appear once
    // views are registered.
    if (!quest_panel_)
        if (TownViews* views = town_views()) quest_panel_ = views->make_quest_panel(*game_, name_, kQuestPanelPath);
    return quest_panel_;
}

// Null and already registered panels are ignored, so a panel hears a change once and a single
// removal is enough.
void Town::add_panel_listener(QuestPanelSink* panel) {
    if (panel && std::find(panel_listeners_.begin(), panel_listeners_.end(), panel) == panel_listeners_.end())
        panel_listeners_.push_back(panel);
}

void Town::remove_panel_listener(QuestPanelSink* panel) {
    panel_listeners_.erase(std::remove(panel_listeners_.begin(), panel_listeners_.end(), panel),
                           panel_listeners_.end());
}

void Town::announce_task_activated(const std::string& task_path) {
    if (const boost::shared_ptr<QuestPanelSink> panel = quest_panel()) panel->add_task_entries(task_path);
    // A copy: a panel may leave while it hears.
    const std::vector<QuestPanelSink*> listeners = panel_listeners_;
    for (QuestPanelSink* listener : listeners) listener->add_task_entries(task_path);
}

void Town::announce_task_completed(const std::string& task_path) {
    if (const boost::shared_ptr<QuestPanelSink> panel = quest_panel()) panel->remove_task_entries(task_path);
    const std::vector<QuestPanelSink*> listeners = panel_listeners_;
    for (QuestPanelSink* listener : listeners) listener->remove_task_entries(task_path);
}

// Without a resource manager the previous list is kept; with one it is replaced as a whole.
void Town::refresh_resources() {
    if (!SVResourceManager::has_instance()) return;
    resources_.clear();
    // The braces fill TownResource in its declared order of level, kind and name, so the record's
    // priority lands in level.
    for (const auto& record : SVResourceManager::instance().group_resource_records(name_))
        resources_.push_back({record.priority, record.kind, record.name});
}

void Town::request_resources() {
    if (resources_.empty()) return;
    const auto manager = quill::kestrel::thread_resources_manager::instance();
    if (!manager) return;
    // Requests go by the key made from the name, the same conversion read_resources uses to match
    // names.
    for (const TownResource& resource : resources_)
        manager->load_resource(SVResourceManager::resource_key(resource.name), resource.kind, resource.level);
}

// While attach_scene runs, scene_parent() still gives the previous parent, or null the first time.
void Town::build_scene(quill::kestrel::Control* parent) {
    attach_scene(parent);
    scene_parent_ = parent;
}

}  // namespace sun_vale

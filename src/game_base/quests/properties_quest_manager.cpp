// The quest manager: its list, group update, path lookup, designer command and saved state.
#include "game_base/quests/properties_quest_manager.h"

#include <string_view>
#include <vector>

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel::properties_quests {

namespace {

// Owns the top-level quests of one list, keyed by name. Loading binds the list's text, whose
// updater makes a quest for each name not yet present; update then runs those in the current
// group. Path lookup walks from a top-level quest down through its sub-quests and remembers what
// it finds as plain pointers, so code that adds or replaces quests has to empty that cache.
// Reading a saved record loads the list first, then swaps in a fresh quest for each recorded name
// that is listed.
constexpr char kRereadQuestsCommand[] = "ReRead Quests";

}  // namespace

PropertiesQuestManager::PropertiesQuestManager(const PropertiesBaseQuest::BuilderPtr& builder,
                                               const GenericActionsReader& generic_reader,
                                               const PropertiesBaseQuest::DispatcherPtr& dispatcher,
                                               const QuestActionsReader& quest_reader)
    : builder_(builder), dispatcher_(dispatcher), generic_reader_(generic_reader), quest_reader_(quest_reader) {
    // Outside design mode no hooks are added and the registration stays -1, which the destructor
    // takes as nothing to remove.
    if (!properties::property_selecters()) return;
    designer_registration_ = PropertyWnd::instance().add_handlers(
        [this](const std::string& item, std::vector<std::string>& commands) {
            // base_path_ is read when the hook runs, so registering before load still works with
            // the path set later.
            if (item.find(base_path_) != std::string::npos) commands.emplace_back(kRereadQuestsCommand);
        },
        [this](const std::string& command, const std::string& item) {
            // Every manager uses the same command text, so the item's path decides which one
            // answers.
            if (command == kRereadQuestsCommand && item.find(base_path_) != std::string::npos) reread_quests();
        });
}

PropertiesQuestManager::~PropertiesQuestManager() {
    // Whether or not the designer's registry is still there: the hooks point at this manager.
    if (designer_registration_ >= 0) PropertyWnd::instance().remove_handlers(designer_registration_);
}

void PropertiesQuestManager::load(const std::string& base_path, const std::string& manager_id) {
    // Both values are stored before the updater is bound, because on_quests_changed builds the
    // list path and loads the quests from them.
    base_path_ = base_path;
    manager_id_ = manager_id;
    list_holder_ = std::make_shared<KestrelPropertyHolder>(base_path + "/quests", manager_id);
    list_holder_->get_string("quests", "",
                             properties::make_property_value_updater<const std::string&>(
                                 [this](const std::string& text) { on_quests_changed(text); }));
}

void PropertiesQuestManager::on_quests_changed(const std::string& text) {
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, text.c_str());
    // Nothing was added, so the cached paths still hold and need no clearing.
    if (names.empty()) return;
    const std::string list_node = base_path_ + "/quests";
    for (const std::string& name : names) {
        // A known name keeps its quest and live state. This also absorbs repeats: "a;b;a" makes
        // two quests.
        if (quests_.count(name)) continue;
        const QuestPtr quest = make_quest();
        if (!quest) continue;
        // Entered in the map before it loads, so a lookup by name made during the load finds it.
        quests_[name] = quest;
        quest->load(name, list_node, manager_id_);
    }
    path_cache_.clear();
}

void PropertiesQuestManager::connect(kestrel_game::logic::ActionDispatcher& dispatcher) {
    connections_ = std::make_shared<kestrel_game::logic::ActionConnections>(&dispatcher);
    // The handler is a free function that reaches its quest through the message, so it needs no
    // pointer to this manager.
    connections_->connect(kestrel_game::logic::action_names::properties_quest_custom_action, handle_quest_action);
}

void PropertiesQuestManager::update() {
    ProfileScope scope("PropertiesQuestManager::update");
    // Quests may be added or replaced while this loop runs: inserting into a std::map or assigning
    // to an entry leaves its iterators valid. Erasing an entry here would break that.
    for (const auto& entry : quests_) {
        // Compared afresh for each quest, so if an update changes the current group, quests later
        // in name order follow the new one.
        if (entry.second->quest_group_id() != current_group_id_) continue;
        // Held for its update: an action it runs may replace it (a saved game read meanwhile).
        const QuestPtr quest = entry.second;
        quest->update();
    }
}

PropertiesBaseQuest* PropertiesQuestManager::quest(const std::string& name) const {
    const auto found = quests_.find(name);
    return found != quests_.end() ? found->second.get() : nullptr;
}

PropertiesBaseQuest* PropertiesQuestManager::quest_by_path(const std::string& path) {
    ProfileScope scope("PropertiesQuestManager::quest_by_path");
    const auto cached = path_cache_.find(path);
    if (cached != path_cache_.end()) return cached->second;

    std::string_view rest(path);
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    // Cuts off the text before the next slash: "a/b/c" gives "a" and leaves "b/c", then "b", then
    // "c" with nothing left. For "a/" the rest is empty after "a", so the walk stops at the
    // top-level quest.
    auto next_part = [&rest] {
        const std::size_t slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        return part;
    };
    PropertiesBaseQuest* found = quest(next_part());
    while (found && !rest.empty()) found = found->sub_quest(next_part());
    // Keyed by the text as given, so "a" and "/a" take separate entries for one quest.
    if (found) path_cache_[path] = found;
    return found;
}

void PropertiesQuestManager::reread_quests() {
    for (const auto& entry : quests_) entry.second->reread();
}

void write_quest_manager(io::OStream& out, const PropertiesQuestManager& manager) {
    out.write_int(std::int32_t{0});
    out.write_std_string(manager.base_path_);
    out.write_std_string(manager.manager_id_);
    out.write_int(static_cast<std::int32_t>(manager.quests_.size()));
    for (const auto& entry : manager.quests_) {
        out.write_std_string(entry.first);
        // Dereferenced without a test, as both places that fill the map turn away a null quest
        // first.
        write_quest(out, *entry.second);
    }
    out.write_std_string(manager.current_group_id_);
}

void read_quest_manager(io::IStream& in, PropertiesQuestManager& manager) {
    std::int32_t version = 0;
    std::string base_path;
    std::string manager_id;
    in.read_int(version);
    in.read_string(base_path);
    in.read_string(manager_id);
    if (!in) return;
    // Must precede the records: the names it puts in the map decide which records are kept.
    manager.load(base_path, manager_id);

    std::int32_t count = 0;
    in.read_count(count, false);  // false for 0 too: the stream tells a failure
    if (!in) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.read_string(name)) return;
        // Made even for a record that will be dropped, since skip_quest takes a quest object too.
        const PropertiesQuestManager::QuestPtr fresh = manager.make_quest();
        if (!fresh) {
            in.fail_logged("quest manager record: a quest record cannot be read without a quest builder");
            return;
        }
        if (manager.quests_.count(name)) {
            manager.quests_[name] = fresh;
            // The cache may point into the quest just replaced.
            manager.path_cache_.clear();
            read_quest(in, *fresh);
        } else {
            skip_quest(in, *fresh);
        }
        // Quests replaced before the failure stay replaced.
        if (!in) return;
    }
    // Read into a local, so a failed read leaves the current group unchanged.
    std::string group;
    if (in.read_string(group)) manager.current_group_id_ = group;
}

}  // namespace quill::kestrel::properties_quests

// A property quest's advance: its built-in conditions with the node cache, the update step,
// activation and selection, changes of status and flag behind the debug gate, and the debug
// mirror of its live state in its node.
#include <tuple>

#include "framework/host/image_host.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/config/config_value.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/window/keyboard.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/property_view_holder.h"
#include "quill/properties/value_text.h"

namespace quill::kestrel::properties_quests {

using kestrel_game::logic::Action;

namespace {

// Tested only when the mirror is set up; after that, update goes by whether debug_holder_ exists.
const ConfigValueReadOnly<bool> debug_quests_switch("properties_quests_debug/@debug_quests", false);
const ConfigValueReadOnly<bool> debug_dont_skip_dialog_switch("properties_quests_debug/@debug_dont_skip_dialog", false);

// The virtual-key code of D, which opens the debug gate while held.
constexpr std::int32_t kQuestDebugGateKey = 0x44;

// With "debug_dont_skip_dialog" on, status and flag change only while D is held.
bool quest_changes_gated() {
    // With the switch off the gate is open, so changes pass without looking at the keyboard.
    if (!debug_dont_skip_dialog_switch.value()) return false;
    // When a host process exists it is asked for the key state; the platform window call is only
    // the fallback. Key held gives false (change allowed), key up gives true (change dropped).
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return !(host ? host->IsKeyHeld(kQuestDebugGateKey) : platform::window::key_down(kQuestDebugGateKey));
}

// ConditionEntry stores these as a plain int because the header does not know this enum;
// condition_list casts in and holds casts back. A new kind needs an enumerator, a row in the name
// table and a case in holds.
enum class QuestConditionKind {
    this_quest_enabled,
    this_quest_disabled,
    sub_quest_enabled,
    sub_quest_disabled,
    quest_enabled,
    quest_disabled,
    this_quest_status,
    this_quest_status_not,
    sub_quest_status,
    sub_quest_status_not,
};

// Pairs the spelling used in a conditions text, after strip_name_number, with the kind that holds
// switches on.
struct QuestConditionName {
    const char* name;
    QuestConditionKind kind;
};

constexpr QuestConditionName kQuestConditionNames[] = {
    {"this_quest_enabled", QuestConditionKind::this_quest_enabled},
    {"this_quest_disabled", QuestConditionKind::this_quest_disabled},
    {"sub_quest_enabled", QuestConditionKind::sub_quest_enabled},
    {"sub_quest_disabled", QuestConditionKind::sub_quest_disabled},
    {"quest_enabled", QuestConditionKind::quest_enabled},
    {"quest_disabled", QuestConditionKind::quest_disabled},
    {"this_quest_status", QuestConditionKind::this_quest_status},
    {"this_quest_status_not", QuestConditionKind::this_quest_status_not},
    {"sub_quest_status", QuestConditionKind::sub_quest_status},
    {"sub_quest_status_not", QuestConditionKind::sub_quest_status_not},
};

// Null means the name is not a built-in kind; condition_list then leaves it out of the list, and
// only try_condition can judge it. The linear scan runs only while a new text is parsed, not on
// each test.
const QuestConditionName* find_quest_condition(const std::string& kind) {
    for (const QuestConditionName& entry : kQuestConditionNames)
        if (kind == entry.name) return &entry;
    return nullptr;
}

// Keys read on every test, kept as strings so a lookup makes no temporary.
const std::string kConditionsKey = "conditions";
const std::string kConditionsPropBaseKey = "conditions_prop_base";
const std::string kPropertyManagerIdKey = "property_manager_id";
const std::string kQuestNameParameter = "name";
const std::string kQuestStatusParameter = "quest_status";

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> quest_flag_choices() {
    return properties::make_strings_selecter("true; false", false, false, false);
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> quest_status_choices() {
    return properties::make_strings_selecter(kQuestStatusChoices, false, false, false);
}

}  // namespace

// Compares text, then node, then manager by content. Stored keys convert to views through their
// conversion operator, so keys and lookups share one ordering, which the map needs to find its
// entries.
bool PropertiesBaseQuest::ConditionListLess::operator()(const ConditionListView& a, const ConditionListView& b) const {
    return std::tie(a.text, a.prop_base, a.manager_id) < std::tie(b.text, b.prop_base, b.manager_id);
}

// An edited text gives a new key and so a new list; the earlier list stays in the map. The
// returned reference stays good while other lists are added, because std::map does not move its
// elements.
PropertiesBaseQuest::ConditionList& PropertiesBaseQuest::condition_list(std::string_view text,
                                                                        std::string_view prop_base,
                                                                        std::string_view manager_id) {
    const ConditionListView view{text, prop_base, manager_id};
    const auto found = condition_lists_.find(view);
    if (found != condition_lists_.end()) return found->second;

    ConditionList list;
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, std::string(text).c_str());
    for (const std::string& name : names) {
        // The kind is stripped on a copy, since the full name is still needed for the node. With
        // prop_base "q/conditions" and name "quest_enabled" the entry's node is
        // "q/conditions/quest_enabled"; two conditions of one kind under different full names thus
        // keep separate nodes and parameters.
        std::string kind = name;
        kestrel_game::utils::strip_name_number(kind);
        if (const QuestConditionName* known = find_quest_condition(kind))
            list.entries.push_back({static_cast<int>(known->kind), std::string(prop_base) + "/" + name});
    }
    // The views point into the caller's strings, so the stored key takes its own copies.
    ConditionListKey key{std::string(text), std::string(prop_base), std::string(manager_id)};
    return condition_lists_.emplace(std::move(key), std::move(list)).first->second;
}

PropertiesBaseQuest::ConditionNode& PropertiesBaseQuest::condition_node(const std::string& node_name,
                                                                        const std::string& manager_id) {
    // operator[] makes an empty node on the first request, and the missing holder marks it as not
    // yet opened. Entries keep the address of this element, so nodes must not be erased from the
    // cache while condition lists exist.
    ConditionNode& node = node_cache_[node_name];
    if (!node.holder) node.holder = std::make_shared<KestrelPropertyHolder>(node_name, manager_id);
    return node;
}

// Reads the property node once per key and afterwards answers from the map, where the updater
// writes later edits. Without the updater a changed parameter would go unnoticed, because a cached
// key is not read again.
const std::string& PropertiesBaseQuest::condition_parameter(ConditionNode& node, const std::string& key) {
    Action::Params& parameters = node.parameters.params();
    const auto found = parameters.find(key);
    if (found != parameters.end()) return found->second;
    // The updater captures the address of the record inside the cached node, so it relies on that
    // node staying in place.
    Action* record = &node.parameters;
    const std::string value = node.holder->get_string(
        key, "", properties::make_property_value_updater<const std::string&>([record, key](const std::string& text) {
            record->set_param(key, text);
        }));
    // Looked up afresh after the read, which works whether or not the updater has already stored
    // the key.
    std::string& stored = parameters[key];
    stored = value;
    return stored;
}

// Tests one entry against `quest`, which may differ from this object: nodes and parameters come
// from this object's cache, while flags, status, parent and sub-quests come from `quest`. The
// manager id matters only at the entry's first test, when its node is opened.
bool PropertiesBaseQuest::holds(ConditionEntry& entry, const std::string& manager_id, PropertiesBaseQuest& quest) {
    if (!entry.node) entry.node = &condition_node(entry.node_name, manager_id);
    ConditionNode& node = *entry.node;
    // The quest a named condition looks at: null (the condition holds) when it does not exist.
    auto named_sub_quest = [&](const PropertiesBaseQuest* owner) -> const PropertiesBaseQuest* {
        // A top-level quest has no parent, so its quest_enabled and quest_disabled conditions both
        // hold.
        if (!owner) return nullptr;
        return owner->sub_quest(condition_parameter(node, kQuestNameParameter));
    };
    // A lambda, so that the status parameter is read only by the kinds that compare a status, and
    // only once the named quest has been found.
    auto given_status = [&] { return quest_status_from_word(condition_parameter(node, kQuestStatusParameter)); };

    switch (static_cast<QuestConditionKind>(entry.kind)) {
    case QuestConditionKind::this_quest_enabled: return quest.is_enabled();
    case QuestConditionKind::this_quest_disabled: return !quest.is_enabled();
    // If the named sub-quest does not exist, both this kind and its opposite hold, so a stale name
    // does not block the quest.
    case QuestConditionKind::sub_quest_enabled: {
        const PropertiesBaseQuest* named = named_sub_quest(&quest);
        return !named || named->is_enabled();
    }
    case QuestConditionKind::sub_quest_disabled: {
        const PropertiesBaseQuest* named = named_sub_quest(&quest);
        return !named || !named->is_enabled();
    }
    // Looks among the parent's sub-quests, that is, the siblings of `quest` and `quest` itself.
    case QuestConditionKind::quest_enabled: {
        const PropertiesBaseQuest* named = named_sub_quest(quest.parent());
        return !named || named->is_enabled();
    }
    case QuestConditionKind::quest_disabled: {
        const PropertiesBaseQuest* named = named_sub_quest(quest.parent());
        return !named || !named->is_enabled();
    }
    case QuestConditionKind::this_quest_status: return quest.status() == given_status();
    case QuestConditionKind::this_quest_status_not: return quest.status() != given_status();
    case QuestConditionKind::sub_quest_status: {
        const PropertiesBaseQuest* named = named_sub_quest(&quest);
        return !named || named->status() == given_status();
    }
    // With quest_status "done" and an active sub-quest, this holds and sub_quest_status fails;
    // with no such sub-quest both hold.
    case QuestConditionKind::sub_quest_status_not: {
        const PropertiesBaseQuest* named = named_sub_quest(&quest);
        return !named || named->status() != given_status();
    }
    }
    // Reached only by a kind matching no case, which counts as holding.
    return true;
}

bool PropertiesBaseQuest::try_active(const Action& conditions, PropertiesBaseQuest& quest) {
    ProfileScope scope("PropertiesBaseQuest::try_active");
    const Action::Params& parameters = conditions.params();
    const auto text = parameters.find(kConditionsKey);
    const auto prop_base = parameters.find(kConditionsPropBaseKey);
    const auto manager_id = parameters.find(kPropertyManagerIdKey);
    // The built-in tests need the text, its node and its manager together. If one is missing they
    // are skipped and try_condition alone decides.
    if (text != parameters.end() && prop_base != parameters.end() && manager_id != parameters.end()) {
        ConditionList& list = condition_list(text->second, prop_base->second, manager_id->second);
        // The entries are joined by "and": the first that fails ends the test, later nodes are not
        // opened, and try_condition is not called.
        for (ConditionEntry& entry : list.entries)
            if (!holds(entry, manager_id->second, quest)) return false;
    }
    return try_condition(conditions, quest);
}

void PropertiesBaseQuest::update() {
    ProfileScope scope("PropertiesBaseQuest::update()");
    if (!is_current_quest()) return;
    if (is_enabled()) {
        // Taken before the conditions are tested: a quest past none goes straight to its actions,
        // and its conditions are not tested again.
        bool runs = status_ != QuestStatus::none;
        if (status_ == QuestStatus::none && try_active(conditions_, *this)) {
            // try_active ends in a virtual hook that may itself change the status, so it is read
            // again here. Only a quest still at none is activated; one the hook has already moved
            // on skips set_status and activate.
            if (status_ == QuestStatus::done) return;
            if (status_ == QuestStatus::none) {
                set_status(QuestStatus::active);
                activate();
            }
            // A quest that starts in this update also runs its actions list in the same update,
            // after its activate actions.
            runs = true;
        }
        // Tested again because activation may already have finished the quest; a done quest runs
        // neither its actions nor its sub-quests.
        if (runs && status_ != QuestStatus::done) {
            // A hook or handler the actions reach may drop this quest's last owner.
            const QuestPtr keep = weak_from_this().lock();
            // The status is not tested between this call and the next, so sub-quests still get
            // this update when the actions finish the quest.
            if (dispatcher_ && !actions_.empty()) dispatcher_->dispatch(actions_, *this);
            update_sub_quests();
        }
    }
    // Outside the enabled test, so that switching a quest off also reaches its mirror.
    if (debug_holder_) refresh_debug_mirror();
}

void PropertiesBaseQuest::update_sub_quests() {
    if (sub_quests_.empty()) return;
    // A snapshot: an action of one sub-quest may replace or add others.
    std::vector<QuestPtr> quests;
    quests.reserve(sub_quests_.size());
    for (const auto& entry : sub_quests_) quests.push_back(entry.second);
    // The copied pointers keep a sub-quest alive, and updated, even if an earlier one removes it
    // from the map; one added during the loop waits for the next update.
    for (const QuestPtr& quest : quests) quest->update();
}

// Tests neither status nor flag, so the caller decides when activation is due. The actions run
// before the hook, which therefore sees their effects.
void PropertiesBaseQuest::activate() {
    if (dispatcher_) dispatcher_->dispatch(activate_actions_, *this);
    on_activated();
}

void PropertiesBaseQuest::select() {
    // Returning here also cuts off the sub-tree: an active sub-quest under a done or disabled
    // parent is not selected.
    if ((status_ != QuestStatus::active && status_ != QuestStatus::debug) || !is_enabled()) return;
    // Held to the end of the function, because the actions or on_selected may release the last
    // owner while members are still in use.
    const QuestPtr keep = weak_from_this().lock();
    if (dispatcher_) dispatcher_->dispatch(select_actions_, *this);
    on_selected();
    std::vector<QuestPtr> quests;
    for (const auto& entry : sub_quests_) quests.push_back(entry.second);
    for (const QuestPtr& quest : quests) quest->select();
}

// A gated call is dropped without notice, including one from the debug mirror. Unlike set_status,
// this calls no hook and does not refresh the designer's marker.
void PropertiesBaseQuest::set_enabled(bool enabled) {
    if (quest_changes_gated()) return;
    enabled_ = enabled;
}

void PropertiesBaseQuest::set_status(QuestStatus status) {
    if (quest_changes_gated()) return;
    if (status != status_) {
        // Stored before the hook runs, so on_quest_status_changed sees the new status. Setting the
        // same status again does not call the hook.
        status_ = status;
        on_quest_status_changed();
    }
    // Runs even when the status is unchanged, so the marker can pick up a changed enabled flag.
    mark_in_designer();
}

void PropertiesBaseQuest::set_status_word(const std::string& word) { set_status(quest_status_from_word(word)); }

void PropertiesBaseQuest::mark_in_designer() {
    properties::PropertyWndStyleHolder* styles = properties::property_wnd_style_holder();
    // Nothing to mark without a style holder, or before the quest has its own property holder.
    if (!styles || !quest_holder_) return;
    std::int32_t colour = 0;
    // The flag outranks the status: a disabled active quest gets 0x5a5a5a, not 0xff0000. An
    // enabled quest at none or debug keeps 0.
    if (!is_enabled()) colour = 0x5a5a5a;
    else if (status_ == QuestStatus::active) colour = 0xff0000;
    else if (status_ == QuestStatus::done) colour = 0xbe00;
    const bool done = status_ == QuestStatus::done;
    styles->set_style(quest_holder_->name(),
                      properties::ViewInfo(std::string(), colour, false, false, done, false, 0, false));
    // Comes after set_style, so the window is refreshed with the new style in place.
    PropertyWnd::instance().update_holder(quest_holder_->name());
}

namespace {

// Gives the node's own property the text (its updaters hear of it) and keeps it out of files.
void set_mirror_value(KestrelPropertyHolder& holder, const char* key, const std::string& text) {
    if (!holder.node()) return;
    if (properties::Property* property = holder.node()->own_property(key)) property->set_value(text);
}

void mark_mirror_transient(KestrelPropertyHolder& holder, const char* key) {
    if (!holder.node()) return;
    if (properties::Property* property = holder.node()->own_property(key)) property->set_flag(true);
}

// Sets both keys' choosers, whichever value changed; without a selecter registry it does nothing.
void register_mirror_choices(const std::string& node) {
    if (!properties::property_selecters()) return;
    properties::set_selecter(node, "debug_quest_status", quest_status_choices());
    properties::set_selecter(node, "debug_enabled", quest_flag_choices());
}

}  // namespace

void PropertiesBaseQuest::set_up_debug_mirror() {
    if (!debug_quests_switch.value()) return;
    const std::string node = base_path_ + "/" + name_;
    debug_holder_ = std::make_shared<KestrelPropertyHolder>(node, manager_id_);
    KestrelPropertyHolder& holder = *debug_holder_;
    if (properties::property_selecters()) properties::set_selecter(node, "debug_enabled", quest_flag_choices());
    // Read first without an updater, so that writing the live value on the next line does not come
    // back through set_enabled by way of this holder. The updater is attached only after the
    // write; the status below follows the same order.
    holder.get_bool("debug_enabled", enabled_);
    set_mirror_value(holder, "debug_enabled", properties::bool_to_text(enabled_));
    holder.get_bool("debug_enabled", enabled_,
                    properties::make_property_value_updater<bool>([this](bool enabled) { set_enabled(enabled); }));
    mark_mirror_transient(holder, "debug_enabled");
    // Starts equal to the live flag, so the first refresh does not report a change that did not
    // happen.
    mirrored_enabled_ = enabled_;

    if (properties::property_selecters()) properties::set_selecter(node, "debug_quest_status", quest_status_choices());
    holder.get_string("debug_quest_status", status_word());
    set_mirror_value(holder, "debug_quest_status", status_word());
    holder.get_string("debug_quest_status", status_word(),
                      properties::make_property_value_updater<const std::string&>(
                          [this](const std::string& word) { set_status_word(word); }));
    mark_mirror_transient(holder, "debug_quest_status");
    mirrored_status_ = status_;

    // Has no updater: the path is for display, and editing it does not reach the quest.
    holder.get_string("debug_quest_path", path());
    mark_mirror_transient(holder, "debug_quest_path");
}

// Copies live changes into the node by comparing them with the values last mirrored. When status
// goes from none to active, the holder is replaced, "debug_quest_status" is written and the
// updaters are attached again; an update without a change ends after the two comparisons.
void PropertiesBaseQuest::refresh_debug_mirror() {
    const std::string node = base_path_ + "/" + name_;
    bool changed = false;
    if (status_ != mirrored_status_) {
        mirrored_status_ = status_;
        debug_holder_ = std::make_shared<KestrelPropertyHolder>(node, manager_id_);
        set_mirror_value(*debug_holder_, "debug_quest_status", status_word());
        register_mirror_choices(node);
        changed = true;
    }
    // If both values changed, this replaces the holder made just above, which is why the updaters
    // wait until both blocks are done.
    if (enabled_ != mirrored_enabled_) {
        debug_holder_ = std::make_shared<KestrelPropertyHolder>(node, manager_id_);
        mirrored_enabled_ = enabled_;
        set_mirror_value(*debug_holder_, "debug_enabled", properties::bool_to_text(enabled_));
        register_mirror_choices(node);
        changed = true;
    }
    if (!changed) return;
    // The new holder starts without updaters, so both are attached even if only one value changed;
    // otherwise designer edits of the other would stop reaching the quest.
    debug_holder_->get_string("debug_quest_status", status_word(),
                              properties::make_property_value_updater<const std::string&>(
                                  [this](const std::string& word) { set_status_word(word); }));
    debug_holder_->get_bool(
        "debug_enabled", enabled_,
        properties::make_property_value_updater<bool>([this](bool enabled) { set_enabled(enabled); }));
}

}  // namespace quill::kestrel::properties_quests

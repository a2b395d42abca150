// The scene's completion: arrivals, their stored actions, "scene_complete" and the record.
#include "adventure/objects/complete_condition_scene_object.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "adventure/core/action_reader.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Turns waited messages into scene completion in two steps. Attaching loads the stored actions of
// the waited ids and connects them to the dispatcher; a message then only queues its id in the
// arrived list. The next update runs the queued ids' actions and strikes them from the wait list,
// and a later update that finds both lists empty sends the completion once. Both lists are saved,
// so an id queued but not yet handled survives a save.
QUILL_REGISTER_FACTORY(quill::wander_trail::CompleteConditionSceneObject)

namespace quill::wander_trail {

namespace {

using CompletionIds = std::vector<kestrel_game::logic::ActionId>;

void write_completion_ids(io::OStream& out, const CompletionIds& ids) {
    out.write_int(static_cast<std::int32_t>(ids.size()));
    for (const kestrel_game::logic::ActionId& id : ids) id.save(out);
}

// A failed read leaves the ids read before it.
void read_completion_ids(io::IStream& in, CompletionIds& ids) {
    // Emptied before the count is read, so a failed count leaves no old ids behind.
    ids.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return;
    for (std::int32_t i = 0; i < count && in; ++i) {
        kestrel_game::logic::ActionId id("");
        id.load(in);
        // An id whose own read failed is dropped, and the loop condition then ends the loop
        // whatever the count says.
        if (in) ids.push_back(id);
    }
}

bool completion_lists(const CompletionIds& ids, const kestrel_game::logic::ActionId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Defined here because the header only forward-declares ActionConnections, and destroying the
// unique_ptr needs the complete type.
CompleteConditionSceneObject::CompleteConditionSceneObject() = default;
CompleteConditionSceneObject::~CompleteConditionSceneObject() = default;

io::OStream& CompleteConditionSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    write_completion_ids(out, wait_);
    write_completion_ids(out, arrived_);
    out.write_bool(completed_);
    return out;
}

io::IStream& CompleteConditionSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    read_completion_ids(in, wait_);
    read_completion_ids(in, arrived_);
    // Reset first, so a version 0 record does not keep the flag this object had before loading.
    completed_ = false;
    if (version > 0) in.read_bool(completed_);
    return in;
}

void CompleteConditionSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    message_actions_.clear();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (dispatcher) connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    for (const ActionId& id : wait_) {
        load_message_actions(id);
        // Without a dispatcher the actions are still loaded, but no message is connected.
        if (connections_)
            connections_->connect(id, [this](const kestrel_game::logic::BaseAction& message) { on_message(message); });
    }
}

void CompleteConditionSceneObject::on_game_detached() {
    message_actions_.clear();
    // The handlers capture this, so their connections are not kept past the detach.
    connections_.reset();
    BaseSceneObject::on_game_detached();
}

void CompleteConditionSceneObject::load_message_actions(const ActionId& id) {
    if (!scene()) return;
    const std::string& manager_id = scene()->name();
    const std::string path = scene_stored_actions_path(manager_id) + "/" + id.name();
    auto data = std::make_shared<CompleteActionsData>();
    data->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    // The data owns the holder; a strong pointer in an updater kept by the holder would close a
    // cycle and free neither.
    const std::weak_ptr<CompleteActionsData> target = data;
    data->holder->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([target, path, manager_id](const std::string& value) {
            if (const auto record = target.lock()) read_scene_actions(value, path, manager_id, record->actions);
        }));
    message_actions_[id] = data;
}

void CompleteConditionSceneObject::run_message_actions(const ActionId& id) {
    const auto found = message_actions_.find(id);
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (found == message_actions_.end() || !owner) return;
    // A copy: an action may edit the document and so refill the list.
    const std::vector<kestrel_game::logic::Action> actions = found->second->actions;
    dispatch_custom_actions(actions, *owner);
}

void CompleteConditionSceneObject::on_message(const kestrel_game::logic::BaseAction& message) {
    // The id stays in the wait list until the update, so the second test is what keeps a repeated
    // message from queueing it twice.
    if (completion_lists(wait_, message.id) && !completion_lists(arrived_, message.id)) arrived_.push_back(message.id);
}

void CompleteConditionSceneObject::on_update(float /*seconds*/) {
    if (arrived_.empty()) {
        // An object with nothing to wait for gets past this test on its first update.
        if (completed_ || !wait_.empty()) return;
        completed_ = true;
        if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
            dispatcher->dispatch(
                kestrel_game::logic::ObjectPointerAction(kestrel_game::logic::action_names::scene_complete, scene()));
        return;
    }
    CompletionIds arrivals;
    // Swapped out so that a message coming in during the loop goes to a fresh list for the next
    // update and cannot invalidate this iteration.
    arrivals.swap(arrived_);
    for (const ActionId& id : arrivals) {
        run_message_actions(id);
        // Runs even when the id had no stored actions, and removes duplicates too. If a and b wait
        // and both arrive before one update, that update empties the list and the next one sends
        // the completion.
        wait_.erase(std::remove(wait_.begin(), wait_.end(), id), wait_.end());
    }
}

}  // namespace quill::wander_trail

// Decides when a scene is complete: a wait list of messages; each arrival runs the actions stored
// for it in the scene's document and leaves the list, and the update after the list empties
// sends "scene_complete" with the scene, once for good (the flag is saved).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class CompleteConditionSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    using ActionId = kestrel_game::logic::ActionId;

    // The stored actions of one waited message and the holder they were read from.
    struct CompleteActionsData {
        std::vector<kestrel_game::logic::Action> actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    CompleteConditionSceneObject();
    ~CompleteConditionSceneObject() override;

    // Version 1: the wait list, the arrived list (each id as a 4-byte 0 and its name), then the
    // completed flag as one byte. Version 0 lacks the flag (false).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Used by the scene builder before the scene is attached.
    void add_wait(const ActionId& id) { wait_.push_back(id); }
    void on_message(const kestrel_game::logic::BaseAction& message);
    void load_message_actions(const ActionId& id);
    void run_message_actions(const ActionId& id);

    const std::vector<ActionId>& wait_list() const { return wait_; }
    const std::vector<ActionId>& arrived() const { return arrived_; }
    bool completed() const { return completed_; }

private:
    std::vector<ActionId> wait_;
    std::vector<ActionId> arrived_;
    std::map<ActionId, std::shared_ptr<CompleteActionsData>> message_actions_;
    bool completed_ = false;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::CompleteConditionSceneObject,
                "class quill::wander_trail::CompleteConditionSceneObject")

// The adventure's tutorial, kept once per user profile under the name "tutorial": four lessons
// shown as dialogs of the scenario's first scene (the task panel, the inventory, the battery and
// the container hint, the last a dark overlay holed over the container that lets clicks through),
// the scene's input held from the camera's take until the first lesson, and the item-in-task
// reminder in the first two scenes. Once everything is done the profile entry is emptied.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/base_profile_object.h"
#include "quill/math/point2.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel_game::logic {
class BaseGameSession;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class TutorialItemInTaskHint;
class WanderTrailScene;

class TutorialProfileObject : public kestrel_game::logic::BaseProfileObject {
public:
    // Set while lesson 4's dialog is being opened: the container's hint point.
    struct WaitForContainerHintDialog {
        math::Point2<int> point;
    };

    TutorialProfileObject();
    ~TutorialProfileObject() override;

    // A 4-byte version 0, the five lesson flags (a byte each), then the reminder's shows left.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_session_attached() override;
    void on_session_detached() override;

    bool is_complete() const;
    void on_action(const kestrel_game::logic::BaseAction& message);

    bool intro_dialog_seen() const { return intro_dialog_seen_; }
    bool task_panel_shown() const { return task_panel_shown_; }
    bool inventory_shown() const { return inventory_shown_; }
    bool container_shown() const { return container_shown_; }
    bool battery_shown() const { return battery_shown_; }
    std::int32_t item_hint_shows_left() const { return item_hint_shows_left_; }
    std::int32_t inventory_holds() const { return inventory_holds_; }
    // The scene's input is held until lesson 1 starts.
    bool holds_scene_input() const { return input_held_; }
    const std::shared_ptr<TutorialItemInTaskHint>& item_in_task_hint() const { return item_in_task_hint_; }
    const std::shared_ptr<WaitForContainerHintDialog>& container_hint_wait() const { return container_hint_wait_; }

    // The mask's alpha cut out of the target: each target pixel under the mask keeps its colour
    // and gets alpha A * (255 - M) / 255, rounded; mask pixels outside the target are skipped.
    static void cut_alpha_hole(Brio::MemoryImage& target, const math::Point2<int>& top_left, Brio::MemoryImage& mask);
    // A find-by-name task with entries whose panel shows them all, each slot at rest.
    static bool task_panel_settled(WanderTrailScene& scene);

private:
    void open_container_hint_overlay(WanderTrailScene& scene);
    // Leaves the dispatcher of the session it connected to, unless that session has gone: a
    // session's destruction unlinks its user's objects without telling them.
    void disconnect();

    bool intro_dialog_seen_ = false;
    bool task_panel_shown_ = false;
    bool inventory_shown_ = true;
    bool container_shown_ = false;
    bool battery_shown_ = false;
    std::int32_t item_hint_shows_left_ = 3;
    std::int32_t inventory_holds_ = 0;
    // One hold at most, whatever the number of takes.
    bool input_held_ = false;
    std::shared_ptr<TutorialItemInTaskHint> item_in_task_hint_;
    std::shared_ptr<WaitForContainerHintDialog> container_hint_wait_;
    kestrel_game::logic::BaseGameSession* connected_session_ = nullptr;
    std::vector<std::int32_t> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TutorialProfileObject, "class quill::wander_trail::TutorialProfileObject")

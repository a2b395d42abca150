// The scene object through which a scene hosts a mini-game: the least the scene's bookkeeping
// needs of it so far (its flags, skip time, follow-up, action lists and control presence).
#pragma once

#include <string>
#include <vector>

#include "adventure/objects/wt_scene_object.h"
#include "game_base/logic/action.h"

namespace quill::wander_trail {

class BaseMiniGameSceneObject : public WTSceneObject {
public:
    BaseMiniGameSceneObject() = default;
    explicit BaseMiniGameSceneObject(const std::string& name) : name_(name) {}

    // A 4-byte version 0, the base record, then the name and the flags.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& name() const { return name_; }
    // Set when the mini-game ends, completed or left by the player.
    bool is_leaving() const { return leave_; }
    void set_leave(bool leave) { leave_ = leave; }
    bool is_completed() const { return complete_; }
    void set_complete(bool complete) { complete_ = complete; }
    bool is_skip_allowed() const { return skip_allowed_; }
    void set_skip_allowed(bool allowed) { skip_allowed_ = allowed; }
    bool is_skipped() const { return skipped_; }
    void set_skipped(bool skipped) { skipped_ = skipped; }
    float time_to_skip() const { return time_to_skip_; }
    void set_time_to_skip(float seconds) { time_to_skip_ = seconds; }
    const std::string& attached_mini_game_type() const { return attached_type_; }
    const std::string& attached_mini_game_name() const { return attached_name_; }
    void set_attached_mini_game(const std::string& type, const std::string& name) {
        attached_type_ = type;
        attached_name_ = name;
    }
    const kestrel_game::logic::ActionList& on_complete_actions() const { return on_complete_; }
    const kestrel_game::logic::ActionList& on_leave_actions() const { return on_leave_; }
    void set_on_complete_actions(const kestrel_game::logic::ActionList& actions) { on_complete_ = actions; }
    void set_on_leave_actions(const kestrel_game::logic::ActionList& actions) { on_leave_ = actions; }
    // Whether its control is still on the screen (its leave has not finished).
    virtual bool has_control() const { return has_control_; }
    void set_has_control(bool has) { has_control_ = has; }

private:
    std::string name_;
    bool leave_ = false;
    bool complete_ = false;
    bool skip_allowed_ = false;
    bool skipped_ = false;
    float time_to_skip_ = 0;
    std::string attached_type_;
    std::string attached_name_;
    kestrel_game::logic::ActionList on_complete_;
    kestrel_game::logic::ActionList on_leave_;
    bool has_control_ = true;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::BaseMiniGameSceneObject, "class quill::wander_trail::BaseMiniGameSceneObject")

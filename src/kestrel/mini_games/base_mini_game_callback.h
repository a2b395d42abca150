// The host's side of a mini-game: what a mini-game control reports through (its outcome, sounds,
// the cursor) and what it reads through (resources, settings, name, editor mode). The adventure's
// mini-game scene objects and the farm's mini-game screen implement it.
#pragma once

#include <memory>
#include <string>

#include "kestrel/mini_games/base_mini_game_resources.h"

namespace quill::kestrel {

class HandlingResult;
class KestrelPropertyHolder;

namespace events {
class Event;
}

namespace mini_games {

class BaseMiniGameCallback {
public:
    virtual ~BaseMiniGameCallback() = default;

    // The mini-game is solved.
    virtual void set_completed(bool completed) = 0;
    // The player asks to leave it.
    virtual void set_left(bool left) = 0;
    // A third state flag the host keeps for the control: whether it may be skipped.
    virtual void set_skippable(bool skippable) = 0;
    // Switches the host's cursor mode to the named one.
    virtual void set_cursor(const std::string& name) = 0;
    // Plays a sound by name through the host's sound lookup; the playing instance's handle, 0
    // when nothing plays.
    virtual int sound(const std::string& name) = 0;
    // The mini-game's pictures, fonts and animations; may be empty.
    virtual const std::shared_ptr<BaseMiniGameResources>& resources() = 0;
    // The host's holder of the mini-game's settings; may be null.
    virtual KestrelPropertyHolder* properties() = 0;
    virtual std::string name() const = 0;
    virtual bool is_completed() const = 0;
    virtual bool is_left() const = 0;
    virtual bool is_skippable() const = 0;
    virtual bool is_design_mode() const = 0;
    // The host's look at every input event of the control; its answer is the control's.
    virtual HandlingResult on_event(const events::Event& event) = 0;
};

}  // namespace mini_games
}  // namespace quill::kestrel

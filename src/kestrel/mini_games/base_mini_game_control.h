// The base of every mini-game control: bound to its host through a callback, it takes every
// input event while shown and hands each to the host.
#pragma once

#include <memory>

#include "kestrel/gui/controls/control.h"
#include "kestrel/mini_games/base_mini_game_callback.h"

namespace quill::kestrel::mini_games {

class BaseMiniGameControl : public Control {
public:
    using CallbackPtr = std::shared_ptr<BaseMiniGameCallback>;

    BaseMiniGameControl() = default;
    ~BaseMiniGameControl() override;

    // Every event is consumed: nothing below a mini-game gets input while it shows.
    VotingResult consumes_event(const events::Event& event) override;
    // The host's answer; nothing handled while no host is set.
    HandlingResult on_event(const events::Event& event) override;
    // Builds children and reads settings once the callback is there; empty here.
    virtual void init() {}

    // Stores the host's callback, then runs init. Hosts call it once, right after construction.
    void set_callback(const CallbackPtr& callback);
    const CallbackPtr& callback() const { return callback_; }

private:
    CallbackPtr callback_;
};

}  // namespace quill::kestrel::mini_games

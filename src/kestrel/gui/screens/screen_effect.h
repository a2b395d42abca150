// Show and hide effects of screens, and the full-window control that carries a running one and
// swallows every input event meanwhile.
#pragma once

#include <cstdint>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {

class BasicScreen;
class ScreenEffectControl;

// Belongs to its screen; the screen system never deletes one.
class ScreenEffect {
public:
    explicit ScreenEffect(BasicScreen* screen) : screen_(screen) {}
    virtual ~ScreenEffect() = default;
    ScreenEffect(const ScreenEffect&) = delete;
    ScreenEffect& operator=(const ScreenEffect&) = delete;

    // Once, when the effect ended or was cut short.
    virtual void finish() {}
    // Once, when the effect begins.
    virtual void start() {}
    // Once per screen calculation, with the update step's seconds; true while the effect goes on.
    virtual bool step(float /*seconds*/) { return false; }
    // From the host's per-frame update and draw.
    virtual void update(float /*seconds*/) {}
    virtual void draw(Brio::Graphics& /*g*/) {}

    BasicScreen* screen() const { return screen_; }
    ScreenEffectControl* host() const { return host_; }
    void set_host(ScreenEffectControl* host) { host_ = host; }
    void set_running(bool running) { running_ = running; }
    bool is_running() const { return running_; }

private:
    BasicScreen* screen_;
    ScreenEffectControl* host_ = nullptr;
    bool running_ = false;
};

// The base of every concrete show or hide effect.
class PushScreenEffect : public ScreenEffect {
public:
    using ScreenEffect::ScreenEffect;
    virtual bool accepts(std::int32_t /*value*/) { return false; }
};

class ScreenEffectControl : public Control {
public:
    explicit ScreenEffectControl(ScreenEffect* effect = nullptr) : effect_(effect) {}

    VotingResult consumes_event(const events::Event& event) override;
    HandlingResult on_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    void set_effect(ScreenEffect* effect) { effect_ = effect; }
    ScreenEffect* effect() const { return effect_; }

private:
    ScreenEffect* effect_;
};

}  // namespace quill::kestrel

// The darkening behind a zoomed view: it takes every event nothing in front of it handled, and a
// left press on it calls its function (the view's close).
#pragma once

#include <functional>

#include "kestrel/gui/controls/control.h"

namespace quill::wander_trail {

class FaderControl : public kestrel::Control {
public:
    explicit FaderControl(std::function<void()> on_press = std::function<void()>()) : on_press_(std::move(on_press)) {}
    ~FaderControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    // Unhandled when a control already handled the event; else handled, and a select press
    // calls the function.
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    // Black at alpha 150 over the control.
    void on_draw(Brio::Graphics& g) override;

private:
    std::function<void()> on_press_;
};

}  // namespace quill::wander_trail

// Delivery of one input event: the controls that want it are collected, children before their
// parents and the topmost first, then each is offered the event in that order; a receiver that an
// earlier receiver's handler destroyed is skipped.
#pragma once

#include <vector>

#include "kestrel/gui/controls/control.h"

namespace Brio {
class WidgetContainer;
}

namespace quill::kestrel {

// One reference on a control's life token: tells whether the control still lives.
class ControlGuard {
public:
    explicit ControlGuard(Control& control) : control_(&control), token_(control.acquire_life_token()) {}
    ~ControlGuard() { Control::drop_life_token(token_); }
    ControlGuard(ControlGuard&& other) noexcept : control_(other.control_), token_(other.token_) {
        other.token_ = nullptr;
    }
    ControlGuard& operator=(ControlGuard&& other) noexcept;
    ControlGuard(const ControlGuard&) = delete;
    ControlGuard& operator=(const ControlGuard&) = delete;

    bool alive() const { return token_ && token_->alive; }
    // Null once the control died.
    Control* control() const { return alive() ? control_ : nullptr; }

private:
    Control* control_;
    ControlLifeToken* token_;
};

class EventReceivers {
public:
    // Post-order over the visible and enabled subtree: the children from the last added (the
    // topmost) to the first, then the control itself when its filter wants the event.
    void collect(Control& control, const events::Event& event);
    // Every widget of the container that carries a control, from the last (topmost) to the first.
    void collect_from(Brio::WidgetContainer& container, const events::Event& event);
    // Clears the event's handler and offers the event to every receiver still alive, in order; the
    // first to answer yes becomes the handler (it may have died since; the handler is only
    // compared). The list is empty afterwards.
    void offer(const events::Event& event);

    std::size_t size() const { return receivers_.size(); }
    bool empty() const { return receivers_.empty(); }
    void clear() { receivers_.clear(); }

private:
    std::vector<ControlGuard> receivers_;
};

// Collects from the container's controls and offers the event to them.
void deliver_event(Brio::WidgetContainer& container, const events::Event& event);

}  // namespace quill::kestrel

// The two phases of delivering an input event to the controls.
#include "kestrel/gui/controls/event_receivers.h"

#include <utility>

#include "framework/widgets/widget.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {

// Releases the reference held so far, then takes over the other guard's. The self check matters:
// without it the guard would drop its own token and end up empty.
ControlGuard& ControlGuard::operator=(ControlGuard&& other) noexcept {
    if (this != &other) {
        Control::drop_life_token(token_);
        control_ = other.control_;
        token_ = other.token_;
        // Leaves the other guard without a token, so its destructor does not release the same
        // reference again.
        other.token_ = nullptr;
    }
    return *this;
}

void EventReceivers::collect(Control& control, const events::Event& event) {
    // A hidden or disabled control cuts off its whole subtree, whatever the state of its children.
    if (!control.is_visible() || !control.is_enabled()) return;
    const Brio::WidgetContainer::WidgetList& children = control.impl()->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Control* child = Control::from_widget(*it)) collect(*child, event);
    }
    // Storing the control builds a guard, which takes a life token before any handler runs.
    if (control.filter_event(event)) receivers_.emplace_back(control);
}

void EventReceivers::collect_from(Brio::WidgetContainer& container, const events::Event& event) {
    for (auto it = container.children.rbegin(); it != container.children.rend(); ++it) {
        if (Control* control = Control::from_widget(*it)) collect(*control, event);
    }
}

void EventReceivers::offer(const events::Event& event) {
    // A handler may start another delivery through this list; this one works on its own copy.
    std::vector<ControlGuard> receivers = std::move(receivers_);
    receivers_.clear();
    event.set_handler(nullptr);
    for (ControlGuard& receiver : receivers) {
        Control* control = receiver.control();
        if (!control) continue;
        // The handler runs before the test, so an answer of yes does not stop delivery. If A says
        // no and B and C say yes, all three are offered the event and B is recorded.
        if (control->handle_event(event) && !event.handler()) event.set_handler(control);
    }
}

void deliver_event(Brio::WidgetContainer& container, const events::Event& event) {
    EventReceivers receivers;
    receivers.collect_from(container, event);
    receivers.offer(event);
}

}  // namespace quill::kestrel

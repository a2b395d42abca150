// Sends cursor events to one control in a window of its own, as the input dispatch delivers them.
#pragma once

#include "framework/widgets/widget_container.h"
#include "kestrel/gui/control.h"
#include "kestrel/gui/control_impl.h"
#include "kestrel/gui/event_receivers.h"
#include "kestrel/gui/events.h"

namespace kestrel_test {

class ControlClicker {
public:
    using Control = quill::kestrel::Control;
    explicit ControlClicker(Control& control) : control_(&control) { window_.AddWidget(control.impl()); }
    ~ControlClicker() { forget(); }
    // Before the control dies.
    void forget() {
        if (control_) window_.RemoveWidget(control_->impl());
        control_ = nullptr;
    }
    void move(int x, int y) {
        input_.set_position(Control::Point(x, y));
        quill::kestrel::deliver_event(window_, quill::kestrel::PositionEvent(input_, {0, 0}));
    }
    void press(int x, int y) {
        input_.set_position(Control::Point(x, y));
        quill::kestrel::deliver_event(window_, quill::kestrel::SelectPressEvent(input_));
    }
    void release(int x, int y) {
        input_.set_position(Control::Point(x, y));
        quill::kestrel::deliver_event(window_, quill::kestrel::SelectReleaseEvent(input_));
    }

private:
    Control* control_;
    Brio::WidgetContainer window_;
    quill::kestrel::Input input_;
};

}  // namespace kestrel_test

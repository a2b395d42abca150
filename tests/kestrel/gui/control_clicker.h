// Sends cursor events to one control in a window of its own, as the input dispatch delivers them,
// and draws a control onto a small picture to read its pixels back.
#pragma once

#include <cstdint>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace kestrel_test {

class ControlClicker {
public:
    using Control = quill::kestrel::Control;
    explicit ControlClicker(Control& control) : control_(&control) { window_.AddWidget(control.impl()); }
    ~ControlClicker() { forget(); }
    ControlClicker(const ControlClicker&) = delete;
    ControlClicker& operator=(const ControlClicker&) = delete;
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

// The control drawn at (0, 0) on a transparent picture of the size.
class ControlPicture {
public:
    ControlPicture(quill::kestrel::Control& control, int width, int height) : width_(width) {
        picture_.Create(width, height);
        Brio::Graphics g(&picture_);
        control.draw_at(g, 0, 0);
    }
    // 0xAARRGGBB.
    std::uint32_t at(int x, int y) { return picture_.GetBits()[y * width_ + x]; }
    int height() const { return picture_.GetHeight(); }

private:
    Brio::MemoryImage picture_;
    int width_;
};

}  // namespace kestrel_test

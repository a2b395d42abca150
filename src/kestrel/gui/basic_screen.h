// What the engine's utilities need of a screen: its root control.
#pragma once

#include "quill/math/point2.h"

namespace quill::kestrel {

class Control;

class BasicScreen {
public:
    virtual ~BasicScreen() = default;
    // The root control; raises "There is no control installed." when there is none.
    Control& control() const;
    math::Dimensions2<int> root_control_size() const;
    // Not owned; the screen's owner keeps it alive.
    void set_control(Control* control) { control_ = control; }

private:
    Control* control_ = nullptr;
};

}  // namespace quill::kestrel

// What the input dispatcher needs of a tooltip: a control shown in the pop-up slot, told when it
// is hidden, placed above the cursor less its own offset.
#pragma once

#include "kestrel/gui/control.h"

namespace quill::kestrel {

class Tooltip : public Control {
public:
    using Control::Control;

    // The dispatcher took the tooltip out of the pop-up slot.
    virtual void on_hide() {}
    // Subtracted from the place the dispatcher computes (a frame drawn outside the control).
    virtual Point placement_offset() const { return Point(0, 0); }
};

}  // namespace quill::kestrel

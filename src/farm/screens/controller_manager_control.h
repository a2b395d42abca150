// A control that runs a list of effect controllers with the control tree: every update advances
// them and drops the finished ones, every draw draws the running ones. The bouquets screen flies
// the pictures of sold bouquets on one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class ControllerManagerControl : public quill::kestrel::Control {
public:
    ControllerManagerControl() = default;
    ~ControllerManagerControl() override;

    // Runs from the next update of the control tree on.
    void add_controller(const boost::shared_ptr<Controller>& controller) { controllers_.push_back(controller); }
    const ControllerList& controllers() const { return controllers_; }

    void on_update(float seconds) override { update_controllers(controllers_, seconds); }
    void on_draw(Brio::Graphics& g) override { draw_controllers(controllers_, g); }

private:
    ControllerList controllers_;
};

}  // namespace sun_vale

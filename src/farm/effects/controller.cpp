// The effect controllers' base record.
#include "farm/effects/controller.h"

#include <cstdint>

#include "quill/io/stream.h"

namespace sun_vale {

quill::io::OStream& Controller::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_bool(finished_);
    return out;
}

quill::io::IStream& Controller::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_bool(finished_);
    return in;
}

void update_controllers(ControllerList& controllers, float seconds) {
    // A copy: a controller's step may add controllers to the list.
    const ControllerList running = controllers;
    for (const auto& controller : running) {
        if (controller && !controller->is_finished()) controller->update(seconds);
    }
    controllers.remove_if([](const boost::shared_ptr<Controller>& c) { return !c || c->is_finished(); });
}

}  // namespace sun_vale

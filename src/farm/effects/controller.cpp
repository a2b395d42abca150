// The effect controllers' base record and their lists.
#include "farm/effects/controller.h"

#include <cstdint>

#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

// Stores the record common to effect controllers, and steps, draws, saves and loads lists of them.
// Erasing is left to the update pass: a controller that finishes in its own step is skipped by
// drawing and goes at the start of its turn in the next pass. Null entries are dropped there too.
quill::io::OStream& Controller::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_bool(finished_);
    return out;
}

quill::io::IStream& Controller::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // The version is read to move past it; its value selects nothing.
    in.read_int(version);
    in.read_bool(finished_);
    return in;
}

void update_controllers(ControllerList& controllers, float seconds) {
    for (auto it = controllers.begin(); it != controllers.end();) {
        // Held here: a step may append to the list or finish the owner's last reference.
        const boost::shared_ptr<Controller> controller = *it;
        if (!controller || controller->is_finished()) {
            it = controllers.erase(it);
            continue;
        }
        controller->update(seconds);
        // Moving on only after the step means that a controller appended during it is reached in
        // this same pass. The step must not erase its own entry, because this iterator still
        // stands on it.
        ++it;
    }
}

void draw_controllers(const ControllerList& controllers, Brio::Graphics& g) {
    for (const auto& controller : controllers)
        if (controller && !controller->is_finished()) controller->draw(g);
}

void clear_controllers(ControllerList& controllers) { controllers.clear(); }

void save_controllers(quill::io::OStream& out, const ControllerList& controllers) {
    out.write_int(std::int32_t{0});
    quill::io::write_item(out, controllers);
}

void load_controllers(quill::io::IStream& in, ControllerList& controllers) {
    controllers.clear();
    std::int32_t version = 0;
    // When even the version can't be read, the list stays empty.
    if (!in.read_int(version)) return;
    quill::io::read_item(in, controllers);
}

}  // namespace sun_vale

// The particle control: clock-driven advance of its manager while drawn.
#include "kestrel/gui/particles/static_particles.h"

#include <cstdint>

#include "kestrel/properties/property_managers.h"

namespace quill::kestrel {

// Advances the particle manager from a stopwatch inside the draw call, then renders it, so without
// draws no particle moves. Both constructors let the mouse pass through.
StaticParticles::StaticParticles(const sun_vale::StopwatchClock& clock) : stopwatch_(clock) {
    set_mouse_transparent(*this, true);
}

StaticParticles::StaticParticles(Control* parent, const sun_vale::StopwatchClock& clock)
    : BasicStatic(parent, std::string(), kLangPropertyManagerId), stopwatch_(clock) {
    set_mouse_transparent(*this, true);
}

StaticParticles::~StaticParticles() { manager_.kill_all(); }

void StaticParticles::on_draw(Brio::Graphics& g) {
    if (running_) {
        int64_t elapsed = stopwatch_.elapsed_ms();
        if (elapsed < INT32_MIN || elapsed > INT32_MAX) elapsed = 100;
        // The stopwatch is left running on a skipped advance, so short gaps add up: draws 4 ms
        // apart skip at 4 and advance by 8.
        if (elapsed >= 6) {
            if (elapsed > 100) elapsed = 100;
            // Read before the update, so the step that removes the last system still asks for one
            // more draw, which erases it.
            const bool had_systems = manager_.has_systems();
            manager_.update(float(elapsed) / 1000.0f);
            if (had_systems || manager_.has_systems()) mark_dirty();
            stopwatch_.restart();
        }
    }
    manager_.render(g);
}

}  // namespace quill::kestrel

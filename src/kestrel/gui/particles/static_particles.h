// A static control that owns a particle manager and advances it from the wall clock as it draws.
#pragma once

#include <string>

#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/particles/particle_system_manager.h"
#include "quill/profile/stopwatch.h"

namespace quill::kestrel {

// The particles advance only while the control is drawn (and running): by the time since the
// last advance, at most 0.1 s; draws less than 6 ms apart only draw. The control ignores the mouse.
class StaticParticles : public BasicStatic {
public:
    explicit StaticParticles(
        const ::sun_vale::StopwatchClock& clock = ::sun_vale::StopwatchClock::performance_counter());
    explicit StaticParticles(
        Control* parent, const ::sun_vale::StopwatchClock& clock = ::sun_vale::StopwatchClock::performance_counter());
    ~StaticParticles() override;

    void on_draw(Brio::Graphics& g) override;

    hgeParticleSystem* spawn(Brio::Image* image, const ParticleSystemInfo& info, float x, float y) {
        return manager_.spawn(image, info, x, y);
    }
    hgeParticleSystem* spawn_from_skin(const std::string& path, float x, float y) {
        return manager_.spawn_from_skin(path, x, y);
    }
    hgeParticleSystem* spawn_from_skin(const std::string& path, const math::Point2<int>& point) {
        return manager_.spawn_from_skin(path, point);
    }
    bool is_alive(const hgeParticleSystem* system) const { return manager_.is_alive(system); }
    void kill_all() { manager_.kill_all(); }
    void set_running(bool running) { running_ = running; }
    bool is_running() const { return running_; }
    ParticleSystemManager& manager() { return manager_; }

private:
    ParticleSystemManager manager_{0};
    bool running_ = false;
    ::sun_vale::Stopwatch stopwatch_;
};

}  // namespace quill::kestrel

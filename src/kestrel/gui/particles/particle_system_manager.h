// Up to 100 particle emitters stepped together in fixed 10 ms steps.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/particles/particle_system.h"
#include "quill/math/point2.h"

namespace quill::kestrel {

class ParticleSystemManager {
public:
    static constexpr int kMaxSystems = 100;
    static constexpr float kStep = 0.01f;

    // `fps` is handed to every system it creates.
    explicit ParticleSystemManager(float fps = 0) : fps_(fps) {}
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    // A new emitter, fired at (x, y), owned by the manager; null when 100 are running. Bit 17 of
    // the info's flags chooses blended drawing, clear means additive.
    hgeParticleSystem* spawn(Brio::Image* image, const ParticleSystemInfo& info, float x, float y);
    // The image and description of a path of the second skin; null when the skin or its image is
    // missing. Without a point, at the skin's position of the path.
    hgeParticleSystem* spawn_from_skin(const std::string& path, float x, float y);
    hgeParticleSystem* spawn_from_skin(const std::string& path, const math::Point2<int>& point);
    hgeParticleSystem* spawn_from_skin(const std::string& path);
    void spawn_at_points(const std::string& path, const std::vector<math::Point2<int>>& points);

    bool is_alive(const hgeParticleSystem* system) const;
    bool has_systems() const { return count_ > 0; }
    int count() const { return count_; }
    hgeParticleSystem* system(int index) const { return systems_[index].get(); }
    void transpose(float x, float y);
    void kill(hgeParticleSystem* system);
    void kill_all();

    // Gathers time and runs whole 10 ms steps, at most a second's worth; a system that is
    // stopped and empty is deleted.
    void update(float dt);
    void render(Brio::Graphics& g);

private:
    void remove_at(int index);
    hgeParticleSystem* spawn_held(const std::shared_ptr<Brio::Image>& image, const ParticleSystemInfo& info, float x,
                                  float y);

    float timer_ = 0;
    float fps_ = 0;
    int count_ = 0;
    float transposition_x_ = 0;
    float transposition_y_ = 0;
    std::array<std::unique_ptr<hgeParticleSystem>, kMaxSystems> systems_;
    // Keeps the skin's images of spawned systems alive, slot for slot.
    std::array<std::shared_ptr<Brio::Image>, kMaxSystems> images_;
};

}  // namespace quill::kestrel

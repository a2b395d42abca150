// The particle emitter manager: fixed 10 ms steps, a dead system replaced by the last one.
#include "kestrel/gui/particles/particle_system_manager.h"

#include <cstring>

#include "framework/graphics/image.h"
#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

// Returns null when all slots are taken. The result is owned by the manager and is valid only
// until the system is removed.
hgeParticleSystem* ParticleSystemManager::spawn(Brio::Image* image, const ParticleSystemInfo& info, float x, float y) {
    if (count_ >= kMaxSystems) return nullptr;
    ParticleSystemInfo copy = info;
    copy.image = image;
    auto system = std::make_unique<hgeParticleSystem>(copy, fps_);
    // The flag marks blended drawing, so additive is set when the bit is clear.
    system->set_additive((info.flags & ParticleSystemInfo::kBlendedFlag) == 0);
    system->fire_at(x, y);
    system->transpose(transposition_x_, transposition_y_);
    // The slot holds no share of the image here, so a caller of plain spawn must keep the image
    // alive as long as the system.
    images_[count_].reset();
    systems_[count_] = std::move(system);
    return systems_[count_++].get();
}

hgeParticleSystem* ParticleSystemManager::spawn_held(const std::shared_ptr<Brio::Image>& image,
                                                     const ParticleSystemInfo& info, float x, float y) {
    hgeParticleSystem* system = spawn(image.get(), info, x, y);
    // spawn has just raised the count, so the new system sits in the last used slot. The emitter
    // has only a raw pointer; this share keeps its image alive.
    if (system) images_[count_ - 1] = image;
    return system;
}

hgeParticleSystem* ParticleSystemManager::spawn_from_skin(const std::string& path, float x, float y) {
    Skin* skin = secondary_skin();
    if (!skin) return nullptr;
    std::shared_ptr<Brio::Image> image = skin->node_image(path);
    if (!image) return nullptr;
    const ParticleSettings settings = skin->particles(path);
    std::uint8_t bytes[ParticleSystemInfo::kFileSize];
    std::memcpy(bytes, settings.bytes.data(), sizeof bytes);
    ParticleSystemInfo info = ParticleSystemInfo::from_bytes(bytes);
    // from_bytes leaves the stored scale, so speeds and accelerations must be divided before
    // spawning.
    info.scale_from_file();
    return spawn_held(image, info, x, y);
}

hgeParticleSystem* ParticleSystemManager::spawn_from_skin(const std::string& path, const math::Point2<int>& point) {
    return spawn_from_skin(path, float(point.x), float(point.y));
}

hgeParticleSystem* ParticleSystemManager::spawn_from_skin(const std::string& path) {
    Skin* skin = secondary_skin();
    if (!skin) return nullptr;
    return spawn_from_skin(path, skin->position(path));
}

void ParticleSystemManager::spawn_at_points(const std::string& path, const std::vector<math::Point2<int>>& points) {
    // Results are not checked: once the slots run out, the remaining points get no system.
    for (const auto& point : points) spawn_from_skin(path, point);
}

// Only compares addresses and never reads through the pointer.
bool ParticleSystemManager::is_alive(const hgeParticleSystem* system) const {
    for (int i = 0; i < count_; ++i)
        if (systems_[i].get() == system) return true;
    return false;
}

void ParticleSystemManager::transpose(float x, float y) {
    transposition_x_ = x;
    transposition_y_ = y;
    for (int i = 0; i < count_; ++i) systems_[i]->transpose(x, y);
}

// Keeps the used slots packed from 0 to count_ - 1, with system and image moved together so that
// their indices still match. The last system takes the freed index, which also changes the drawing
// order.
void ParticleSystemManager::remove_at(int index) {
    --count_;
    systems_[index] = std::move(systems_[count_]);
    images_[index] = std::move(images_[count_]);
    systems_[count_].reset();
    images_[count_].reset();
}

void ParticleSystemManager::kill(hgeParticleSystem* system) {
    for (int i = 0; i < count_; ++i)
        if (systems_[i].get() == system) {
            remove_at(i);
            return;
        }
}

void ParticleSystemManager::kill_all() {
    for (int i = 0; i < count_; ++i) {
        systems_[i].reset();
        images_[i].reset();
    }
    count_ = 0;
}

void ParticleSystemManager::update(float dt) {
    timer_ += dt;
    // After a long pause at most one second is caught up and the rest is discarded.
    if (timer_ > 1.0f) timer_ = 1.0f;
    while (timer_ >= kStep) {
        timer_ -= kStep;
        for (int i = 0; i < count_;) {
            systems_[i]->update(kStep);
            // A stopped system stays until its last particle has died. After a removal the index
            // is not advanced, because another system now occupies it. An endless system remains
            // until it is stopped or killed.
            if (systems_[i]->age() == hgeParticleSystem::kStopped && systems_[i]->alive_count() == 0) remove_at(i);
            else ++i;
        }
    }
}

void ParticleSystemManager::render(Brio::Graphics& g) {
    for (int i = 0; i < count_; ++i) systems_[i]->render(g);
}

}  // namespace quill::kestrel

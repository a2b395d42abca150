// The particle emitter: fixed storage of 500 particles, dead ones replaced by the last alive.
#include "kestrel/gui/particles/particle_system.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/transform2d.h"
#include "framework/services/pak_interface.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/math/float_geometry.h"
#include "quill/exception.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

namespace {

// Added or taken away in step() so that a direction of 0 means straight up, where y grows
// downwards.
constexpr float kQuarterTurn = 1.5707964f;

// Putting the word together byte by byte gives the same value whatever the byte order or alignment
// of the host.
std::uint32_t particle_u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float particle_float(const std::uint8_t* p) {
    const std::uint32_t bits = particle_u32(p);
    float value;
    // Copying the bits keeps the exact stored pattern, where a cast would convert the number.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void put_particle_u32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

void put_particle_float(std::uint8_t* p, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put_particle_u32(p, bits);
}

// The float fields from offset 32 to 120, in file order.
std::array<float*, 22> stored_float_fields(ParticleSystemInfo& info) {
    // The position in this list is the file offset: field i lies at 32 + 4 * i, so size_start, at
    // index 8, is read from byte 64. Both from_bytes and to_bytes rely on this order, so moving an
    // entry changes the file layout in both directions.
    return {&info.speed_min,        &info.speed_max,        &info.gravity_min,          &info.gravity_max,
            &info.radial_accel_min, &info.radial_accel_max, &info.tangential_accel_min, &info.tangential_accel_max,
            &info.size_start,       &info.size_end,         &info.size_variation,       &info.spin_start,
            &info.spin_end,         &info.spin_variation,   &info.color_start[0],       &info.color_start[1],
            &info.color_start[2],   &info.color_start[3],   &info.color_end[0],         &info.color_end[1],
            &info.color_end[2],     &info.color_end[3]};
}

// Reads the whole description; false when it cannot be opened or is short.
bool read_particle_bytes(const std::string& path, std::uint8_t (&bytes)[ParticleSystemInfo::kFileSize]) {
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) {
        log_error().open() << "particle description \"" << path << "\" cannot be opened\n";
        return false;
    }
    // With an item size of 1 the result counts bytes, so a short file shows up as fewer than 128.
    // Anything after the first 128 bytes is ignored.
    const int read = PakFileRead(bytes, 1, int(ParticleSystemInfo::kFileSize), file);
    PakFileClose(file);
    if (read != int(ParticleSystemInfo::kFileSize)) {
        log_error().open() << "particle description \"" << path << "\" is shorter than 128 bytes\n";
        return false;
    }
    return true;
}

}  // namespace

ParticleSystemInfo ParticleSystemInfo::from_bytes(const std::uint8_t (&bytes)[kFileSize]) {
    ParticleSystemInfo info;
    info.flags = particle_u32(bytes);
    info.emission = std::int32_t(particle_u32(bytes + 4));
    info.lifetime = particle_float(bytes + 8);
    info.particle_life_min = particle_float(bytes + 12);
    info.particle_life_max = particle_float(bytes + 16);
    info.direction = particle_float(bytes + 20);
    info.spread = particle_float(bytes + 24);
    // The flag takes one byte; bytes 29 to 31 are skipped, and the next float starts at 32.
    info.relative = bytes[28] != 0;
    const auto fields = stored_float_fields(info);
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = particle_float(bytes + 32 + 4 * i);
    info.color_variation = particle_float(bytes + 120);
    info.alpha_variation = particle_float(bytes + 124);
    return info;
}

void ParticleSystemInfo::to_bytes(std::uint8_t (&bytes)[kFileSize]) const {
    // Clearing first gives bytes 29 to 31, which no field writes, a fixed value of 0.
    std::memset(bytes, 0, kFileSize);
    put_particle_u32(bytes, flags);
    put_particle_u32(bytes + 4, std::uint32_t(emission));
    put_particle_float(bytes + 8, lifetime);
    put_particle_float(bytes + 12, particle_life_min);
    put_particle_float(bytes + 16, particle_life_max);
    put_particle_float(bytes + 20, direction);
    put_particle_float(bytes + 24, spread);
    bytes[28] = relative ? 1 : 0;
    // The field list hands out non-const pointers, so this const method needs a copy to point
    // into.
    ParticleSystemInfo copy = *this;
    const auto fields = stored_float_fields(copy);
    for (std::size_t i = 0; i < fields.size(); ++i) put_particle_float(bytes + 32 + 4 * i, *fields[i]);
    put_particle_float(bytes + 120, color_variation);
    put_particle_float(bytes + 124, alpha_variation);
}

// Works in place and must run once per description read: a stored speed of 250 becomes 2.5, and a
// second call would make it 0.025. Sizes, spins, colours and times stay as stored. to_bytes does
// not multiply back, so a scaled info is written with its scaled values.
void ParticleSystemInfo::scale_from_file() {
    for (float* f : {&speed_min, &speed_max, &gravity_min, &gravity_max, &radial_accel_min, &radial_accel_max,
                     &tangential_accel_min, &tangential_accel_max})
        *f /= 100;
}

bool read_particle_info(const std::string& path, ParticleSystemInfo& info) {
    std::uint8_t bytes[ParticleSystemInfo::kFileSize];
    if (!read_particle_bytes(path, bytes)) return false;
    // from_bytes returns an info with a null image, so the caller's image is carried across the
    // assignment.
    Brio::Image* image = info.image;
    info = ParticleSystemInfo::from_bytes(bytes);
    info.image = image;
    return true;
}

hgeParticleSystem::hgeParticleSystem(const std::string& file_name, Brio::Image* image, float fps)
    : update_interval_(fps != 0 ? 1.0f / fps : 0.0f) {
    if (!read_particle_info(file_name, info_)) {
        const std::string text = "particle description \"" + file_name + "\" is missing or shorter than 128 bytes";
        QUILL_THROW(io::Failure(text.c_str()));
    }
    info_.image = image;
}

hgeParticleSystem::hgeParticleSystem(const ParticleSystemInfo& info, float fps)
    : info_(info), update_interval_(fps != 0 ? 1.0f / fps : 0.0f) {}

bool hgeParticleSystem::load_info(const std::string& file_name) {
    // This happens before the read, so a failed load still leaves both colours at zero.
    info_.color_start = {};
    info_.color_end = {};
    if (!read_particle_info(file_name, info_)) return false;
    info_.scale_from_file();
    return true;
}

bool hgeParticleSystem::load_info(const std::string& file_name, Brio::Image* image) {
    const bool loaded = load_info(file_name);
    // The image is replaced even when the load failed.
    info_.image = image;
    return loaded;
}

// An endless emitter gets age -1, which step() never advances because it only ages values from 0
// up. Particles still alive from an earlier run are kept.
void hgeParticleSystem::fire() {
    age_ = info_.lifetime == -1 ? -1.0f : 0.0f;
    timer_ = 0;
}

void hgeParticleSystem::fire_at(float x, float y) {
    stop(false);
    // Setting both positions to the same point keeps the first particles from being spread along a
    // line from the old location.
    previous_x_ = location_x_ = x;
    previous_y_ = location_y_ = y;
    fire();
}

// Without kill only emission ends: step() goes on moving the living particles until each reaches
// its terminal age.
void hgeParticleSystem::stop(bool kill) {
    age_ = kStopped;
    if (kill) {
        alive_ = 0;
        box_.clean = true;
    }
}

void hgeParticleSystem::move_to(float x, float y, bool move_particles) {
    if (move_particles) {
        const float dx = x - location_x_;
        const float dy = y - location_y_;
        // Particles and the previous position shift by the same amount, so the whole effect moves
        // rigidly and the jump leaves no trail.
        for (int i = 0; i < alive_; ++i) {
            particles_[i].x += dx;
            particles_[i].y += dy;
        }
        previous_x_ += dx;
        previous_y_ += dy;
    } else if (age_ == kStopped) {
        // A stopped emitter emits nothing, so the previous position just follows and no stale
        // trail is left for later.
        previous_x_ = x;
        previous_y_ = y;
    } else {
        // The old location is kept so that the next step spreads new particles along the path.
        // Only the last move before a step counts: going from 0 to 10 and then to 20 emits between
        // 10 and 20.
        previous_x_ = location_x_;
        previous_y_ = location_y_;
    }
    location_x_ = x;
    location_y_ = y;
}

void hgeParticleSystem::update(float dt) {
    if (update_interval_ == 0) {
        step(dt);
        return;
    }
    // With a fixed interval at most one step runs per call, and whole intervals beyond it are
    // dropped. With an interval of 0.02 and dt 0.05, one step of 0.02 runs and about 0.01 stays in
    // the timer.
    timer_ += dt;
    if (timer_ < update_interval_) return;
    step(update_interval_);
    while (timer_ >= update_interval_) timer_ -= update_interval_;
}

void hgeParticleSystem::grow_box(float x, float y) {
    // The first point becomes all four edges; otherwise the box would stretch to whatever it held
    // before.
    if (box_.clean) {
        box_ = Box{x, y, x, y, false};
        return;
    }
    box_.left = std::fmin(box_.left, x);
    box_.top = std::fmin(box_.top, y);
    box_.right = std::fmax(box_.right, x);
    box_.bottom = std::fmax(box_.bottom, y);
}

void hgeParticleSystem::step(float dt) {
    // Ageing comes before emission, so the step in which the lifetime runs out emits nothing.
    if (age_ >= 0) {
        age_ += dt;
        if (info_.lifetime <= age_) age_ = kStopped;
    }
    // The box is rebuilt in each step from the survivors and the newly emitted particles.
    if (track_box_) box_.clean = true;

    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.terminal_age <= p.age) {
            // The last living particle fills the gap, keeping the living ones packed at the front.
            // The index stays put so that the moved particle is also updated in this step.
            // Particle order is therefore not stable.
            --alive_;
            p = particles_[alive_];
            continue;
        }
        // The unit vector from the emitter to the particle gives the radial direction, so a
        // positive radial acceleration pushes outwards. Turned by a quarter it becomes the
        // tangential one: for a particle directly to the right, (1, 0) turns into (0, 1), which is
        // down.
        float ax = p.x - location_x_;
        float ay = p.y - location_y_;
        const float inverse = fast_inverse_sqrt(ax * ax + ay * ay);
        ax *= inverse;
        ay *= inverse;
        const float radial_x = ax * p.radial_accel, radial_y = ay * p.radial_accel;
        const float tangential_x = -ay * p.tangential_accel, tangential_y = ax * p.tangential_accel;
        p.velocity_x += (radial_x + tangential_x) * dt;
        p.velocity_y += (radial_y + tangential_y) * dt;
        p.velocity_y += p.gravity * dt;
        // Velocity is a distance per step and is added without dt, while the accelerations above
        // are scaled by dt.
        p.x += p.velocity_x;
        p.y += p.velocity_y;
        p.spin += p.spin_delta * dt;
        p.size += p.size_delta * dt;
        p.red += p.red_delta * dt;
        p.green += p.green_delta * dt;
        p.blue += p.blue_delta * dt;
        p.alpha += p.alpha_delta * dt;
        if (track_box_) grow_box(p.x, p.y);
        ++i;
    }

    if (age_ != kStopped) {
        // The fraction is carried over so that low rates still emit. At 30 per second and steps of
        // 0.01, each step adds 0.3; the fourth reaches about 1.2, emits one particle and keeps
        // 0.2.
        const float needed = dt * float(info_.emission) + emission_residue_;
        const int count = int(needed);
        emission_residue_ = needed - float(count);
        const ParticleSystemInfo& in = info_;
        // Once the storage is full the rest of this step's particles are dropped, not postponed,
        // since the residue was already set.
        for (int n = 0; n < count && alive_ < kMaxParticles; ++n) {
            Particle& p = particles_[alive_++];
            p.age = 0;
            p.terminal_age = effects_random_float(in.particle_life_min, in.particle_life_max);
            // x and y use separate random draws, so a new particle falls anywhere in the rectangle
            // spanned by the two positions, then is jittered by up to 2 on each axis.
            p.x = previous_x_ + (location_x_ - previous_x_) * effects_random_float(0, 1);
            p.y = previous_y_ + (location_y_ - previous_y_) * effects_random_float(0, 1);
            p.x += effects_random_float(-2, 2);
            p.y += effects_random_float(-2, 2);
            // The spread is centred on the direction, half to each side.
            float angle = in.direction - kQuarterTurn + effects_random_float(0, in.spread) - in.spread / 2;
            // The angle points back to the previous position, and the added quarter turn cancels
            // the one taken off above. After a move to the right with direction 0 and no spread,
            // the angle is pi and particles fly left, behind the emitter.
            if (in.relative) angle += std::atan2(previous_y_ - location_y_, previous_x_ - location_x_) + kQuarterTurn;
            const float speed = effects_random_float(in.speed_min, in.speed_max);
            p.velocity_x = std::cos(angle) * speed;
            p.velocity_y = std::sin(angle) * speed;
            p.gravity = effects_random_float(in.gravity_min, in.gravity_max);
            p.radial_accel = effects_random_float(in.radial_accel_min, in.radial_accel_max);
            p.tangential_accel = effects_random_float(in.tangential_accel_min, in.tangential_accel_max);
            // The variation sets how far towards the end value the start may be drawn: 0 gives
            // exactly size_start. With start 1, end 3 and variation 0.5 the draw lies between 1
            // and 2; a draw of 1.5 and a life of 2 seconds give a delta of 0.75, reaching 3 at the
            // end.
            p.size =
                effects_random_float(in.size_start, in.size_start + (in.size_end - in.size_start) * in.size_variation);
            p.size_delta = (in.size_end - p.size) / p.terminal_age;
            p.spin =
                effects_random_float(in.spin_start, in.spin_start + (in.spin_end - in.spin_start) * in.spin_variation);
            p.spin_delta = (in.spin_end - p.spin) / p.terminal_age;
            // Each channel is drawn separately, so a colour variation can shift the hue and not
            // just the brightness. Alpha follows below with its own variation.
            float* channels[3] = {&p.red, &p.green, &p.blue};
            float* deltas[3] = {&p.red_delta, &p.green_delta, &p.blue_delta};
            for (int c = 0; c < 3; ++c) {
                const float start = in.color_start[c], end = in.color_end[c];
                *channels[c] = effects_random_float(start, start + (end - start) * in.color_variation);
                *deltas[c] = (end - *channels[c]) / p.terminal_age;
            }
            const float start_alpha = in.color_start[3], end_alpha = in.color_end[3];
            p.alpha = effects_random_float(start_alpha, start_alpha + (end_alpha - start_alpha) * in.alpha_variation);
            p.alpha_delta = (end_alpha - p.alpha) / p.terminal_age;
            if (track_box_) grow_box(p.x, p.y);
        }
    }
    // Done after emission, which needs the old position; an emitter that does not move again then
    // emits around a single point.
    previous_x_ = location_x_;
    previous_y_ = location_y_;
}

void hgeParticleSystem::render(Brio::Graphics& g) {
    Brio::Image* image = info_.image;
    if (!image || alive_ == 0) return;
    const std::int32_t mode = g.GetDrawMode();
    // Only modes 0 and 1 are switched, and any other mode set by the caller stays in force. Mode,
    // colour and colorizing are put back after the loop.
    if (additive_ && mode == 0) g.SetDrawMode(1);
    if (!additive_ && mode == 1) g.SetDrawMode(0);
    const bool colorized = g.GetColorizeImages();
    // The particle's colour and alpha reach the image only while colorizing is on.
    g.SetColorizeImages(true);
    const Brio::Color color = g.GetColor();
    const bool three_d = Brio::Is3DScreen(g.mTargetImage);
    const float half = float(image->GetWidth()) / 2;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        g.SetColor(Brio::Color(pack_color(FloatColor{p.red, p.green, p.blue, p.alpha})));
        // The angle is the current spin times the age, so every particle starts unrotated.
        const float angle = p.spin * p.age;
        if (three_d) {
            Brio::Transform2D transform;
            transform.RotateRadians(angle);
            transform.Scale(p.size, p.size);
            g.DrawImageTransformF(image, transform, p.x + transposition_x_, p.y + transposition_y_);
        } else {
            // This path draws at the image's own size; p.size has an effect only in the 3D path.
            // Half the width is used on both axes, which centres a square image.
            g.DrawImageRotatedF(image, p.x + transposition_x_ - half, p.y + transposition_y_ - half, angle, half, half);
        }
    }
    g.SetColor(color);
    g.SetColorizeImages(colorized);
    g.SetDrawMode(mode);
}

}  // namespace quill::kestrel

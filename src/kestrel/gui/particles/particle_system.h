// One particle emitter: up to 500 textured particles moved by gravity and radial and tangential
// acceleration, drawn additively or blended; and the 128-byte description it is made from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {

// An emitter's settings. A description file holds them as 128 little-endian bytes, the first
// word a flags word (bit 17: blended drawing); in memory the image drawn for every particle is
// kept apart from the flags, since a pointer does not fit that word.
struct ParticleSystemInfo {
    static constexpr std::size_t kFileSize = 128;
    static constexpr std::uint32_t kBlendedFlag = 0x20000;

    Brio::Image* image = nullptr;
    std::uint32_t flags = 0;
    std::int32_t emission = 0;  // particles per second
    float lifetime = 0;         // seconds; -1 endless
    float particle_life_min = 0;
    float particle_life_max = 0;
    float direction = 0;  // radians
    float spread = 0;     // radians
    bool relative = false;
    float speed_min = 0;
    float speed_max = 0;
    float gravity_min = 0;
    float gravity_max = 0;
    float radial_accel_min = 0;
    float radial_accel_max = 0;
    float tangential_accel_min = 0;
    float tangential_accel_max = 0;
    float size_start = 0;
    float size_end = 0;
    float size_variation = 0;
    float spin_start = 0;
    float spin_end = 0;
    float spin_variation = 0;
    std::array<float, 4> color_start{};  // red, green, blue, alpha, 0..1
    std::array<float, 4> color_end{};
    float color_variation = 0;
    float alpha_variation = 0;

    // Reads the fields of a description, unscaled; the image stays null.
    static ParticleSystemInfo from_bytes(const std::uint8_t (&bytes)[kFileSize]);
    void to_bytes(std::uint8_t (&bytes)[kFileSize]) const;
    // Divides the speeds and accelerations by 100, as descriptions store them.
    void scale_from_file();
};

// Reads the first 128 bytes of a description through the archive layer. False, with a line in
// the error log and `info` untouched, when the file cannot be opened or is shorter.
bool read_particle_info(const std::string& path, ParticleSystemInfo& info);

struct Particle {
    float x = 0, y = 0;
    float velocity_x = 0, velocity_y = 0;
    float gravity = 0;
    float radial_accel = 0;
    float tangential_accel = 0;
    float spin = 0, spin_delta = 0;
    float size = 0, size_delta = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
    float red_delta = 0, green_delta = 0, blue_delta = 0, alpha_delta = 0;
    float age = 0;
    float terminal_age = 0;
};

class hgeParticleSystem {
public:
    static constexpr int kMaxParticles = 500;
    static constexpr float kStopped = -2.0f;

    // Reads the description unscaled (unlike load_info) and draws it with `image`. Throws
    // quill::io::Failure when the file is missing or shorter than 128 bytes.
    hgeParticleSystem(const std::string& file_name, Brio::Image* image, float fps = 0);
    // fps 0: one step per update; else steps of 1 / fps.
    explicit hgeParticleSystem(const ParticleSystemInfo& info, float fps = 0);
    hgeParticleSystem(const hgeParticleSystem&) = default;
    hgeParticleSystem& operator=(const hgeParticleSystem&) = default;

    // Clears both colours, then reads the file and scales it from its stored form. False when
    // the file is missing or short: the info keeps everything but the colours.
    bool load_info(const std::string& file_name);
    bool load_info(const std::string& file_name, Brio::Image* image);

    void fire();
    void fire_at(float x, float y);
    void stop(bool kill = false);
    void move_to(float x, float y, bool move_particles = false);
    void transpose(float x, float y) {
        transposition_x_ = x;
        transposition_y_ = y;
    }
    bool is_running() const { return info_.lifetime == -1 || age_ != kStopped; }
    void update(float dt);
    void render(Brio::Graphics& g);

    void set_additive(bool additive) { additive_ = additive; }
    bool is_additive() const { return additive_; }
    void track_bounding_box(bool track) { track_box_ = track; }
    ParticleSystemInfo& info() { return info_; }
    const ParticleSystemInfo& info() const { return info_; }
    int alive_count() const { return alive_; }
    const Particle& particle(int index) const { return particles_[index]; }
    Particle& particle(int index) { return particles_[index]; }
    float age() const { return age_; }
    float location_x() const { return location_x_; }
    float location_y() const { return location_y_; }
    // Left, top, right, bottom of the particles of the last step while tracking; `clean` when none.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool clean = true;
    };
    const Box& bounding_box() const { return box_; }

private:
    void step(float dt);
    void grow_box(float x, float y);

    ParticleSystemInfo info_;
    bool additive_ = false;
    float update_interval_ = 0;
    float timer_ = 0;
    float age_ = kStopped;
    float emission_residue_ = 0;
    float previous_x_ = 0, previous_y_ = 0;
    float location_x_ = 0, location_y_ = 0;
    float transposition_x_ = 0, transposition_y_ = 0;
    int alive_ = 0;
    Box box_;
    bool track_box_ = false;
    std::array<Particle, kMaxParticles> particles_{};
};

}  // namespace quill::kestrel

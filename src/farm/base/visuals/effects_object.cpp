// A particle effect flying along an arc.
#include "farm/base/visuals/effects_object.h"

#include <cstring>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/gui/particles/static_particles.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// The secondary skin's particle description at the path (all zero without a skin or entry),
// scaled as descriptions are stored.
quill::kestrel::ParticleSystemInfo effect_particle_info(const std::string& path) {
    quill::kestrel::ParticleSettings settings;
    if (quill::kestrel::Skin* skin = quill::kestrel::secondary_skin()) settings = skin->particles(path);
    // The copy takes kFileSize bytes, so the settings must hold at least that many.
    std::uint8_t bytes[quill::kestrel::ParticleSystemInfo::kFileSize];
    std::memcpy(bytes, settings.bytes.data(), sizeof bytes);
    quill::kestrel::ParticleSystemInfo info = quill::kestrel::ParticleSystemInfo::from_bytes(bytes);
    info.scale_from_file();
    return info;
}

}  // namespace

// The node is read before the path is set up, because the path's duration and height come from
// time_ and interpolator_k_. Both ends start at the origin until set_points() gives the real ones.
EffectsObject::EffectsObject(const std::string& name)
    : path_(new InterpolatorManager),
      particles_(new quill::kestrel::StaticParticles),
      property_path_("root/effects/" + name),
      name_(name) {
    namespace properties = quill::properties;
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(property_path_, true);
    holder_->get_float("time", 0, properties::make_value_updater(&time_));
    holder_->get_float("interpolator_k", 0, properties::make_value_updater(&interpolator_k_));
    holder_->get_string("part_path", "", properties::make_value_updater(&part_path_));
    path_->set_start(Vector());
    path_->set_end(Vector());
    path_->set_duration(time_);
    path_->set_height(interpolator_k_);
    emitter_ = particles_->spawn_from_skin(property_path_ + "/particles", 0, 0);
    path_->rebuild();
}

EffectsObject::~EffectsObject() = default;

// The other methods ask here each time instead of using emitter_ directly, so an emitter that has
// died simply stops being moved and drawn while the flight itself goes on.
quill::kestrel::hgeParticleSystem* EffectsObject::emitter() const {
    // The control owns its emitters; it never drops one the effect moves, but a dead pointer is
    // never used.
    return emitter_ && particles_->is_alive(emitter_) ? emitter_ : nullptr;
}

void EffectsObject::set_points(const Vector& start, const Vector& end) {
    path_->set_start(start);
    path_->set_end(end);
    if (quill::kestrel::hgeParticleSystem* e = emitter()) {
        e->fire_at(start.x, start.y);
        // update() scales from these saved sizes and overwrites the emitter's own, so the
        // shrinking does not build up from one step to the next.
        saved_start_size_ = e->info().size_start;
        saved_end_size_ = e->info().size_end;
    }
    path_->rebuild();
    // The larger y is the lower point on the screen. With y 120 at the start and 300 at the end
    // the key is 300, and draw_priority() gives 710.
    base_key_ = static_cast<std::int32_t>(end.y > start.y ? end.y : start.y);
}

void EffectsObject::set_particle_image(const std::string& image_name) {
    particle_image_ = SVResourceManager::instance().get_image("common", part_path_ + image_name);
    if (!particle_image_) return;
    const quill::kestrel::ParticleSystemInfo info = effect_particle_info(property_path_ + "/particles");
    // The spawn gets a bare pointer to the image while particle_image_ keeps a reference to it.
    // emitter_ changes only when an emitter was really made.
    if (quill::kestrel::hgeParticleSystem* made = particles_->spawn(particle_image_.get(), info, 0, 0)) emitter_ = made;
}

std::int32_t EffectsObject::draw_priority() { return base_key_ + 410; }

void EffectsObject::update(float seconds) {
    cache_draw_key();
    path_->advance(seconds);
    quill::kestrel::hgeParticleSystem* e = emitter();
    if (e) e->update(seconds);
    // The path and the emitter have already advanced above, so particles go on living after the
    // flight has ended; only the moving and resizing stop here.
    if (elapsed_ > time_) return;
    elapsed_ += seconds;
    const Vector point = path_->point_at(elapsed_);
    remaining_ = time_ - elapsed_;
    if (!e) return;
    quill::kestrel::ParticleSystemInfo& info = e->info();
    if (name_ == "product") {
        // The factor is the seconds left, not a share of the flight: with time_ 2, a saved size of
        // 10 becomes 15 after 0.5 s and 5 after 1.5 s.
        info.size_start = saved_start_size_ * remaining_;
        info.size_end = saved_end_size_ * remaining_;
    } else if (name_ == "prizes") {
        // The added 0.4 keeps the particles from vanishing at the end: a saved size of 10 with 0.1
        // s left gives 1.4.
        info.size_start = saved_start_size_ * remaining_ + 0.4f;
        info.size_end = saved_end_size_ * remaining_ + 0.4f;
    } else {
        info.gravity_max = remaining_;
    }
    e->move_to(point.x, point.y, false);
}

void EffectsObject::draw(Brio::Graphics& g) {
    if (quill::kestrel::hgeParticleSystem* e = emitter()) e->render(g);
}

// This compares with the path's duration, fixed at construction, whereas update() stops at time_,
// which follows edits of the node. A path of duration 0 is finished before its first update.
bool EffectsObject::is_finished() const { return !(path_->duration() > elapsed_); }

EffectsObject::Vector EffectsObject::position() const { return path_->point_at(elapsed_); }

}  // namespace sun_vale

// The caught-pest renderable: its settings, drawing and record.
#include "farm/plants/catched_bug_state_renderable.h"

#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Plays a plant's catch animation for one node and draws the caught pest attached to it. The pest
// is a plain pointer owned elsewhere, in play and after loading alike. The animation name is
// worked out from the plant's name and the node index on each use, and lookup, settings path and
// resource list all go through it. The index must therefore be set before the settings are bound.
QUILL_REGISTER_FACTORY(sun_vale::CatchedBugStateRenderable)

namespace sun_vale {

CatchedBugStateRenderable::CatchedBugStateRenderable() = default;

CatchedBugStateRenderable::CatchedBugStateRenderable(Vegetation* vegetation, Bug* pest, std::int32_t node_index)
    : VegetationStateRenderable(vegetation), pest_(pest), node_index_(node_index) {
    bind_settings();
    // The render comes from the plant and may stand at the end of an earlier catch; without the
    // rewind is_finished could be true at once.
    if (const Render& render = animation(std::string())) render->set_time(0.0f);
}

CatchedBugStateRenderable::~CatchedBugStateRenderable() = default;

std::string CatchedBugStateRenderable::animation_name() const {
    if (!vegetation()) return std::string();
    // For a plant named "x", node 0 gives "x_catch" and node 2 gives "x_catch_stad_2".
    if (node_index_ == 0) return vegetation()->name() + "_catch";
    return vegetation()->name() + "_catch_stad_" + std::to_string(node_index_);
}

void CatchedBugStateRenderable::bind_settings() {
    if (!vegetation()) return;
    using quill::properties::make_value_updater;
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/renderables/" + animation_name(), true);
    offset_ = settings_holder_->get_point("offset", Offset(0, 0), make_value_updater(&offset_));
    draw_priority_ = settings_holder_->get_int("draw_priority", 0, make_value_updater(&draw_priority_));
}

const VegetationStateRenderable::Render& CatchedBugStateRenderable::animation(const std::string& group) {
    static const Render none;
    if (!vegetation()) return none;
    return vegetation()->animation(group, animation_name());
}

bool CatchedBugStateRenderable::is_finished() {
    // Tested before the animation and not cleared here, so repeated calls give the same answer
    // while the brake is set.
    if (force_brake()) return true;
    const Render& render = animation(std::string());
    // Without its animation there is nothing to wait for.
    if (!render || !render->has_animation()) return true;
    return render->time() > render->play_time();
}

std::set<std::string> CatchedBugStateRenderable::resources() {
    std::set<std::string> paths;
    if (vegetation()) paths.insert(vegetation()->a3d_path(animation_name()));
    return paths;
}

void CatchedBugStateRenderable::preload(const std::string& group) { animation(group); }

void CatchedBugStateRenderable::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("CatchedBugStateRenderable::draw");
    if (pest_) {
        // Kept because the pest is moved to the origin for drawing, where its place comes from the
        // node it is attached to. Position and attachment are both undone afterwards, so drawing
        // does not move the pest for other code.
        const Bug::PointF at = pest_->position();
        if (const Render& render = animation(std::string())) pest_->attach_move_animations(render.get(), "node_01");
        pest_->set_position(Bug::PointF(0.0f, 0.0f));
        pest_->draw(g);
        pest_->detach_move_animations();
        pest_->set_position(at);
    }
    VegetationStateRenderable::draw(g);
}

quill::io::OStream& CatchedBugStateRenderable::save(quill::io::OStream& out) const {
    VegetationStateRenderable::save(out);
    out.write_int(std::int32_t{0});
    // The plant writes its looks before its functions, so this may be the pest's first record:
    // it goes as a shared pointer (not owning here), which the fly-catcher's node, the pest's
    // owner, then refers to.
    const boost::shared_ptr<Bug> pest(pest_, [](Bug*) {});
    // Without a pest an empty pointer is written, not the one above that wraps null with a
    // deleter.
    quill::io::write_item(out, pest_ ? pest : boost::shared_ptr<Bug>());
    out.write_int(node_index_);
    return out;
}

quill::io::IStream& CatchedBugStateRenderable::load(quill::io::IStream& in) {
    VegetationStateRenderable::load(in);
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // The stream keeps the pest alive until the node that owns it has read it.
    boost::shared_ptr<Bug> pest;
    quill::io::read_item(in, pest);
    if (!in) return in;
    // Only the address is kept. The local reference ends with this function, so pest_ stays valid
    // just as long as another owner holds the pest.
    pest_ = pest.get();
    if (!in.read_int(node_index_)) return in;
    // Comes after the index is read, because the settings path ends in the name built from it.
    bind_settings();
    return in;
}

}  // namespace sun_vale

// The pests' extra behaviours.
#include "farm/pests/bug_behaviour.h"

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cmath>
#include <cstdint>

#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Two extra behaviours a pest can carry, on a base that streams the link back to their pest. One
// changes the pest's walk and speed once its life has fallen far enough; the other pours the
// planted ridges around it when it dies. Both take their numbers from the pest kind's own branch
// of the "bugs" document, so a pest must be bound before settings can be read. Saved records nest:
// the base part comes first, then the derived part, and loading has to follow the same order.
QUILL_REGISTER_FACTORY(sun_vale::BugBehaviour)
QUILL_REGISTER_FACTORY(sun_vale::ChangeAnimationByLifeBehaviour)
QUILL_REGISTER_FACTORY(sun_vale::PourOnDieBehaviour)

namespace sun_vale {

namespace {

// For a pest named "mole" and the name "pour_on_die" this gives
// "root/bugs/mole/behaviours/pour_on_die".
std::string behaviour_path(const Bug& bug, const char* name) {
    return "root/bugs/" + bug.name() + "/behaviours/" + name;
}

// Rounds non-negative values half up: 2.5 becomes 3 and 2.4 becomes 2.
std::int32_t behaviour_round(float v) { return static_cast<std::int32_t>(v + 0.5f); }

}  // namespace

quill::io::OStream& BugBehaviour::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // The pest is being written already: the stream finds it by its address and writes a back
    // reference. A loaded pest has no owning pointer of its own to hand over, so none is taken.
    const boost::shared_ptr<Bug> owner(bug_, [](Bug*) {});
    quill::io::write_item(out, bug_ ? owner : boost::shared_ptr<Bug>());
    return out;
}

quill::io::IStream& BugBehaviour::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // The pest binds its behaviours itself once its record is read. Its record is still being
    // read, so this back reference can only be a weak pointer: a shared one may not take it.
    boost::weak_ptr<Bug> owner;
    // The item is read only to move the stream past it; bug_ is not set here.
    quill::io::read_item(in, owner);
    return in;
}

ChangeAnimationByLifeBehaviour::ChangeAnimationByLifeBehaviour(Bug* bug) : BugBehaviour(bug) { read_settings(); }

ChangeAnimationByLifeBehaviour::~ChangeAnimationByLifeBehaviour() = default;

void ChangeAnimationByLifeBehaviour::read_settings() {
    // Without a pest there is no name to build the path from, so the fields keep their present
    // values.
    if (!bug()) return;
    using quill::properties::make_value_updater;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        behaviour_path(*bug(), "change_animation_by_life"), "bugs");
    bug_life_k_ = holder_->get_float("bug_life_k", 0.5f, make_value_updater(&bug_life_k_));
    bug_speed_k_ = holder_->get_float("bug_speed_k", 2.0f, make_value_updater(&bug_speed_k_));
    animation_name_ = holder_->get_string("animation_name", "run", make_value_updater(&animation_name_));
}

// Works in two phases chosen by changed_. Before the change it only registers the animation under
// "changed_by_life"; afterwards it makes that animation the walk, registers "eat" and drops the
// extra state. Calling it again after the change repeats the animation set-up but leaves the speed
// alone.
void ChangeAnimationByLifeBehaviour::start() {
    Bug* pest = bug();
    if (!pest) return;
    if (!changed_) {
        pest->add_animation("changed_by_life", animation_name_);
        return;
    }
    pest->set_walk_animation(animation_name_);
    pest->add_animation("eat", "eat");
    pest->remove_animation("changed_by_life");
}

void ChangeAnimationByLifeBehaviour::update(float /*seconds*/) {
    Bug* pest = bug();
    if (!pest || changed_) return;
    // Reaching the threshold exactly counts: with a full life of 100 and a factor of 0.5, a life
    // of 51 returns here and 50 goes on to the change.
    if (pest->max_life() * bug_life_k_ < pest->life()) return;
    // This must run once only, as the factor multiplies the current speed: 30 becomes 60 with a
    // factor of 2, and a second pass would make it 120.
    pest->set_speed(static_cast<float>(pest->speed()) * bug_speed_k_);
    // Set before start(), which picks its phase by this flag.
    changed_ = true;
    start();
}

quill::io::OStream& ChangeAnimationByLifeBehaviour::save(quill::io::OStream& out) const {
    BugBehaviour::save(out);
    out.write_int(std::int32_t{0});
    // Saved so that a loaded pest past its change doesn't have its speed multiplied again.
    out.write_bool(changed_);
    return out;
}

quill::io::IStream& ChangeAnimationByLifeBehaviour::load(quill::io::IStream& in) {
    BugBehaviour::load(in);
    std::int32_t version = 0;
    in.read_int(version);
    in.read_bool(changed_);
    read_settings();
    return in;
}

PourOnDieBehaviour::PourOnDieBehaviour(Bug* bug) : BugBehaviour(bug) { read_settings(); }

PourOnDieBehaviour::~PourOnDieBehaviour() = default;

void PourOnDieBehaviour::read_settings() {
    if (!bug()) return;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(behaviour_path(*bug(), "pour_on_die"), "bugs");
    radius_pour_ = holder_->get_float("radius_pour", 0.0f, quill::properties::make_value_updater(&radius_pour_));
}

// Pours each ridge that holds vegetation and whose centre lies within the radius, scaled by the
// animation shown. With a radius of 0 nothing is poured, since no distance is below 0.
void PourOnDieBehaviour::on_die() {
    Bug* pest = bug();
    if (!pest || !pest->farm()) return;
    const Bug::PointF p = pest->position();
    const std::int32_t x = behaviour_round(p.x);
    const std::int32_t y = behaviour_round(p.y);
    const Animation3dSpot* spot = pest->shown_spot();
    // With no spot showing, the radius is used unscaled.
    const float scale = spot ? spot->render().scale : 1.0f;
    const float reach = radius_pour_ * scale;
    for (const auto& ridge : pest->farm()->ridges()) {
        if (!ridge || !ridge->vegetation()) continue;
        const Ridge::Point anchor = ridge->center_position();
        const std::int64_t dx = anchor.x - x;
        const std::int64_t dy = anchor.y - y;
        // The distance is cut to a whole number and must be strictly below the reach. For a reach
        // of 50, offsets 30 and 40 give 50 and are left out, while 30 and 39 give 49.2, cut to 49,
        // and are poured.
        const auto distance = static_cast<std::int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (static_cast<float>(distance) < reach) ridge->vegetation()->pour(false, false, false);
    }
}

void PourOnDieBehaviour::debug_draw(Brio::Graphics& g) {
    Bug* pest = bug();
    if (!pest) return;
    const Brio::Color former = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, 255));
    const Bug::PointF p = pest->position();
    utils::draw_circle(g, behaviour_round(p.x), behaviour_round(p.y), behaviour_round(radius_pour_));
    // Puts back the caller's colour, so later drawing isn't left in black.
    g.SetColor(former);
}

quill::io::OStream& PourOnDieBehaviour::save(quill::io::OStream& out) const {
    BugBehaviour::save(out);
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& PourOnDieBehaviour::load(quill::io::IStream& in) {
    BugBehaviour::load(in);
    std::int32_t version = 0;
    in.read_int(version);
    read_settings();
    return in;
}

}  // namespace sun_vale

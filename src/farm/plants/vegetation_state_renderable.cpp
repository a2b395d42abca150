// The state renderables' base drawing, linked objects and record.
#include "farm/plants/vegetation_state_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <typeinfo>

#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_a3d_visual_object.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"
#include "quill/type_name.h"

// Draws a plant in one of its states through an animation render borrowed from the plant. Drawing
// and hit testing copy the plant's scale, colour and position onto that render just before using
// it, so no placement is stored here. Beside it stands a list of linked objects, rebuilt from a
// count in a property holder named after the plant and its state. That holder is built by the
// constructor that takes a plant, by load, or by update when a plant was set later.
QUILL_REGISTER_FACTORY(sun_vale::VegetationStateRenderable)
QUILL_REGISTER_FACTORY(sun_vale::NormalVegetationStateRenderable)

namespace sun_vale {

namespace {
// Colour operation that takes the vertex colour alone: the red overlay is a silhouette.
constexpr std::int32_t kVertexColourOnly = 3;
}  // namespace

// Stays 0 until less than a quarter of the time is left, then climbs. With 10 left of 100 it is 3
// x 0.15 = 0.45, which gives 115; with nothing left it is 0.75, which gives 191. The total must
// not be zero, which render_with_thirst checks first.
std::int32_t thirst_overlay_alpha(float left, float total) {
    float k = 3.0f * (1.0f - left / total - 0.75f);
    if (k < 0.0f) k = 0.0f;
    if (k > 1.0f) k = 1.0f;
    return static_cast<std::int32_t>(k * 255.0f + 0.5f);
}

void render_with_thirst(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render, const Vegetation& plant) {
    render.render(g);
    if (!(plant.thirst_total() > 0.0f && plant.wants_water())) return;
    // Both values are taken before they are overwritten, since the context and the render go on
    // being used after this call.
    const std::int32_t op = g.GetColorOp();
    const Brio::Color colour = render.color();
    g.SetColorOp(kVertexColourOnly);
    render.set_color(255, 0, 0, thirst_overlay_alpha(plant.thirst_left(), plant.thirst_total()));
    render.render(g);
    g.SetColorOp(op);
    render.set_color(colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha);
}

VegetationStateRenderable::VegetationStateRenderable() = default;

VegetationStateRenderable::VegetationStateRenderable(Vegetation* vegetation) : vegetation_(vegetation) {
    build_linked_holder();
}

VegetationStateRenderable::~VegetationStateRenderable() = default;

void VegetationStateRenderable::build_linked_holder() {
    if (!vegetation_) return;
    linked_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation_->name() + "/linked/" + vegetation_->state_name(), false);
    // The member is already assigned here because on_linked_count returns without building
    // anything while linked_holder_ is null.
    linked_holder_->get_int("linked_count", 0,
                            quill::properties::make_property_value_updater<std::int32_t>(
                                [this](std::int32_t count) { on_linked_count(count); }));
}

// Starts from an empty list, so a changed count replaces the objects instead of adding to them;
// zero or less leaves none. A count of 2 gives linked_1.a3d and linked_2.a3d, with settings under
// linked.1 and linked.2.
void VegetationStateRenderable::on_linked_count(std::int32_t count) {
    linked_objects_.clear();
    if (!vegetation_ || !linked_holder_) return;
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        linked_objects_.push_back(boost::make_shared<VegetationA3dVisualObject>(
            vegetation_->art_folder() + "/linked_" + n + ".a3d", vegetation_->location(),
            linked_holder_->name() + "/linked." + n, vegetation_));
    }
}

const VegetationStateRenderable::Render& VegetationStateRenderable::animation(const std::string& group) {
    static const Render none;
    if (!vegetation_) return none;
    return vegetation_->animation(group, vegetation_->name());
}

std::set<std::string> VegetationStateRenderable::resources() {
    std::set<std::string> paths;
    if (vegetation_) paths.insert(vegetation_->a3d_path(vegetation_->name()));
    return paths;
}

void VegetationStateRenderable::preload(const std::string& group) { animation(group); }

void VegetationStateRenderable::update(float dt) {
    if (!active()) return;
    if (const Render& render = animation(std::string())) render->update(dt);
    // Covers a plant given through set_vegetation after default construction; done before the loop
    // so that new linked objects get the colour in this same update.
    if (vegetation_ && !linked_holder_) build_linked_holder();
    if (!vegetation_) return;
    for (const auto& linked : linked_objects_) linked->set_color(vegetation_->colour());
}

// Reads the plant unchecked: draw and hit_test come here after testing the render, which the base
// animation leaves empty without a plant.
void VegetationStateRenderable::place(quill::kestrel::a3d::AnimationRender& render) {
    render.scale = vegetation_->zoom();
    const Brio::Color& colour = vegetation_->colour();
    render.set_color(colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha);
    render.set_position(vegetation_->anchor_position());
}

void VegetationStateRenderable::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("NormalVegetationStateRenderable::draw");
    const Render& render = animation(std::string());
    if (!render || !render->has_animation()) return;
    place(*render);
    render_with_thirst(g, *render, *vegetation_);
}

bool VegetationStateRenderable::hit_test(const quill::math::Point2<float>& p) {
    const Render& render = animation(std::string());
    if (!render || !render->has_animation()) return false;
    // The point is tested against the plant's present place, even if it has moved since the last
    // draw.
    place(*render);
    return render->hit_test(p) != nullptr;
}

quill::io::OStream& VegetationStateRenderable::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_object(vegetation_,
                     vegetation_ ? quill::dynamic_type_name(typeid(*vegetation_)) : quill::type_name<Vegetation>());
    out.write_bool(force_brake_);
    return out;
}

quill::io::IStream& VegetationStateRenderable::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // The plant is written before its looks: its record here is a reference back to it.
    quill::io::Object* plant = in.read_back_reference();
    if (!in) return in;
    // Null when the reference is empty or leads to another type; build_linked_holder then returns
    // at once.
    vegetation_ = dynamic_cast<Vegetation*>(plant);
    in.read_bool(force_brake_);
    build_linked_holder();
    return in;
}

quill::io::OStream& NormalVegetationStateRenderable::save(quill::io::OStream& out) const {
    VegetationStateRenderable::save(out);
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& NormalVegetationStateRenderable::load(quill::io::IStream& in) {
    // The base record is written first, so the version read below is this class's own and not the
    // base's.
    VegetationStateRenderable::load(in);
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

}  // namespace sun_vale

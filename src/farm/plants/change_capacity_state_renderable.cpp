// The storage gauge: its layers, their links, drawing and record.
#include "farm/plants/change_capacity_state_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Shows a storage's fill by setting the time of one layer in a stack of four linked animations.
// The layers are built on the first request that finds all four animations, then kept until load
// drops them. The parent's animation carries the background, and the other layers hang from it
// directly or through the plant layer. A change of the node name setting relinks the background,
// while drawing sets the fill and adds a red pass for a thirsty plant.
QUILL_REGISTER_FACTORY(sun_vale::ChangeCapacityStateRenderable)

namespace sun_vale {

namespace {

// A new render over the animation another render shows.
VegetationStateRenderable::Render storage_layer_over(const VegetationStateRenderable::Render& loaded) {
    // The new render shares the animation data but has its own time, colour and links, so the
    // gauge can change them without touching the plant's render.
    auto render = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(loaded->animation());
    return render;
}

void render_storage_layers(Brio::Graphics& g, ChangeCapacityStateRenderable::StorAnimsObj& layers) {
    // The list is the paint order: bg goes first and fg last, over the others.
    for (quill::kestrel::a3d::AnimationRender* layer :
         {layers.bg.get(), layers.plant.get(), layers.pa.get(), layers.fg.get()}) {
        layer->set_position(0.0f, 0.0f);
        layer->render(g);
    }
}

}  // namespace

ChangeCapacityStateRenderable::ChangeCapacityStateRenderable() = default;

ChangeCapacityStateRenderable::ChangeCapacityStateRenderable(const boost::shared_ptr<VegetationStateRenderable>& parent,
                                                             Vegetation* vegetation, const std::string& name)
    : VegetationStateRenderable(vegetation), parent_(parent), animation_name_(name) {
    bind_settings();
}

ChangeCapacityStateRenderable::~ChangeCapacityStateRenderable() = default;

void ChangeCapacityStateRenderable::bind_settings() {
    if (!vegetation()) return;
    settings_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        "root/vegetations/" + vegetation()->name() + "/renderables/" + animation_name_, true);
    draw_priority_ =
        settings_holder_->get_int("draw_priority", 0, quill::properties::make_value_updater(&draw_priority_));
    // The holder hands the updater the value at once.
    settings_holder_->get_string(
        "node_name", "",
        quill::properties::make_property_value_updater<std::string>([this](std::string text) { on_node_name(text); }));
}

void ChangeCapacityStateRenderable::on_node_name(const std::string& name) {
    if (name == node_name_) return;
    node_name_ = name;
    // Before the layers exist it is enough to keep the name, since storage_layers links the
    // background when it builds them.
    if (layers_) link_background(std::string());
}

void ChangeCapacityStateRenderable::link_background(const std::string& group) {
    if (!layers_) return;
    // The parent is held weakly and may be gone. Locking it keeps it alive for this call; if the
    // lock fails, the carrier is empty and bg is detached from any earlier node.
    const boost::shared_ptr<VegetationStateRenderable> parent = parent_.lock();
    const Render carrier = parent ? parent->animation(group) : Render();
    if (carrier) {
        layers_->bg->attach(carrier.get(), node_name_);
    } else {
        layers_->bg->detach();
    }
}

const boost::shared_ptr<ChangeCapacityStateRenderable::StorAnimsObj>& ChangeCapacityStateRenderable::storage_layers(
    const std::string& group) {
    // Once built, the same layers are returned whatever group is asked for.
    if (layers_ || !vegetation()) return layers_;
    std::string g = group;
    // The farm's location stands in for an empty group in g, which goes only to link_background;
    // the four lookups below take the group as it was passed.
    if (g.empty()) {
        const Ridge* ridge = vegetation()->ridge();
        if (ridge && ridge->farm()) g = ridge->farm()->location();
    }
    Vegetation& plant = *vegetation();
    const Render plant_layer = plant.animation(group, animation_name_);
    const Render bg = plant.animation(group, animation_name_ + "_bg");
    const Render fg = plant.animation(group, animation_name_ + "_fg");
    const Render pa = plant.animation(group, animation_name_ + "_pa");
    // All or nothing: with one animation missing layers_ stays empty, and the next call tries
    // again.
    if (!plant_layer || !bg || !fg || !pa) return layers_;
    auto layers = boost::make_shared<StorAnimsObj>();
    layers->pa = storage_layer_over(pa);
    layers->plant = storage_layer_over(plant_layer);
    layers->fg = storage_layer_over(fg);
    layers->bg = storage_layer_over(bg);
    // Must be set before link_background, which returns at once while layers_ is empty.
    layers_ = layers;
    link_background(g);
    layers_->fg->attach(layers_->bg.get(), "fn");
    layers_->plant->attach(layers_->bg.get(), "pn");
    layers_->pa->attach(layers_->plant.get(), "pan");
    return layers_;
}

const VegetationStateRenderable::Render& ChangeCapacityStateRenderable::animation(const std::string& group) {
    // The returned reference points into the object held by layers_, so it does not outlast a
    // load, which resets that pointer.
    if (const boost::shared_ptr<StorAnimsObj>& layers = storage_layers(group)) return layers->plant;
    return VegetationStateRenderable::animation(group);
}

std::set<std::string> ChangeCapacityStateRenderable::resources() {
    std::set<std::string> paths;
    if (!vegetation()) return paths;
    for (const char* suffix : {"", "_bg", "_fg", "_pa"}) paths.insert(vegetation()->a3d_path(animation_name_ + suffix));
    return paths;
}

void ChangeCapacityStateRenderable::preload(const std::string& group) {
    if (!vegetation()) return;
    // Asks for the four names that storage_layers needs, without building the layers.
    for (const char* suffix : {"", "_bg", "_fg", "_pa"}) vegetation()->animation(group, animation_name_ + suffix);
}

void ChangeCapacityStateRenderable::update(float dt) {
    // Updating does not build the layers; they start to advance after a draw or an animation
    // request has made them.
    if (!layers_) return;
    layers_->bg->update(dt);
    layers_->fg->update(dt);
    layers_->pa->update(dt);
}

void ChangeCapacityStateRenderable::draw(Brio::Graphics& g) {
    quill::ProfileScope scope("ChangeCapacityStateRenderable::draw");
    const boost::shared_ptr<StorAnimsObj> layers = storage_layers(std::string());
    if (!layers) return;
    // The fill acts as a fraction of the play time: with a play time of 2.0 and a fill of 0.25 the
    // layer stands at 0.5. This is why update leaves the plant layer out.
    layers->plant->set_time(layers->plant->play_time() * fill_);
    render_storage_layers(g, *layers);
    const Vegetation& plant = *vegetation();
    // The plain layers are already drawn here; only a plant that wants water and has a thirst
    // total above zero goes on to the red pass.
    if (!(plant.thirst_total() > 0.0f && plant.wants_water())) return;
    const std::int32_t alpha = thirst_overlay_alpha(plant.thirst_left(), plant.thirst_total());
    const std::int32_t op = g.GetColorOp();
    quill::kestrel::a3d::AnimationRender* all[] = {layers->bg.get(), layers->plant.get(), layers->pa.get(),
                                                   layers->fg.get()};
    Brio::Color colours[4];
    for (int i = 0; i < 4; ++i) {
        // The layers live on between frames, so their colours are saved and put back below;
        // otherwise the next plain pass would be drawn in red.
        colours[i] = all[i]->color();
        all[i]->set_color(255, 0, 0, alpha);
    }
    // Colour operation 3 takes the vertex colour alone: the red pass is a silhouette.
    g.SetColorOp(3);
    render_storage_layers(g, *layers);
    g.SetColorOp(op);
    for (int i = 0; i < 4; ++i)
        all[i]->set_color(colours[i].mRed, colours[i].mGreen, colours[i].mBlue, colours[i].mAlpha);
}

quill::io::OStream& ChangeCapacityStateRenderable::save(quill::io::OStream& out) const {
    VegetationStateRenderable::save(out);
    out.write_int(std::int32_t{0});
    out.write_std_string(animation_name_);
    out.write_int(fill_);
    quill::io::write_item(out, parent_);
    return out;
}

quill::io::IStream& ChangeCapacityStateRenderable::load(quill::io::IStream& in) {
    VegetationStateRenderable::load(in);
    std::int32_t version = 0;
    // A failed read leaves before the parent is read and the settings are bound. The fill is read
    // with 0 and kMaxSavedAmount as its bounds.
    if (!in.read_int(version) || !in.read_string(animation_name_) ||
        !in.read_float_in(fill_, 0.0f, quill::io::kMaxSavedAmount, "storage gauge's fill"))
        return in;
    quill::io::read_item(in, parent_);
    // Layers made for the former name or parent are dropped before the settings are bound, so
    // on_node_name only stores the name and the next request builds new layers.
    layers_.reset();
    if (in) bind_settings();
    return in;
}

}  // namespace sun_vale

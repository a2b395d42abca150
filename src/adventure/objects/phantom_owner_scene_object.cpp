// The phantom owner, its forwarding renderable and its record.
#include "adventure/objects/phantom_owner_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <set>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::PhantomOwnerSceneObject)

namespace quill::wander_trail {

namespace {

// Draws nothing and is never hit; what reaches it of visibility and alpha goes to each phantom
// still alive.
class PhantomRenderable : public SceneObjectRenderableInterface {
public:
    explicit PhantomRenderable(PhantomOwnerSceneObject* owner) : owner_(owner) {}

    void set_position_f(const PointF& /*position*/) override {}
    void set_alpha(float alpha) override {
        for_each_phantom([alpha](RenderableSceneObject& phantom) { phantom.set_alpha(alpha); });
    }
    void set_scale(float /*scale*/) override {}
    void set_rotation(float /*angle*/, float /*centre_x*/, float /*centre_y*/) override {}
    void set_draw_mode(int /*mode*/) override {}
    Point position() const override { return owner_->position(); }
    PointF position_f() const override {
        const Point at = owner_->position();
        return PointF(static_cast<float>(at.x), static_cast<float>(at.y));
    }
    Dimensions dimensions() const override { return Dimensions(1, 1); }
    float alpha() const override { return owner_->alpha(); }
    float scale() const override { return 1; }
    bool has_image() const override { return true; }
    bool hit_test(const Point& /*point*/) const override { return false; }

protected:
    void on_visibility_changed() override {
        const bool visible = is_visible();
        for_each_phantom([visible](RenderableSceneObject& phantom) { phantom.set_visible(visible); });
    }
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    template <class Change>
    void for_each_phantom(Change change) {
        for (std::int32_t i = 0; i < owner_->phantom_count(); ++i)
            if (const auto phantom = owner_->phantom_at(i).lock()) change(*phantom);
    }

    PhantomOwnerSceneObject* owner_;
};

// Whether the phantoms of `owner`, and those of every owner among them, lead back to it: its
// alpha and visibility would then be passed round for ever.
bool leads_back(const PhantomOwnerSceneObject& owner) {
    std::vector<const PhantomOwnerSceneObject*> pending{&owner};
    std::set<const PhantomOwnerSceneObject*> seen;
    while (!pending.empty()) {
        const PhantomOwnerSceneObject* at = pending.back();
        pending.pop_back();
        for (std::int32_t i = 0; i < at->phantom_count(); ++i) {
            const auto phantom = at->phantom_at(i).lock();
            const auto* next = dynamic_cast<const PhantomOwnerSceneObject*>(phantom.get());
            if (next == &owner) return true;
            if (next && seen.insert(next).second) pending.push_back(next);
        }
    }
    return false;
}

}  // namespace

io::OStream& PhantomOwnerSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    RenderableSceneObject::save(out);
    io::write_item(out, phantoms_);
    return out;
}

io::IStream& PhantomOwnerSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    RenderableSceneObject::load(in);
    io::read_item(in, phantoms_);
    if (in && leads_back(*this)) {
        phantoms_.clear();
        in.fail_logged("A phantom owner is among its own phantoms.");
    }
    return in;
}

void PhantomOwnerSceneObject::add_phantom(const boost::shared_ptr<RenderableSceneObject>& phantom) {
    phantoms_.push_back(phantom);
}

PhantomOwnerSceneObject::PhantomRef PhantomOwnerSceneObject::phantom_at(std::int32_t index) const {
    if (index < 0 || index >= phantom_count()) return PhantomRef();
    return phantoms_[static_cast<std::size_t>(index)];
}

RenderableSceneObject::RenderablePtr PhantomOwnerSceneObject::create_renderable(SceneResourcesObject* /*resources*/) {
    return boost::make_shared<PhantomRenderable>(this);
}

void PhantomOwnerSceneObject::on_removed_from_scene() {
    RenderableSceneObject::on_removed_from_scene();
    WanderTrailScene* leaving = wander_trail_scene();
    if (!leaving) return;
    for (const PhantomRef& entry : phantoms_) {
        const auto phantom = entry.lock();
        if (phantom && phantom->scene()) leaving->queue_removal(phantom);
    }
}

boost::shared_ptr<PhantomOwnerSceneObject> build_phantom_owner(
    const std::string& name, std::int32_t deep_level, kestrel::KestrelPropertyHolder& node, const PhantomMaker& make,
    std::vector<kestrel_game::logic::BaseScene::ObjectPtr>& new_objects) {
    const int count = std::clamp(node.get_int("phantoms_count", 0), 0, 1000);
    auto owner = boost::make_shared<PhantomOwnerSceneObject>(name, deep_level);
    for (int i = 1; i <= count && make; ++i) {
        const auto phantom =
            boost::dynamic_pointer_cast<RenderableSceneObject>(make(name + "_phantom_" + std::to_string(i)));
        if (!phantom) continue;
        phantom->set_resource_name(name);
        owner->add_phantom(phantom);
        new_objects.push_back(phantom);
    }
    return owner;
}

}  // namespace quill::wander_trail

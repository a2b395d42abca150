// The phantom owner, its forwarding renderable and its record.
#include "adventure/objects/phantom_owner_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Lets one scene object stand for several copies of a picture, held through weak references so
// that a phantom already gone is skipped. Alpha or visibility set on the owner reaches its
// PhantomRenderable, which starts a PhantomPass; the pass calls the same setter on the phantoms,
// and a phantom that is itself an owner comes back into that pass. Loading checks the phantoms for
// rings, shared owners and depth once they are read. build_phantom_owner makes the phantoms and
// puts the strong references into the caller's list.
QUILL_REGISTER_FACTORY(quill::wander_trail::PhantomOwnerSceneObject)

namespace quill::wander_trail {

namespace {

// One change of visibility or alpha passing down the phantom graph. An owner reached while it
// runs only adds its phantoms to the queue, so each owner passes the change on once and the stack
// stays flat however the owners nest.
template <class Value>
class PhantomPass {
public:
    template <class Change>
    void run(const PhantomOwnerSceneObject& owner, Value value, Change change) {
        // An owner met again in the same pass is ignored, so the first value to reach it stands
        // and even a ring built with add_phantom comes to an end.
        if (!reached_.insert(&owner).second) return;
        for (std::int32_t i = 0; i < owner.phantom_count(); ++i) queue_.emplace_back(owner.phantom_at(i), value);
        // A nested call stops here: the outermost call drains what was just queued.
        if (running_) return;
        running_ = true;
        // The reset sits in a destructor so that it also happens when a change throws; with
        // running_ left true, later calls would only queue and never deliver.
        struct Done {
            PhantomPass& pass;
            ~Done() {
                pass.queue_.clear();
                pass.reached_.clear();
                pass.running_ = false;
            }
        } done{*this};
        while (!queue_.empty()) {
            // Copied out before the pop, since the change may re-enter run and reallocate the
            // queue. Taking from the back handles phantoms 1, 2, 3 as 3, 2, 1, and the phantoms of
            // an owner at 3 come before 2.
            const auto [entry, passed] = queue_.back();
            queue_.pop_back();
            if (const auto phantom = entry.lock()) change(*phantom, passed);
        }
    }

private:
    bool running_ = false;
    std::vector<std::pair<PhantomOwnerSceneObject::PhantomRef, Value>> queue_;
    std::unordered_set<const PhantomOwnerSceneObject*> reached_;
};

// One pass serves all owners, which is how a nested run finds it already running.
PhantomPass<float>& alpha_pass() {
    static PhantomPass<float> pass;
    return pass;
}

// Kept apart from the alpha pass, so a visibility change made while alpha is passing runs at once
// with its own queue.
PhantomPass<bool>& visibility_pass() {
    static PhantomPass<bool> pass;
    return pass;
}

// Draws nothing and is never hit; what reaches it of visibility and alpha goes to each phantom
// still alive.
class PhantomRenderable : public SceneObjectRenderableInterface {
public:
    explicit PhantomRenderable(PhantomOwnerSceneObject* owner) : owner_(owner) {}

    void set_position_f(const PointF& /*position*/) override {}
    void set_alpha(float alpha) override {
        alpha_pass().run(*owner_, alpha, [](RenderableSceneObject& phantom, float a) { phantom.set_alpha(a); });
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
        visibility_pass().run(*owner_, is_visible(),
                              [](RenderableSceneObject& phantom, bool v) { phantom.set_visible(v); });
    }
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    // Borrowed, not owned: the renderable does not keep its owner alive and must not be used after
    // it.
    PhantomOwnerSceneObject* owner_;
};

}  // namespace

io::OStream& PhantomOwnerSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    RenderableSceneObject::save(out);
    io::write_item(out, phantoms_);
    return out;
}

io::IStream& PhantomOwnerSceneObject::load(io::IStream& in) {
    // Set while the record is read: an owner among the phantoms still loading is one that holds this.
    loading_ = true;
    struct Loading {
        bool& loading;
        ~Loading() { loading = false; }
    } loading{loading_};
    std::int32_t version = 0;
    in.read_int(version);
    RenderableSceneObject::load(in);
    io::read_item(in, phantoms_);
    // Has to come before the loop below: an owner listed twice here would be marked listed_ at its
    // first place and refused at its second.
    drop_repeated_phantoms();
    depth_ = 1;
    for (const PhantomRef& entry : phantoms_) {
        auto* owner = dynamic_cast<PhantomOwnerSceneObject*>(entry.lock().get());
        if (!owner) continue;
        if (owner->loading_) {
            phantoms_.clear();
            in.fail_logged("A phantom refers to an owner whose own record is still being read.");
            return in;
        }
        if (owner->listed_) {
            phantoms_.clear();
            in.fail_logged("A phantom owner is the phantom of two owners.");
            return in;
        }
        owner->listed_ = true;
        // A plain phantom adds nothing to the depth. With owners of depth 1 and 3 among the
        // phantoms this one becomes 4.
        depth_ = std::max(depth_, owner->depth_ + 1);
    }
    // Depth 64 still loads and 65 is refused. The list is emptied first, so a refused owner passes
    // nothing on.
    if (depth_ > kMaxPhantomDepth) {
        phantoms_.clear();
        in.fail_logged("Phantom owners nest too deeply.");
    }
    return in;
}

void PhantomOwnerSceneObject::drop_repeated_phantoms() {
    std::unordered_set<const RenderableSceneObject*> seen;
    // The set is captured by reference because remove_if may copy the predicate. A, B, A becomes
    // A, B, while expired entries are not compared and stay.
    const auto repeated = [&seen](const PhantomRef& entry) {
        const auto phantom = entry.lock();
        return phantom && !seen.insert(phantom.get()).second;
    };
    phantoms_.erase(std::remove_if(phantoms_.begin(), phantoms_.end(), repeated), phantoms_.end());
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
        // Phantoms that have already left their scene are passed over.
        if (phantom && phantom->scene()) leaving->queue_removal(phantom);
    }
}

boost::shared_ptr<PhantomOwnerSceneObject> build_phantom_owner(
    const std::string& name, std::int32_t deep_level, kestrel::KestrelPropertyHolder& node, const PhantomMaker& make,
    std::vector<kestrel_game::logic::BaseScene::ObjectPtr>& new_objects) {
    const int count = std::clamp(node.get_int("phantoms_count", 0), 0, 1000);
    auto owner = boost::make_shared<PhantomOwnerSceneObject>(name, deep_level);
    // An empty make gives an owner without phantoms. For name "lamp" and count 2 the names asked
    // for are "lamp_phantom_1" and "lamp_phantom_2".
    for (int i = 1; i <= count && make; ++i) {
        const auto phantom =
            boost::dynamic_pointer_cast<RenderableSceneObject>(make(name + "_phantom_" + std::to_string(i)));
        if (!phantom) continue;
        // Only the resource name is shared; the phantom keeps its own name, and with it its own
        // property path.
        phantom->set_resource_name(name);
        owner->add_phantom(phantom);
        // The owner keeps just a weak reference, so this list is what carries the phantom beyond
        // the loop.
        new_objects.push_back(phantom);
    }
    return owner;
}

}  // namespace quill::wander_trail

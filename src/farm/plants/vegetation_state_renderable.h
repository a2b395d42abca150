// What draws one named state of a plant: the base, which draws the plant's own animation placed,
// scaled and coloured like the plant with a red overlay while it runs out of water, and keeps the
// state's linked decorations; and the normal state's renderable, which is the base under its own
// name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}
namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Vegetation;
class VegetationA3dVisualObject;

class VegetationStateRenderable : public quill::io::Object {
public:
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using LinkedObjects = std::list<boost::shared_ptr<VegetationA3dVisualObject>>;

    // For the factory: no plant, nothing bound until `load`.
    VegetationStateRenderable();
    // Binds the linked objects of the plant's current state.
    explicit VegetationStateRenderable(Vegetation* vegetation);
    ~VegetationStateRenderable() override;

    // Version 0, the plant as an object reference, `force_brake`. Derived classes write this
    // first, then their own version and fields. Loading binds the linked objects again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    virtual void draw(Brio::Graphics& g);
    virtual bool active() { return true; }
    // Advances the animation and gives the linked objects the plant's colour.
    virtual void update(float dt);
    // False keeps the plant in this state.
    virtual bool can_leave() { return true; }
    virtual bool is_finished() { return false; }
    // The animation paths this state draws.
    virtual std::set<std::string> resources();
    // Loads the animation into the group's resources.
    virtual void preload(const std::string& group);
    virtual std::int32_t draw_priority() { return 0; }
    // The plant's render of the state's animation for the group (empty: the plant's location).
    virtual const Render& animation(const std::string& group);
    // The drawn animation under the point.
    virtual bool hit_test(const quill::math::Point2<float>& p);

    Vegetation* vegetation() const { return vegetation_; }
    void set_vegetation(Vegetation* vegetation) { vegetation_ = vegetation; }
    bool force_brake() const { return force_brake_; }
    void set_force_brake(bool on) { force_brake_ = on; }
    const LinkedObjects& linked_objects() const { return linked_objects_; }
    // The holder "root/vegetations/<plant>/linked/<state>" in the language document, whose
    // "linked_count" builds the linked objects now and after every edit.
    void build_linked_holder();
    void on_linked_count(std::int32_t count);

protected:
    // Scale, colour and position of the plant.
    void place(quill::kestrel::a3d::AnimationRender& render);

private:
    Vegetation* vegetation_ = nullptr;
    bool force_brake_ = false;
    LinkedObjects linked_objects_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> linked_holder_;
};

class NormalVegetationStateRenderable : public VegetationStateRenderable {
public:
    NormalVegetationStateRenderable() = default;
    explicit NormalVegetationStateRenderable(Vegetation* vegetation) : VegetationStateRenderable(vegetation) {}

    // The base record, then version 0.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
};

// The alpha of the red overlay while the plant wants water: 3 x (1 - left / total - 0.75)
// clamped to 0 .. 1, times 255, truncated after adding 0.5.
std::int32_t thirst_overlay_alpha(float left, float total);
// Renders the render once and, while the plant wants water with a thirst time, again in flat red
// with the overlay's alpha (colour operation 3); the context's operation and the render's colour
// are restored.
void render_with_thirst(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render, const Vegetation& plant);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationStateRenderable, "class quill::sun_vale::VegetationStateRenderable")
QUILL_TYPE_NAME(sun_vale::NormalVegetationStateRenderable, "class quill::sun_vale::NormalVegetationStateRenderable")

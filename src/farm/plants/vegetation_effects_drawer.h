// The short animations over a plant when a neighbour's effect reaches it or leaves it: a take
// animation when a level becomes positive, a lose animation when it falls back to zero.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Vegetation;

// One effect plays at a time, chosen in name order; an effect that stays on shows nothing
// after its take animation.
class VegetationEffectsDrawer : public quill::io::Object {
public:
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    struct Effect {
        std::string name;
        std::string take_animation_name;
        std::string lose_animation_name;
        bool taken = false;
        bool lose_requested = false;
        bool lost = false;
        Render take_render;
        Render lose_render;
        // "root/vegetation/effects/<name>" of the language document.
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    using Effects = std::map<std::string, Effect>;

    // For the object factory: no plant.
    VegetationEffectsDrawer() = default;
    explicit VegetationEffectsDrawer(Vegetation* vegetation) : vegetation_(vegetation) {}
    // `current_` points into the map.
    VegetationEffectsDrawer(const VegetationEffectsDrawer&) = delete;
    VegetationEffectsDrawer& operator=(const VegetationEffectsDrawer&) = delete;
    ~VegetationEffectsDrawer() override;

    void set_vegetation(Vegetation* vegetation) { vegetation_ = vegetation; }
    Vegetation* vegetation() const { return vegetation_; }

    // Feeds the plant's "defence", "without_water" and "hydro_veg_near" levels, then steps.
    void update(float seconds);
    // A positive level starts a record when there is none; a level of 0 or less ends the take
    // phase of one that exists. Anything else (a level that is no number too) changes nothing.
    void set_effect(const std::string& name, float level);
    void add_effect(const std::string& name);
    // Plays the current phase; when none is current, drops the finished records and chooses
    // the first waiting one in name order.
    void step(float seconds);
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point);
    // Forgets every record at once, without lose animations.
    void clear();

    const Effects& effects() const { return effects_; }
    const Effect* current() const { return current_; }

    // Version 0, the records in name order (key, version 0, the three names, the three phase
    // bytes), then the plant as an object reference. Loading binds each record again, loads
    // its renders from the saved names at time 0 and leaves none current.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    // The loaded animation "data/effects/vegetation/<name>.a3d" of the group "common" in a new
    // render, or empty.
    static Render load_render(const std::string& animation_name);
    // Plays one phase of the current effect; true when it is over.
    static bool play_phase(const Render& render, float seconds);

    Effects effects_;
    Effect* current_ = nullptr;
    Vegetation* vegetation_ = nullptr;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationEffectsDrawer, "class quill::sun_vale::VegetationEffectsDrawer")

// Short animations over a plant when a neighbour's effect on it starts or ends (defence,
// without_water, hydro_veg_near). The least the plant uses so far: the records of the effects
// with their saved form, cleared on a new day; the animations join it with the effects drawer's
// own work.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

class Vegetation;

class VegetationEffectsDrawer : public quill::io::Object {
public:
    // One effect's phases.
    struct Effect {
        std::string name;
        std::string take_animation_name;
        std::string lose_animation_name;
        bool taken = false;
        bool lose_requested = false;
        bool lost = false;
    };

    VegetationEffectsDrawer() = default;
    explicit VegetationEffectsDrawer(Vegetation* vegetation) : vegetation_(vegetation) {}

    void set_vegetation(Vegetation* vegetation) { vegetation_ = vegetation; }
    // Feeds the plant's effect levels and steps the current phase.
    void update(float dt);
    void draw(Brio::Graphics& g, const quill::math::Point2<int>& point);
    // Drops every record without lose animations (a new day).
    void clear() { effects_.clear(); }
    const std::map<std::string, Effect>& effects() const { return effects_; }

    // Version 0, the count, then per record in name order its key, version 0, three names and
    // three phase bytes.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    Vegetation* vegetation_ = nullptr;
    std::map<std::string, Effect> effects_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationEffectsDrawer, "class quill::sun_vale::VegetationEffectsDrawer")

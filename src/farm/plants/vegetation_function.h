// The base of a plant's functions: small objects that each give a plant one aspect of its
// behaviour. The plant forwards its frame step and its events to each in list order.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

class Farm;
class Vegetation;

class VegetationFunction : public quill::io::Object {
public:
    using Point = quill::math::Point2<int>;

    // For the factory; `load` restores the plant.
    VegetationFunction() = default;
    explicit VegetationFunction(Vegetation* vegetation) : vegetation_(vegetation) {}

    // Version 0, then the plant as an object reference (the plant is being written, so a
    // reference to it). Derived classes write this first, then their own version and fields.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    virtual void update(float /*dt*/) {}
    virtual void on_set_farm(Farm& /*farm*/) {}
    // A new day.
    virtual void restart() {}
    // The plant was watered while wanting water.
    virtual void on_pour(bool /*by_helper*/) {}
    // Acts on neighbouring plants and pests in the farm's effect pass.
    virtual void apply_effects(Farm& /*farm*/) {}
    // Of the amount offered, what this function took.
    virtual std::int32_t taked_water(std::int32_t /*amount*/) { return 0; }
    virtual void debug_draw(Brio::Graphics& /*g*/) {}
    // True when the function handled the click at the field point.
    virtual bool on_click(const Point& /*p*/) { return false; }
    // A cursor name for the field point; empty: none.
    virtual std::string cursor(const Point& /*p*/) { return std::string(); }
    virtual void on_change_dead() {}

    Vegetation* vegetation() const { return vegetation_; }
    // The plant that loaded the function tells it its owner.
    void set_vegetation(Vegetation* vegetation) { vegetation_ = vegetation; }

private:
    Vegetation* vegetation_ = nullptr;
};

// A plant's functions in creation order; a name given twice makes two objects.
using VegetationFunctions = std::vector<boost::shared_ptr<VegetationFunction>>;

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationFunction, "class quill::sun_vale::VegetationFunction")

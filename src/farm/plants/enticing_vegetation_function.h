// An enticing plant: every frame it lures the pests within its radius to a point beside it, unless
// they follow a lure at least as strong; when it dies it lets go of the pests it lured. Settings
// in "root/vegetations/<type>/enticing"; the record keeps only its version.
#pragma once

#include <cstdint>

#include "farm/plants/settings_vegetation_function.h"
#include "quill/math/point2.h"

namespace sun_vale {

class EnticingVegetationFunction : public SettingsVegetationFunction {
public:
    using Vector = quill::math::Vector2<int>;

    EnticingVegetationFunction();
    explicit EnticingVegetationFunction(Vegetation* vegetation);
    ~EnticingVegetationFunction() override;

    void update(float dt) override;
    // A dead plant on a ridge releases the pests whose luring ridge carries it.
    void on_change_dead() override;
    void debug_draw(Brio::Graphics& g) override;

    std::int32_t enticing_radius() const { return enticing_radius_; }
    std::int32_t enticing_value() const { return enticing_value_; }
    const Vector& enticing_offset() const { return enticing_offset_; }

private:
    void read_settings() override;

    std::int32_t enticing_radius_ = 0;
    std::int32_t enticing_value_ = 0;
    Vector enticing_offset_{0, 0};
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::EnticingVegetationFunction, "class quill::sun_vale::EnticingVegetationFunction")

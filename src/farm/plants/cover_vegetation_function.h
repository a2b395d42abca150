// A cover plant: in the farm's effect pass it slows the pests within its radius and gives the
// plants within it (its own included) the without-water effect. Settings in
// "root/vegetations/<type>/functions/cover"; the record keeps only its version.
#pragma once

#include <cstdint>

#include "farm/plants/settings_vegetation_function.h"

namespace sun_vale {

class CoverVegetationFunction : public SettingsVegetationFunction {
public:
    CoverVegetationFunction();
    explicit CoverVegetationFunction(Vegetation* vegetation);
    ~CoverVegetationFunction() override;

    void apply_effects(Farm& farm) override;
    void debug_draw(Brio::Graphics& g) override;

    float slow_k() const { return slow_k_; }
    float without_water_k() const { return without_water_k_; }
    std::int32_t radius() const { return radius_; }

private:
    void read_settings() override;

    float slow_k_ = 0.0f;
    float without_water_k_ = 0.0f;
    std::int32_t radius_ = 0;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::CoverVegetationFunction, "class quill::sun_vale::CoverVegetationFunction")

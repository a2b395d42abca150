// A shield plant: in the farm's effect pass it raises the defence of the plants within its radius
// (its own included), so pests' hits hurt them less. Settings in
// "root/vegetations/<type>/functions/shield"; the record keeps only its version.
#pragma once

#include <cstdint>

#include "farm/plants/settings_vegetation_function.h"

namespace sun_vale {

class ShieldVegetationFunction : public SettingsVegetationFunction {
public:
    ShieldVegetationFunction();
    explicit ShieldVegetationFunction(Vegetation* vegetation);
    ~ShieldVegetationFunction() override;

    void apply_effects(Farm& farm) override;
    void debug_draw(Brio::Graphics& g) override;

    float defence_k() const { return m_defence_k_; }
    std::int32_t radius() const { return radius_; }

private:
    void read_settings() override;

    float m_defence_k_ = 0.0f;
    std::int32_t radius_ = 0;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ShieldVegetationFunction, "class quill::sun_vale::ShieldVegetationFunction")

// A cover plant: in the farm's effect pass it slows the pests within its radius and gives the
// plants within it (its own included) the without-water effect. Settings in
// "root/vegetations/<type>/functions/cover"; the record keeps only its version.
#pragma once

#include <cstdint>
#include <memory>

#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class CoverVegetationFunction : public VegetationFunction {
public:
    CoverVegetationFunction();
    explicit CoverVegetationFunction(Vegetation* vegetation);
    ~CoverVegetationFunction() override;
    // The holder's updaters point into the function.
    CoverVegetationFunction(const CoverVegetationFunction&) = delete;
    CoverVegetationFunction& operator=(const CoverVegetationFunction&) = delete;

    // The base record, then version 0; loading reads the settings again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    void apply_effects(Farm& farm) override;
    void debug_draw(Brio::Graphics& g) override;

    float slow_k() const { return slow_k_; }
    float without_water_k() const { return without_water_k_; }
    std::int32_t radius() const { return radius_; }

private:
    void read_settings();

    float slow_k_ = 0.0f;
    float without_water_k_ = 0.0f;
    std::int32_t radius_ = 0;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::CoverVegetationFunction, "class quill::sun_vale::CoverVegetationFunction")

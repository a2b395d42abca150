// A shield plant: in the farm's effect pass it raises the defence of the plants within its radius
// (its own included), so pests' hits hurt them less. Settings in
// "root/vegetations/<type>/functions/shield"; the record keeps only its version.
#pragma once

#include <cstdint>
#include <memory>

#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class ShieldVegetationFunction : public VegetationFunction {
public:
    ShieldVegetationFunction();
    explicit ShieldVegetationFunction(Vegetation* vegetation);
    ~ShieldVegetationFunction() override;
    ShieldVegetationFunction(const ShieldVegetationFunction&) = delete;
    ShieldVegetationFunction& operator=(const ShieldVegetationFunction&) = delete;

    // The base record, then version 0; loading reads the settings again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    void apply_effects(Farm& farm) override;
    void debug_draw(Brio::Graphics& g) override;

    float defence_k() const { return m_defence_k_; }
    std::int32_t radius() const { return radius_; }

private:
    void read_settings();

    float m_defence_k_ = 0.0f;
    std::int32_t radius_ = 0;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ShieldVegetationFunction, "class quill::sun_vale::ShieldVegetationFunction")

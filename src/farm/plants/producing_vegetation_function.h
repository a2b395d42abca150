// The producing function: one production slot per product node, counted down while the node is
// empty, hanging a chosen product when the count runs out. The least the plant uses so far: made
// by name, saved and loaded; the production itself joins it with the products on plants.
#pragma once

#include <string>
#include <vector>

#include "farm/plants/vegetation_function.h"

namespace sun_vale {

class ProducingVegetationFunction : public VegetationFunction {
public:
    struct ProductSlot {
        float time_left = 0.0f;
        std::string product_name;
        std::int32_t node = 0;
        float full_time = 0.0f;
    };

    ProducingVegetationFunction() = default;
    explicit ProducingVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {}

    // The base record, version 0, then the slots (each version 0, full time, time left, node,
    // product name).
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    const std::vector<ProductSlot>& slots() const { return slots_; }

private:
    std::vector<ProductSlot> slots_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::ProducingVegetationFunction, "class quill::sun_vale::ProducingVegetationFunction")

// The normal function: gives the plant its own look under the state "normal" and keeps the looks
// moving every frame, switching back to "normal" whenever the current state lets it go.
#pragma once

#include "farm/plants/vegetation_function.h"

namespace sun_vale {

class NormalVegetationFunction : public VegetationFunction {
public:
    NormalVegetationFunction() = default;
    // Registers a normal renderable under "normal" and switches the plant to it.
    explicit NormalVegetationFunction(Vegetation* vegetation);

    // The base record, then version 0.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    void update(float dt) override;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::NormalVegetationFunction, "class quill::sun_vale::NormalVegetationFunction")

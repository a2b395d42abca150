// The normal plant function.
#include "farm/plants/normal_vegetation_function.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps a plant in its "normal" state: the constructor supplies the renderable for it, and update
// moves the renderables on before asking for the state again. The record adds only a version
// number to the base one, so neither the state nor the renderable is stored here.
QUILL_REGISTER_FACTORY(sun_vale::NormalVegetationFunction)

namespace sun_vale {

namespace {
const char kNormalState[] = "normal";
}  // namespace

NormalVegetationFunction::NormalVegetationFunction(Vegetation* vegetation) : VegetationFunction(vegetation) {
    // The renderable goes in before set_state asks for it by name. The plant must not be null
    // here, while update accepts a function without one.
    vegetation->add_state_renderable(kNormalState, boost::make_shared<NormalVegetationStateRenderable>(vegetation));
    vegetation->set_state(kNormalState);
}

quill::io::OStream& NormalVegetationFunction::save(quill::io::OStream& out) const {
    VegetationFunction::save(out);
    out.write_int(std::int32_t{0});
    return out;
}

quill::io::IStream& NormalVegetationFunction::load(quill::io::IStream& in) {
    VegetationFunction::load(in);
    std::int32_t version = 0;
    // Read to move the stream past the number; nothing depends on its value.
    in.read_int(version);
    return in;
}

void NormalVegetationFunction::update(float dt) {
    Vegetation* plant = vegetation();
    if (!plant) return;
    plant->update_state_renderable(dt);
    if (plant->state_name() != kNormalState) plant->set_state(kNormalState);
}

}  // namespace sun_vale

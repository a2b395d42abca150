// The registered source of scripted plant functions.
#include "farm/plants/scripted_vegetation_functions.h"

#include "farm/plants/vegetation_function.h"
#include "quill/wired_slot.h"

namespace sun_vale {

namespace {

// Zero-initialised, so a registration from another file's static constructor always finds it.
ScriptedVegetationFunctions registered_scripted_functions;

const quill::WiredSlot scripted_functions_slot("set_scripted_vegetation_functions", "wire_farm", [] {
    return registered_scripted_functions.names && registered_scripted_functions.make;
});

}  // namespace

void set_scripted_vegetation_functions(const ScriptedVegetationFunctions& source) {
    registered_scripted_functions = source;
}

const std::vector<std::string>& scripted_vegetation_function_names() {
    static const std::vector<std::string> none;
    return registered_scripted_functions.names ? registered_scripted_functions.names() : none;
}

boost::shared_ptr<VegetationFunction> make_scripted_vegetation_function(const std::string& name, Vegetation* plant) {
    if (!registered_scripted_functions.make) return boost::shared_ptr<VegetationFunction>();
    return registered_scripted_functions.make(name, plant);
}

}  // namespace sun_vale

// Plant functions the scripts define ("VegetationFunctionList" and their classes). The plants
// cannot see the script bindings; the farm's wiring (`wire_farm`) registers theirs as the source,
// and without one no scripted function exists.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

namespace sun_vale {

class Vegetation;
class VegetationFunction;

struct ScriptedVegetationFunctions {
    const std::vector<std::string>& (*names)() = nullptr;
    boost::shared_ptr<VegetationFunction> (*make)(const std::string& name, Vegetation* plant) = nullptr;
};

void set_scripted_vegetation_functions(const ScriptedVegetationFunctions& source);
// The names the scripts define now; none without a source.
const std::vector<std::string>& scripted_vegetation_function_names();
// The plant's function of a scripted name; empty without a source.
boost::shared_ptr<VegetationFunction> make_scripted_vegetation_function(const std::string& name, Vegetation* plant);

}  // namespace sun_vale

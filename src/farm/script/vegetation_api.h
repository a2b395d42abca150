// The plant in the scripts: the class "Vegetation", registered whenever the script state opens,
// and the names of the plant functions the scripts define.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

struct lua_State;

namespace sun_vale {

class Vegetation;
class VegetationFunction;

// The ";"-separated names the global `VegetationFunctionList` returns, asked once per opened
// script state. No state, a missing function, a script error or a result that is not a string
// gives no names; the error is logged on "lua_error" once, and plants load all the same.
const std::vector<std::string>& script_vegetation_function_names();

// The topic's Lua bindings; the farm's wiring (`wire_farm`) adds them to every state the host opens.
void register_vegetation_api(lua_State* state);

// A plant function that runs the script's function of the name.
boost::shared_ptr<VegetationFunction> make_vegetation_function_script(const std::string& name, Vegetation* plant);

}  // namespace sun_vale

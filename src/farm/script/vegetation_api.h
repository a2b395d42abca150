// The plant in the scripts: the class "Vegetation", registered whenever the script state opens,
// and the names of the plant functions the scripts define.
#pragma once

#include <string>
#include <vector>

namespace sun_vale {

// The ";"-separated names the global `VegetationFunctionList` returns, asked once per opened
// script state. No state, a missing function, a script error or a result that is not a string
// gives no names; the error is logged on "lua_error" once, and plants load all the same.
const std::vector<std::string>& script_vegetation_function_names();

}  // namespace sun_vale

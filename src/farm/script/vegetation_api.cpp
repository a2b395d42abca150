// The plant in the scripts.
#include "farm/script/vegetation_api.h"

#include <luabind/luabind.hpp>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "farm/field/ridge.h"
#include "farm/plants/scripted_vegetation_functions.h"
#include "farm/plants/vegetation.h"
#include "farm/script/vegetation_function_script.h"
#include "farm/script/vegetation_function_script_wrapper.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"

namespace sun_vale {

namespace {

// Binds the plant to Lua and, in the other direction, asks the scripts which plant functions they
// define. The list comes from calling a Lua global that returns one semicolon-separated string,
// which is split and kept in a single cache. The cache belongs to one script state, told apart by
// its serial, so a newly opened state is asked again while repeated calls cost no Lua call. Plant
// functions themselves are created by name as script-backed objects.
struct ScriptFunctionNames {
    // Tells "never asked" from "asked while no state was open": both have serial 0 and no names,
    // so the serial alone could not separate them.
    bool asked = false;
    std::uint64_t serial = 0;
    std::vector<std::string> names;
};

ScriptFunctionNames& script_function_names_cache() {
    static ScriptFunctionNames cache;
    return cache;
}

// Calls the global and reads its text; false (with the reason) when that fails.
bool ask_vegetation_function_list(lua_State* state, std::string& text, std::string& error) {
    // The stack height is saved so that one lua_settop can drop whatever a branch leaves behind,
    // be it a non-function, an error or a result.
    const int top = lua_gettop(state);
    lua_getglobal(state, "VegetationFunctionList");
    bool ok = false;
    if (!lua_isfunction(state, -1)) {
        error = "VegetationFunctionList is not a function";
    } else if (lua_pcall(state, 0, 1, 0) != 0) {
        const char* message = lua_tostring(state, -1);
        // A Lua error value need not be a string; a table, for instance, gives a null message, and
        // assigning that to a std::string would be undefined.
        error = message ? message : "VegetationFunctionList failed";
    } else if (lua_type(state, -1) != LUA_TSTRING) {
        // The exact type test also refuses a number, which lua_isstring would accept.
        error = "VegetationFunctionList returned no string";
    } else {
        std::size_t length = 0;
        const char* chars = lua_tolstring(state, -1, &length);
        // The text is copied before the stack is reset, because Lua may free the string once it is
        // popped.
        text.assign(chars, length);
        ok = true;
    }
    lua_settop(state, top);
    return ok;
}

Ridge* vegetation_script_ridge(const Vegetation& plant) { return plant.ridge(); }

bool vegetation_script_inside_for_pour(Vegetation& plant, const Vegetation::Point& p, Ridge* ridge) {
    // A script may pass nil for the ridge; the test keeps it from being dereferenced and answers
    // false.
    return ridge && plant.inside_for_pour(p, *ridge);
}

}  // namespace

void register_vegetation_api(lua_State* state) {
    using luabind::class_;
    luabind::module(state)[class_<Vegetation>("Vegetation")
                               .def("height", &Vegetation::height)
                               .def("a3d_anim_dimensions", &Vegetation::a3d_anim_dimensions)
                               .def("life", &Vegetation::life)
                               .def("set_state", &Vegetation::set_state)
                               .def("set_force_brake_by_state", &Vegetation::set_force_brake_by_state)
                               .def("add_product", &Vegetation::add_product)
                               .def("position", &Vegetation::position)
                               .def("ridge", &vegetation_script_ridge)
                               .def("inside_for_pour", &vegetation_script_inside_for_pour)
                               .def("set_custom_progress", &Vegetation::set_custom_progress)
                               .def("custom_progress", &Vegetation::custom_progress)
                               .def("show_custom_progress", &Vegetation::show_custom_progress)
                               .def("hide_custom_progress", &Vegetation::hide_custom_progress)
                               .def("set_upgrade_time", &Vegetation::set_upgrade_time)
                               .def("upgrade_time", &Vegetation::upgrade_time)
                               .def("fake_pour", &Vegetation::fake_pour)];
    // Belongs to the same registration, so that the state also knows the class behind the scripted
    // plant functions.
    register_vegetation_function_class(state);
}

boost::shared_ptr<VegetationFunction> make_vegetation_function_script(const std::string& name, Vegetation* plant) {
    return boost::make_shared<VegetationFunctionScript>(name, plant);
}

const std::vector<std::string>& script_vegetation_function_names() {
    ScriptFunctionNames& cache = script_function_names_cache();
    lua_State* state = quill::sun_vale::script_lua_state();
    const std::uint64_t serial = state ? quill::sun_vale::script_state_serial() : 0;
    if (cache.asked && cache.serial == serial) return cache.names;
    // Marked before the call, so a failure is remembered too: it is logged once and the list stays
    // empty until the serial changes, with no retry on each call.
    cache.asked = true;
    cache.serial = serial;
    cache.names.clear();
    // Without a state the empty list is cached under serial 0. The reference returned is to the
    // cache itself, so its contents can change at a later call under another state.
    if (!state) return cache.names;
    std::string text;
    std::string error;
    if (ask_vegetation_function_list(state, text, error)) {
        split_semicolon_list(cache.names, text.c_str());
    } else {
        quill::sun_vale::log_script_error("Plant function list: " + error + "\n");
    }
    return cache.names;
}

}  // namespace sun_vale

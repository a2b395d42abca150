// The script class "VegetationFunction" and the objects its factories make.
#include <luabind/luabind.hpp>

#include "farm/script/vegetation_function_script_wrapper.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <lua.hpp>

#include "farm/plants/by_name_vegetation_state_renderable.h"
#include "farm/plants/vegetation.h"
#include "farm/script/vegetation_function_script.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_values.h"

namespace sun_vale {

namespace {

// Lets go of the registry's reference while the state that holds it is still open.
struct ScriptVegetationFunctionRelease {
    // A later state may get the address of a closed one, so the address is kept together with a
    // serial and alive() compares both.
    lua_State* state = nullptr;
    std::uint64_t serial = 0;
    int reference = LUA_NOREF;

    bool alive() const {
        return state && quill::sun_vale::script_lua_state() == state &&
               quill::sun_vale::script_state_serial() == serial;
    }
    void operator()(VegetationFunctionScriptWrapper* object) const {
        // Once the state is closed the object's memory is gone with it, so neither the object nor
        // the registry may be touched.
        if (!alive()) return;
        // Scripts may still hold the object; without an owner its vegetation() gives null instead
        // of a plant that may be gone.
        object->set_owner(nullptr);
        // Nothing is deleted here: dropping the reference leaves the object to Lua's garbage
        // collector.
        luaL_unref(state, LUA_REGISTRYINDEX, reference);
    }
};

// The error a failed call left on the stack, logged and taken off it.
void log_vegetation_function_error(const luabind::error& failure) {
    std::string text = failure.what();
    if (lua_State* state = failure.state()) {
        if (lua_gettop(state) > 0 && lua_isstring(state, -1)) text = lua_tostring(state, -1);
        if (lua_gettop(state) > 0) lua_pop(state, 1);
    }
    quill::sun_vale::log_script_error("VegetationFunction: " + text + "\n");
}

}  // namespace

Vegetation* VegetationFunctionScriptWrapper::vegetation() const { return owner_ ? owner_->vegetation() : nullptr; }

void VegetationFunctionScriptWrapper::register_renderable(const std::string& name, bool interruptible) {
    Vegetation* plant = vegetation();
    if (name.empty() || !plant) return;
    // For a plant named "rose" and the name "dry" the look is "rose_dry", kept under the state
    // "dry".
    plant->add_state_renderable(
        name, boost::make_shared<ByNameVegetationStateRenderable>(plant, plant->name() + "_" + name, interruptible));
}

void register_vegetation_function_class(lua_State* state) {
    using luabind::class_;
    using W = VegetationFunctionScriptWrapper;
    // The first pointer of a pair is the virtual method that calls into the script, the second the
    // static default for script classes that lack the method. The names must match those the
    // wrapper calls, or such a class would have no default to fall back on. vegetation and
    // register_renderable have no default, as they run native code for the script.
    luabind::module(state)[class_<W>("VegetationFunction")
                               .def(luabind::constructor<>())
                               .def("init", &W::init, &W::default_init)
                               .def("update", &W::update, &W::default_update)
                               .def("restart", &W::restart, &W::default_restart)
                               .def("on_pour", &W::on_pour, &W::default_on_pour)
                               .def("taked_water", &W::taked_water, &W::default_taked_water)
                               .def("on_change_dead", &W::on_change_dead, &W::default_on_change_dead)
                               .def("save", &W::save, &W::default_save)
                               .def("load", &W::load, &W::default_load)
                               .def("cursor", &W::cursor, &W::default_cursor)
                               .def("on_click", &W::on_click, &W::default_on_click)
                               .def("vegetation", &W::vegetation)
                               .def("register_renderable", &W::register_renderable)];
}

boost::shared_ptr<VegetationFunctionScriptWrapper> make_script_vegetation_function(const std::string& name) {
    lua_State* state = quill::sun_vale::script_lua_state();
    if (!state) {
        quill::sun_vale::log_script_error("VegetationFunction: no script state for create_" + name + "\n");
        return boost::shared_ptr<VegetationFunctionScriptWrapper>();
    }
    try {
        const luabind::object made = luabind::call_function<luabind::object>(state, ("create_" + name).c_str());
        // A nil answer is a valid way to have no object, so it gives an empty pointer without a
        // log line.
        if (!made.is_valid() || luabind::type(made) == LUA_TNIL)
            return boost::shared_ptr<VegetationFunctionScriptWrapper>();
        // `made` holds its own reference up to the end of the block, so the object cannot be
        // collected before the registry takes it. A result of another class ends in the
        // cast_failed branch.
        VegetationFunctionScriptWrapper* object = luabind::object_cast<VegetationFunctionScriptWrapper*>(made);
        if (!object) return boost::shared_ptr<VegetationFunctionScriptWrapper>();
        made.push(state);
        ScriptVegetationFunctionRelease release;
        release.state = state;
        release.serial = quill::sun_vale::script_state_serial();
        // luaL_ref takes the pushed value off the stack and returns the key it is stored under, so
        // the stack is left as it was.
        release.reference = luaL_ref(state, LUA_REGISTRYINDEX);
        return boost::shared_ptr<VegetationFunctionScriptWrapper>(object, release);
    } catch (const luabind::error& failure) {
        log_vegetation_function_error(failure);
    } catch (const luabind::cast_failed& failure) {
        quill::sun_vale::log_script_error("VegetationFunction: create_" + name + ": " + failure.what() + "\n");
    }
    return boost::shared_ptr<VegetationFunctionScriptWrapper>();
}

bool script_vegetation_function_alive(const boost::shared_ptr<VegetationFunctionScriptWrapper>& object) {
    if (!object) return false;
    // Only pointers made by make_script_vegetation_function carry this deleter; one from elsewhere
    // answers false.
    const auto* release = boost::get_deleter<ScriptVegetationFunctionRelease>(object);
    return release && release->alive();
}

}  // namespace sun_vale

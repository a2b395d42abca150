// The native side of the script class "VegetationFunction": each callback calls the script
// method of its name, and the defaults answer when a script class does not define one. Sources
// that include this header include <luabind/luabind.hpp> themselves, so they compile apart from
// the unity batches as every luabind user does.
#pragma once

#include <luabind/object.hpp>
#include <luabind/wrapper_base.hpp>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "kestrel/script/script_values.h"
#include "quill/math/point2.h"

struct lua_State;

namespace sun_vale {

class Vegetation;
class VegetationFunctionScript;

class VegetationFunctionScriptWrapper : public luabind::wrap_base {
public:
    using Point = quill::math::Point2<int>;
    using Stream = quill::kestrel_game::LuaIOStreamWrapper;

    VegetationFunctionScriptWrapper() = default;
    virtual ~VegetationFunctionScriptWrapper() = default;

    virtual void init() { call_script("init"); }
    virtual void update(float dt) { call_script("update", dt); }
    virtual void restart() { call_script("restart"); }
    virtual void on_pour(bool by_helper) { call_script("on_pour", by_helper); }
    virtual std::int32_t taked_water(std::int32_t amount) { return call<std::int32_t>("taked_water", amount); }
    virtual void on_change_dead() { call_script("on_change_dead"); }
    virtual void save(Stream* stream) { call_script("save", stream); }
    virtual void load(Stream* stream) { call_script("load", stream); }
    virtual std::string cursor(const Point& p) { return call<std::string>("cursor", p); }
    virtual bool on_click(const Point& p) { return call<bool>("on_click", p); }

    // What answers when the script class defines no method of the name.
    static void default_init(VegetationFunctionScriptWrapper*) {}
    static void default_update(VegetationFunctionScriptWrapper*, float) {}
    static void default_restart(VegetationFunctionScriptWrapper*) {}
    static void default_on_pour(VegetationFunctionScriptWrapper*, bool) {}
    static std::int32_t default_taked_water(VegetationFunctionScriptWrapper*, std::int32_t) { return 0; }
    static void default_on_change_dead(VegetationFunctionScriptWrapper*) {}
    static void default_save(VegetationFunctionScriptWrapper*, Stream*) {}
    static void default_load(VegetationFunctionScriptWrapper*, Stream*) {}
    static std::string default_cursor(VegetationFunctionScriptWrapper*, const Point&) { return std::string(); }
    static bool default_on_click(VegetationFunctionScriptWrapper*, const Point&) { return false; }

    // The plant of the owning function; null for an object no plant function owns.
    Vegetation* vegetation() const;
    // A by-name look "<plant type>_<name>" registered on the plant under the state `name`;
    // nothing for an empty name or without a plant.
    void register_renderable(const std::string& name, bool interruptible);

    VegetationFunctionScript* owner() const { return owner_; }
    void set_owner(VegetationFunctionScript* owner) { owner_ = owner; }

private:
    // A call whose result is dropped. The binding library makes a call of no result type in a
    // destructor, where an error could not be thrown; taking the result as an object makes it
    // at once, so script errors reach the caller.
    template <class... Args>
    void call_script(const char* name, const Args&... args) {
        const luabind::object dropped = call<luabind::object>(name, args...);
        static_cast<void>(dropped);
    }

    VegetationFunctionScript* owner_ = nullptr;
};

// The class "VegetationFunction" in a newly opened state.
void register_vegetation_function_class(lua_State* state);

// The object `create_<name>` returns, kept alive by a reference in the state's registry until
// the last pointer goes (or the state closes, after which it is never touched). Empty when the
// factory answers nil; errors (a missing factory, a script error, a result of another class)
// are logged on "lua_error" and give an empty pointer too.
boost::shared_ptr<VegetationFunctionScriptWrapper> make_script_vegetation_function(const std::string& name);
// The object is still usable: its state is the one open now.
bool script_vegetation_function_alive(const boost::shared_ptr<VegetationFunctionScriptWrapper>& object);

}  // namespace sun_vale

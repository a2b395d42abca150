// The script plant function: making its script object, forwarding to it and its record.
#include <luabind/luabind.hpp>

#include "farm/script/vegetation_function_script.h"

#include <sstream>

#include "farm/script/vegetation_function_script_wrapper.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_values.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Runs a plant's calls in a Lua object and carries that object's data through the plant's record.
// make_script_object makes the object by name, for the named constructor and for load. Each
// forwarded call first asks has_script_object and then goes through guarded_script_call, which
// turns a script failure into a log line and a default answer. Once the script state closes, the
// object counts as gone and the calls answer defaults, while update and on_change_dead still run
// the base part.
QUILL_REGISTER_FACTORY(sun_vale::VegetationFunctionScript)

namespace sun_vale {

namespace {

// The record version that keeps the script's data in a length-prefixed block.
constexpr std::int32_t kScriptFunctionRecordVersion = 1;

// Runs a call into the script; an error is logged on "lua_error" and gives the fallback.
template <class Result, class Call>
Result guarded_script_call(const std::string& name, Result fallback, Call call) {
    try {
        return call();
    } catch (const luabind::error& failure) {
        // The script's own message lies on top of the Lua stack. It is copied into text before the
        // pop, since Lua may free the string afterwards, and it is popped so that failed calls do
        // not pile up values there. Without a string on top, what() is logged.
        std::string text = failure.what();
        if (lua_State* state = failure.state()) {
            if (lua_gettop(state) > 0 && lua_isstring(state, -1)) text = lua_tostring(state, -1);
            if (lua_gettop(state) > 0) lua_pop(state, 1);
        }
        quill::sun_vale::log_script_error("Plant function " + name + ": " + text + "\n");
    } catch (const luabind::cast_failed& failure) {
        quill::sun_vale::log_script_error("Plant function " + name + ": " + failure.what() + "\n");
    } catch (const std::runtime_error& failure) {
        quill::sun_vale::log_script_error("Plant function " + name + ": " + failure.what() + "\n");
    }
    return fallback;
}

}  // namespace

// Leaves no name and no script object, so the forwarded calls answer their defaults until load
// fills both.
VegetationFunctionScript::VegetationFunctionScript() = default;

VegetationFunctionScript::VegetationFunctionScript(const std::string& name, Vegetation* vegetation)
    : VegetationFunction(vegetation), name_(name) {
    make_script_object();
}

VegetationFunctionScript::~VegetationFunctionScript() = default;

bool VegetationFunctionScript::has_script_object() const { return script_vegetation_function_alive(script_object_); }

void VegetationFunctionScript::make_script_object() {
    script_object_ = make_script_vegetation_function(name_);
    if (!script_object_) return;
    // The owner goes in before init runs, because the script's init may ask for vegetation() or
    // register a renderable, and both find the plant through the owner.
    script_object_->set_owner(this);
    VegetationFunctionScriptWrapper& object = *script_object_;
    // An init that fails is logged, but the object stays in use; the zero only gives the helper a
    // result type.
    guarded_script_call(name_, 0, [&object] {
        object.init();
        return 0;
    });
}

void VegetationFunctionScript::update(float dt) {
    VegetationFunction::update(dt);
    if (!has_script_object()) return;
    VegetationFunctionScriptWrapper& object = *script_object_;
    guarded_script_call(name_, 0, [&object, dt] {
        object.update(dt);
        return 0;
    });
}

void VegetationFunctionScript::restart() {
    if (!has_script_object()) return;
    VegetationFunctionScriptWrapper& object = *script_object_;
    guarded_script_call(name_, 0, [&object] {
        object.restart();
        return 0;
    });
}

void VegetationFunctionScript::on_pour(bool by_helper) {
    if (!has_script_object()) return;
    VegetationFunctionScriptWrapper& object = *script_object_;
    guarded_script_call(name_, 0, [&object, by_helper] {
        object.on_pour(by_helper);
        return 0;
    });
}

std::int32_t VegetationFunctionScript::taked_water(std::int32_t amount) {
    // Zero is the answer in three cases: no usable object, a script class without the method, and
    // a call that failed.
    if (!has_script_object()) return 0;
    VegetationFunctionScriptWrapper& object = *script_object_;
    return guarded_script_call<std::int32_t>(name_, 0, [&object, amount] { return object.taked_water(amount); });
}

bool VegetationFunctionScript::on_click(const Point& p) {
    if (!has_script_object()) return false;
    VegetationFunctionScriptWrapper& object = *script_object_;
    return guarded_script_call<bool>(name_, false, [&object, &p] { return object.on_click(p); });
}

std::string VegetationFunctionScript::cursor(const Point& p) {
    if (!has_script_object()) return std::string();
    VegetationFunctionScriptWrapper& object = *script_object_;
    return guarded_script_call<std::string>(name_, std::string(), [&object, &p] { return object.cursor(p); });
}

void VegetationFunctionScript::on_change_dead() {
    VegetationFunction::on_change_dead();
    if (!has_script_object()) return;
    VegetationFunctionScriptWrapper& object = *script_object_;
    guarded_script_call(name_, 0, [&object] {
        object.on_change_dead();
        return 0;
    });
}

quill::io::OStream& VegetationFunctionScript::save(quill::io::OStream& out) const {
    out.write_int(kScriptFunctionRecordVersion);
    VegetationFunction::save(out);
    out.write_std_string(name_);
    const bool has_object = has_script_object();
    out.write_bool(has_object);
    if (!has_object) return out;
    // The script writes into a buffer of its own, since the length must be known before the bytes
    // go out. If its save fails midway, the bytes written so far still form a complete block.
    std::stringbuf block;
    {
        quill::io::OStream script_out(&block);
        quill::kestrel_game::LuaIOStreamWrapper stream(script_out, quill::sun_vale::script_lua_state());
        VegetationFunctionScriptWrapper& object = *script_object_;
        guarded_script_call(name_, 0, [&object, &stream] {
            object.save(&stream);
            return 0;
        });
    }
    out.write_std_string(block.str());
    return out;
}

quill::io::IStream& VegetationFunctionScript::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    if (version < 0 || version > kScriptFunctionRecordVersion) {
        in.fail_logged("A script plant function's record is of an unknown version.");
        return in;
    }
    VegetationFunction::load(in);
    bool has_object = false;
    if (!in.read_string(name_) || !in.read_bool(has_object)) return in;
    // The old object goes first, even when the record holds none, so its owner is cleared before
    // another is made.
    script_object_.reset();
    if (!has_object) return in;
    if (version == 0) {
        // In the old layout the script reads straight from the record's stream, so the object has
        // to exist before any of its data is read.
        make_script_object();
        if (!has_script_object()) {
            // The data carries no length: without the object that wrote it, it cannot be passed.
            in.fail_logged("A script plant function's data cannot be read without its script object.");
            return in;
        }
        quill::kestrel_game::LuaIOStreamWrapper stream(in, quill::sun_vale::script_lua_state());
        VegetationFunctionScriptWrapper& object = *script_object_;
        guarded_script_call(name_, 0, [&object, &stream] {
            object.load(&stream);
            return 0;
        });
        return in;
    }
    std::string bytes;
    // The whole block is taken before the object is made, so the outer stream already stands at
    // the next record whatever the script does. With a block of 12 bytes and a load that reads 8,
    // the other 4 stay behind in the buffer.
    if (!in.read_string(bytes)) return in;
    make_script_object();
    if (!has_script_object()) return in;
    std::stringbuf block(bytes);
    quill::io::IStream script_in(&block);
    quill::kestrel_game::LuaIOStreamWrapper stream(script_in, quill::sun_vale::script_lua_state());
    VegetationFunctionScriptWrapper& object = *script_object_;
    guarded_script_call(name_, 0, [&object, &stream] {
        object.load(&stream);
        return 0;
    });
    return in;
}

}  // namespace sun_vale

// The scripts' classes of a scene and of its script runs.
#include "adventure/script/scene_script_view.h"

#include <luabind/luabind.hpp>

#include <memory>
#include <string>

#include "adventure/core/lua_scene_wrapper.h"
#include "adventure/script/script_run.h"
#include "kestrel/script/script_host.h"
#include "quill/math/point2.h"

namespace quill::wander_trail {

namespace {

// Gives Lua small value handles on a scene and on the script runs it starts, each holding only a
// weak pointer, so a handle kept in a Lua variable never prolongs the scene or the run. Each call
// locks that pointer first and gives a neutral answer when the lock fails.
class ScriptRunView {
public:
    ScriptRunView() = default;
    explicit ScriptRunView(const std::shared_ptr<ScriptRun>& run) : run_(run) {}

    void stop() {
        if (const auto run = run_.lock()) run->stop();
    }
    bool is_running() const {
        const auto run = run_.lock();
        return run && run->running();
    }

private:
    std::weak_ptr<ScriptRun> run_;
};

class SceneScriptView {
public:
    explicit SceneScriptView(LuaSceneWrapper& scene) : scene_(scene.script_link()) {}

    math::Point2<float> cursor_position() const {
        const auto scene = scene_.lock();
        return scene ? (*scene)->cursor_position() : math::Point2<float>(0, 0);
    }
    ScriptRunView run_script(const std::string& function_name) {
        const auto scene = scene_.lock();
        if (!scene) return ScriptRunView();
        // The run's function is not called here but at the first ScriptRun::step, so a wrong name
        // is logged then and this call still returns a view. That view owns nothing: after the
        // return the run lives only if the scene has kept it.
        auto run = std::make_shared<ScriptRun>(function_name);
        (*scene)->add_run(run);
        return ScriptRunView(run);
    }

private:
    // Points to a shared cell holding the scene's address, hence the double access (*scene)->;
    // locking it does not extend the scene's life.
    std::weak_ptr<LuaSceneWrapper* const> scene_;
};

}  // namespace

void register_scene_script_classes(lua_State* state) {
    using luabind::class_;
    luabind::module(state)[class_<SceneScriptView>("LuaSceneWrapper")
                               .def("cursor_position", &SceneScriptView::cursor_position)
                               .def("run_script", &SceneScriptView::run_script),
                           class_<ScriptRunView>("ScriptRun")
                               .def("stop", &ScriptRunView::stop)
                               .def("is_running", &ScriptRunView::is_running)];
}

void push_scene_script_view(lua_State* state, LuaSceneWrapper& scene) {
    luabind::object(state, SceneScriptView(scene)).push(state);
}

}  // namespace quill::wander_trail

// The scene's script runs, its cursor for scripts and its record.
#include "adventure/core/lua_scene_wrapper.h"

#include <cstdint>
#include <vector>

#include "adventure/core/wander_trail_scene.h"
#include "game_base/logic/base_input_handler.h"
#include "quill/io/stream.h"

namespace quill::wander_trail {

// Steps the scene's script runs once per update, tells scripts where the cursor is, and writes and
// reads a record that holds a version number alone. Runs enter through add_run and leave when they
// stop running or when detach stops them all. link_ points at this wrapper, so weak pointers from
// script_link expire with it.
LuaSceneWrapper::LuaSceneWrapper(WanderTrailScene* scene)
    : scene_(scene), link_(std::make_shared<LuaSceneWrapper* const>(this)) {}

LuaSceneWrapper::~LuaSceneWrapper() { detach(); }

void LuaSceneWrapper::update(float /*seconds*/) {
    if (runs_.empty()) return;
    // A step may start runs or stop them all (a detach): it walks a copy.
    const std::vector<RunPtr> pass(runs_.begin(), runs_.end());
    // The copied pointers keep each run alive through the loop, and running() is asked just before
    // the step, so a run stopped by an earlier one is skipped.
    for (const RunPtr& run : pass)
        if (run->running()) run->step(*this);
    runs_.remove_if([](const RunPtr& run) { return !run->running(); });
}

void LuaSceneWrapper::detach() {
    for (const RunPtr& run : runs_) run->stop();
    runs_.clear();
}

void LuaSceneWrapper::add_run(const RunPtr& run) {
    if (run) runs_.push_back(run);
}

math::Point2<float> LuaSceneWrapper::cursor_position() const {
    const auto* handler =
        scene_ ? dynamic_cast<const kestrel_game::logic::BaseInputHandler*>(scene_->input_handler().get()) : nullptr;
    // No scene, no handler and a handler of another class all end here.
    if (!handler) return math::Point2<float>(0, 0);
    return math::Point2<float>(static_cast<float>(handler->position().x), static_cast<float>(handler->position().y));
}

io::OStream& LuaSceneWrapper::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& LuaSceneWrapper::load(io::IStream& in) {
    std::int32_t version = 0;
    // Reading moves the stream past the bytes save wrote; the value itself decides nothing.
    in.read_int(version);
    return in;
}

}  // namespace quill::wander_trail

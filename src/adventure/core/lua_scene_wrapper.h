// The scene as Lua scripts see it: the script runs it has started for the scene, the cursor as the
// scene's input handler last saw it, and the way back from a script's view to the scene.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class LuaSceneWrapper;
class WanderTrailScene;

// One run of a script for the scene, stepped once a scene frame; the script bindings make them.
class SceneScriptRun {
public:
    virtual ~SceneScriptRun() = default;
    virtual void step(LuaSceneWrapper& scene) = 0;
    // Ends the run where it stands: it is never stepped again.
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

class LuaSceneWrapper {
public:
    using RunPtr = std::shared_ptr<SceneScriptRun>;

    explicit LuaSceneWrapper(WanderTrailScene* scene);
    // Stops every run; script views kept by scripts see no scene from then on.
    ~LuaSceneWrapper();
    LuaSceneWrapper(const LuaSceneWrapper&) = delete;
    LuaSceneWrapper& operator=(const LuaSceneWrapper&) = delete;

    void attach() {}
    // Each run takes one step, in the order started; ended runs leave the list. A run started
    // meanwhile takes its first step at the next update.
    void update(float seconds);
    // Stops every run and clears the list.
    void detach();

    // Appends the run (a script view's "run_script"); it takes its first step at the scene's
    // next update.
    void add_run(const RunPtr& run);
    const std::list<RunPtr>& runs() const { return runs_; }

    // The cursor position the scene's input handler last saw; (0, 0) without a handler.
    math::Point2<float> cursor_position() const;
    WanderTrailScene* scene() const { return scene_; }
    // What a script view holds: it finds the wrapper through it while the wrapper lives.
    std::weak_ptr<LuaSceneWrapper* const> script_link() const { return link_; }

    // A 4-byte version 0: running scripts are not saved.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    WanderTrailScene* scene_;
    std::list<RunPtr> runs_;
    std::shared_ptr<LuaSceneWrapper* const> link_;
};

}  // namespace quill::wander_trail

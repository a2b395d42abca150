// Prepares one scene the player can reach next: makes it (on the calling thread) and loads its
// resources one by one on a worker thread of low priority; the game takes the scene from it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/os/thread.h"

namespace quill::wander_trail {

class WanderTrailGameScenario;
class WanderTrailScene;

// The worker touches only the scene's resources object (whose loading takes its own lock and
// counts in atomics) and the flags it shares with its preloader; the scene is made, handed over
// and dropped on the main thread. A worker that fails reports the scene as not created, so the
// game builds it the ordinary way.
//
// The worker runs at the lowest priority, which Linux lets no thread raise again: on a busy
// machine one resource can take it many seconds. So only a take waits for it (the player needs
// that scene); a preloader that is emptied or destroyed hands a running worker off with the
// resources it loads, and the main thread joins it once it has ended.
//
// In a scenario (platform::os::workers_ordered) the worker is never cut short nor handed off: the
// first look at it (is_ready, take_scene, reset) waits for its whole load, within the ordered
// waits' limit, so a scene is prepared at a fixed update whatever the machine's pace.
class ScenePreloader {
public:
    ScenePreloader() = default;
    // Empties the preloader (reset): never waits.
    ~ScenePreloader();
    ScenePreloader(const ScenePreloader&) = delete;
    ScenePreloader& operator=(const ScenePreloader&) = delete;

    // Makes the scenario's scene of that index, then loads its resources.
    void start_create(const boost::shared_ptr<WanderTrailGameScenario>& scenario, std::int32_t index);
    // Loads the resources of a scene that exists.
    void start_load(const boost::shared_ptr<WanderTrailScene>& scene);
    // Created, with a resources object that has loaded everything.
    bool is_ready();
    // Stops the worker after its current resource and waits for it; the scene when it was
    // created (also when loading was cut short), then the preloader is empty.
    boost::shared_ptr<WanderTrailScene> take_scene();
    // Empties the preloader without waiting: a worker still running is told to stop after its
    // current resource and handed off.
    void reset();

    bool is_running() const { return thread_.running(); }

    // The handed-off workers, main thread only. Joins those that have ended and lets go of what
    // they loaded; never waits. Each start, reset and game update calls it.
    static void collect_handed_off_workers();
    // Waits for every handed-off worker: at the program's end, before the sound and drawing
    // layers go.
    static void finish_handed_off_workers();
    static std::size_t handed_off_worker_count();

private:
    struct Work;

    void start_worker();
    // In a scenario: waits for the worker's whole load and joins it.
    void finish_ordered_worker();

    boost::shared_ptr<WanderTrailGameScenario> scenario_;
    std::int32_t index_ = -1;
    platform::os::Thread thread_;
    std::shared_ptr<Work> work_;
    boost::shared_ptr<WanderTrailScene> scene_;
    bool created_ = false;
};

}  // namespace quill::wander_trail

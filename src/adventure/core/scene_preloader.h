// Prepares one scene the player can reach next: makes it (on the calling thread) and loads its
// resources one by one on a worker thread of low priority; the game takes the scene from it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/os/thread.h"

namespace quill::wander_trail {

class WanderTrailGameScenario;
class WanderTrailScene;

// The worker touches only the scene's resources object (whose loading takes its own lock and
// counts in atomics); the scene is made, handed over and dropped on the main thread. A worker
// that fails reports the scene as not created, so the game builds it the ordinary way.
class ScenePreloader {
public:
    ScenePreloader() = default;
    // Waits for the worker.
    ~ScenePreloader();
    ScenePreloader(const ScenePreloader&) = delete;
    ScenePreloader& operator=(const ScenePreloader&) = delete;

    // Makes the scenario's scene of that index, then loads its resources.
    void start_create(const boost::shared_ptr<WanderTrailGameScenario>& scenario, std::int32_t index);
    // Loads the resources of a scene that exists.
    void start_load(const boost::shared_ptr<WanderTrailScene>& scene);
    // Created, with a resources object that has loaded everything.
    bool is_ready() const;
    // Stops the worker after its current resource; the scene when it was created (also when
    // loading was cut short), then the preloader is empty.
    boost::shared_ptr<WanderTrailScene> take_scene();
    void reset();

    bool is_running() const { return thread_.running(); }

private:
    void start_worker();
    void stop();
    void work();

    boost::shared_ptr<WanderTrailGameScenario> scenario_;
    std::int32_t index_ = -1;
    platform::os::Thread thread_;
    boost::shared_ptr<WanderTrailScene> scene_;
    std::atomic<bool> created_{false};
    std::atomic<bool> stop_requested_{false};
};

}  // namespace quill::wander_trail

// Preparing a scene the player can reach next.
#include "adventure/core/scene_preloader.h"

#include <atomic>
#include <exception>
#include <list>
#include <string>

#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "platform/os/thread_priority.h"
#include "platform/os/worker_pace.h"
#include "quill/log/log_channel.h"

namespace quill::wander_trail {

// What a worker shares with its preloader. The worker holds it only while it runs, so whoever
// joins the worker lets go of the resources last, on the main thread.
struct ScenePreloader::Work {
    // Set before the thread starts and not reassigned afterwards, so the worker reads the pointer
    // without a lock.
    boost::shared_ptr<SceneResourcesObject> resources;
    // Read by the worker between two resources, so a request to stop never interrupts a load_step
    // under way.
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
};

namespace {

// The work is held as a void pointer because Work is private to ScenePreloader and cannot be named
// here; the shared pointer still destroys it with its real type.
struct HandedOffWorker {
    platform::os::Thread thread;
    std::shared_ptr<void> work;
};

// The list has no lock, which is why only the main thread may touch it.
std::list<HandedOffWorker>& handed_off_workers() {
    static std::list<HandedOffWorker> workers;
    return workers;
}

}  // namespace

ScenePreloader::~ScenePreloader() { reset(); }

void ScenePreloader::start_create(const boost::shared_ptr<WanderTrailGameScenario>& scenario, std::int32_t index) {
    // The former scene and worker must go first, as the members below hold just one preparation at
    // a time.
    reset();
    scenario_ = scenario;
    index_ = index;
    // The scene is made here, on the main thread: making it registers its level document and
    // builds its objects, which other threads may not touch.
    try {
        scene_ = scenario_ ? scenario_->create_scene(index_) : nullptr;
    } catch (const std::exception& failure) {
        log_error().open() << "scene preparation: scene " << index_ << " not made: " << failure.what();
        scene_.reset();
    }
    // With created_ still false, is_ready stays false and take_scene returns null.
    if (!scene_) return;
    created_ = true;
    start_worker();
}

void ScenePreloader::start_load(const boost::shared_ptr<WanderTrailScene>& scene) {
    reset();
    scene_ = scene;
    if (!scene_) return;
    created_ = true;
    start_worker();
}

void ScenePreloader::start_worker() {
    auto work = std::make_shared<Work>();
    work->resources = scene_->resources();
    // A scene without a resources object gets no worker. It never becomes ready, yet take_scene
    // still returns it, because created_ is already set.
    if (!work->resources) return;
    work_ = work;
    // The lambda captures the shared work and not the preloader, so it can go on running after the
    // preloader is reset or destroyed.
    thread_.start([work] {
        platform::os::lower_current_thread_priority();
        try {
            while (!work->stop.load()) {
                platform::os::pause_worker_pass();
                if (!work->resources->load_step()) break;
            }
        } catch (const std::exception& failure) {
            // A scene whose resources cannot load is handed over as not made: the game builds
            // it the ordinary way.
            log_error().open() << "scene preparation: loading failed: " << failure.what();
            work->failed.store(true);
        } catch (...) {
            log_error().open() << "scene preparation: loading failed";
            work->failed.store(true);
        }
    });
}

void ScenePreloader::finish_ordered_worker() {
    if (!platform::os::workers_ordered() || !thread_.running()) return;
    const std::string what = "the preparation of scene \"" + (scene_ ? scene_->name() : std::string()) + "\"";
    // When the wait runs out the thread is left unjoined, and the caller goes on: take_scene joins
    // it, reset hands it off.
    if (platform::os::wait_for_worker(what, [this](std::uint32_t milliseconds) { return thread_.wait(milliseconds); }))
        thread_.join();
}

bool ScenePreloader::is_ready() {
    finish_ordered_worker();
    if (!created_ || !scene_ || (work_ && work_->failed.load())) return false;
    const boost::shared_ptr<SceneResourcesObject>& resources = scene_->resources();
    // Readiness is judged by the counts and not by the thread's end, so a scene with no resources
    // at all is ready at once.
    return resources && resources->loaded_count() == resources->resource_count();
}

boost::shared_ptr<WanderTrailScene> ScenePreloader::take_scene() {
    finish_ordered_worker();
    // Without this flag the join would last for the whole remaining load.
    if (work_) work_->stop.store(true);
    thread_.join();
    // The failure flag is final only after the join, so it must be read here and not earlier. The
    // scene is then copied out before reset drops it.
    const bool made = created_ && !(work_ && work_->failed.load());
    boost::shared_ptr<WanderTrailScene> result = made ? scene_ : nullptr;
    reset();
    return result;
}

void ScenePreloader::reset() {
    finish_ordered_worker();
    if (work_) work_->stop.store(true);
    if (thread_.running()) {
        // A wait of zero only asks whether the thread has ended. One still running moves to the
        // list with its own reference to the work, so clearing work_ below does not free resources
        // in use.
        if (thread_.wait(0)) thread_.join();
        else handed_off_workers().push_back(HandedOffWorker{std::move(thread_), work_});
    }
    work_.reset();
    scenario_.reset();
    index_ = -1;
    scene_.reset();
    created_ = false;
    collect_handed_off_workers();
}

void ScenePreloader::collect_handed_off_workers() {
    std::list<HandedOffWorker>& workers = handed_off_workers();
    for (auto it = workers.begin(); it != workers.end();) {
        // Erasing after the join releases the loaded resources here, on the calling thread.
        if (it->thread.wait(0)) {
            it->thread.join();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
}

void ScenePreloader::finish_handed_off_workers() {
    std::list<HandedOffWorker>& workers = handed_off_workers();
    // Each of these workers was told to stop when reset handed it off, so a join lasts at most for
    // the resource being loaded.
    for (HandedOffWorker& worker : workers) worker.thread.join();
    workers.clear();
}

std::size_t ScenePreloader::handed_off_worker_count() { return handed_off_workers().size(); }

}  // namespace quill::wander_trail

// Preparing a scene the player can reach next.
#include "adventure/core/scene_preloader.h"

#include <exception>

#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "platform/os/thread_priority.h"
#include "quill/log/log_channel.h"

namespace quill::wander_trail {

ScenePreloader::~ScenePreloader() { reset(); }

void ScenePreloader::start_create(const boost::shared_ptr<WanderTrailGameScenario>& scenario, std::int32_t index) {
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
    if (!scene_) return;
    created_.store(true);
    start_worker();
}

void ScenePreloader::start_load(const boost::shared_ptr<WanderTrailScene>& scene) {
    reset();
    scene_ = scene;
    if (!scene_) return;
    created_.store(true);
    start_worker();
}

void ScenePreloader::start_worker() {
    boost::shared_ptr<SceneResourcesObject> resources = scene_->resources();
    if (!resources) return;
    stop_requested_.store(false);
    thread_.start([this, resources] {
        platform::os::lower_current_thread_priority();
        try {
            while (!stop_requested_.load() && resources->load_step()) {
            }
        } catch (const std::exception& failure) {
            // A scene whose resources cannot load is handed over as not made: the game builds
            // it the ordinary way.
            log_error().open() << "scene preparation: loading failed: " << failure.what();
            created_.store(false);
        } catch (...) {
            log_error().open() << "scene preparation: loading failed";
            created_.store(false);
        }
    });
}

bool ScenePreloader::is_ready() const {
    if (!created_.load() || !scene_) return false;
    const boost::shared_ptr<SceneResourcesObject>& resources = scene_->resources();
    return resources && resources->loaded_count() == resources->resource_count();
}

void ScenePreloader::stop() {
    if (!thread_.running()) return;
    stop_requested_.store(true);
    thread_.join();
}

boost::shared_ptr<WanderTrailScene> ScenePreloader::take_scene() {
    stop();
    boost::shared_ptr<WanderTrailScene> result = created_.load() ? scene_ : nullptr;
    reset();
    return result;
}

void ScenePreloader::reset() {
    stop();
    scenario_.reset();
    index_ = -1;
    scene_.reset();
    created_.store(false);
    stop_requested_.store(false);
}

}  // namespace quill::wander_trail

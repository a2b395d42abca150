// The scene preloader: a worker that loads a scene's resources one at a time, hands the scene
// over when asked and is handed off, not waited for, when the preparation is dropped.
#include "adventure/core/scene_preloader.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "../scene_fixtures.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "platform/os/worker_pace.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::ResourcesLoader;

// Each picture waits at a gate until the test opens it for one more picture.
class GatedLoader : public scene_test::MemoryResourcesLoader {
public:
    void allow(int count) {
        std::lock_guard<std::mutex> guard(lock_);
        allowed_ += count;
        wake_.notify_all();
    }
    // Waits until the worker stands at the gate of picture `index` (0-based).
    void wait_at(int index) {
        std::unique_lock<std::mutex> guard(lock_);
        wake_.wait(guard, [&] { return waiting_ == index; });
    }
    bool fail = false;

protected:
    void load_image(ResourceData& record) override {
        {
            std::unique_lock<std::mutex> guard(lock_);
            waiting_ = started_;
            wake_.notify_all();
            wake_.wait(guard, [&] { return allowed_ > started_; });
            ++started_;
            waiting_ = -1;
        }
        if (fail) throw std::runtime_error("broken picture");
        scene_test::MemoryResourcesLoader::load_image(record);
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    int allowed_ = 0;
    int started_ = 0;
    int waiting_ = -1;
};

class ScenePreloaderTest : public sunvale_test::ScratchFolderTest {
protected:
    ScenePreloaderTest() {
        for (const char* name : {"a.png", "b.png", "c.png"}) put(std::string("pictures/") + name, "");
        quill::kestrel_game::ResourcesWalker walker(at("pictures"));
        walker.walk("", "", "*");
        loader_->load_list(walker);
        scene_->add_object(resources_);
        resources_->set_loader(loader_);
    }

    boost::shared_ptr<GatedLoader> loader_ = boost::make_shared<GatedLoader>();
    boost::shared_ptr<wt::SceneResourcesObject> resources_ = boost::make_shared<wt::SceneResourcesObject>();
    boost::shared_ptr<wt::WanderTrailScene> scene_ = boost::make_shared<wt::WanderTrailScene>("hall");
};

TEST_F(ScenePreloaderTest, TakingWhileLoadingGivesTheSceneOnceAndStopsTheWorker) {
    wt::ScenePreloader preloader;
    preloader.start_load(scene_);
    loader_->wait_at(0);
    EXPECT_FALSE(preloader.is_ready());
    boost::shared_ptr<wt::WanderTrailScene> taken;
    std::thread taker([&] { taken = preloader.take_scene(); });
    loader_->allow(3);
    taker.join();
    EXPECT_EQ(taken, scene_) << "made before the take, so handed over";
    EXPECT_FALSE(preloader.is_running());
    EXPECT_FALSE(preloader.take_scene()) << "a second take gives nothing";
}

TEST_F(ScenePreloaderTest, ReadyOnceEveryResourceIsLoaded) {
    wt::ScenePreloader preloader;
    loader_->allow(3);
    preloader.start_load(scene_);
    while (!preloader.is_ready()) std::this_thread::yield();
    EXPECT_EQ(resources_->loaded_count(), 3u);
    EXPECT_EQ(preloader.take_scene(), scene_);
}

TEST_F(ScenePreloaderTest, DestroyingARunningPreloaderHandsItsWorkerOffWithoutWaiting) {
    {
        wt::ScenePreloader preloader;
        preloader.start_load(scene_);
        loader_->wait_at(0);
    }  // the worker stands at a closed gate: a wait here would never end
    EXPECT_EQ(wt::ScenePreloader::handed_off_worker_count(), 1u);
    wt::ScenePreloader::collect_handed_off_workers();
    EXPECT_EQ(wt::ScenePreloader::handed_off_worker_count(), 1u) << "collecting never waits";
    // The game drops the scene while the worker still loads into its resources.
    scene_.reset();
    loader_->allow(3);
    wt::ScenePreloader::finish_handed_off_workers();
    EXPECT_EQ(wt::ScenePreloader::handed_off_worker_count(), 0u);
    EXPECT_EQ(resources_->loaded_count(), 1u) << "it stopped after its current resource";
    EXPECT_EQ(resources_.use_count(), 1) << "the resources went with the joined work, on this thread";
}

TEST_F(ScenePreloaderTest, AFailingLoadReportsTheSceneAsNotMade) {
    loader_->fail = true;
    wt::ScenePreloader preloader;
    preloader.start_load(scene_);
    loader_->wait_at(0);
    loader_->allow(3);
    EXPECT_FALSE(preloader.take_scene());
    EXPECT_FALSE(preloader.is_ready());
}

TEST_F(ScenePreloaderTest, AScenarioThatMakesNothingGivesNothing) {
    wt::ScenePreloader preloader;
    preloader.start_create(nullptr, 4);
    EXPECT_FALSE(preloader.is_ready());
    EXPECT_FALSE(preloader.take_scene());
}

// A scenario orders its workers: the first look at a preparation waits for its whole load,
// however slow the worker is, and a take never cuts it short.
class OrderedScenePreloaderTest : public ScenePreloaderTest {
protected:
    OrderedScenePreloaderTest() {
        platform::os::set_workers_ordered(true);
        platform::os::set_worker_pause_ms(5);
    }
    ~OrderedScenePreloaderTest() override {
        platform::os::set_workers_ordered(false);
        platform::os::set_worker_pause_ms(0);
        platform::os::set_worker_wait_limit_ms(120000);
        platform::os::set_worker_wait_failure(nullptr);
    }
};

TEST_F(OrderedScenePreloaderTest, IsReadyWaitsForTheWholeLoad) {
    loader_->allow(3);
    wt::ScenePreloader preloader;
    preloader.start_load(scene_);
    EXPECT_TRUE(preloader.is_ready());
    EXPECT_EQ(resources_->loaded_count(), 3u);
    EXPECT_FALSE(preloader.is_running());
}

TEST_F(OrderedScenePreloaderTest, TakingWaitsForTheWholeLoadInsteadOfStoppingIt) {
    wt::ScenePreloader preloader;
    preloader.start_load(scene_);
    loader_->wait_at(0);
    std::thread opener([&] { loader_->allow(3); });
    EXPECT_EQ(preloader.take_scene(), scene_);
    opener.join();
    EXPECT_EQ(resources_->loaded_count(), 3u);
}

TEST_F(OrderedScenePreloaderTest, AWorkerThatDoesNotEndIsReportedByTheSceneItPrepares) {
    std::string reported;
    platform::os::set_worker_wait_limit_ms(50);
    platform::os::set_worker_wait_failure([&reported](const std::string& message) { reported = message; });
    {
        wt::ScenePreloader preloader;
        preloader.start_load(scene_);
        loader_->wait_at(0);  // the gate stays closed
        EXPECT_FALSE(preloader.is_ready());
        EXPECT_NE(reported.find("for the preparation of scene \"hall\""), std::string::npos) << reported;
        // The reported wait gave up: the worker is handed off as in a player's program.
        platform::os::set_workers_ordered(false);
    }
    loader_->allow(3);
    wt::ScenePreloader::finish_handed_off_workers();
}

}  // namespace

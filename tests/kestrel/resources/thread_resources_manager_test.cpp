// The threaded resource manager: getters, requests, the worker's passes against a fake memory
// probe, the saved block, and a run of the real worker beside busy callers.
#include "kestrel/resources/thread_resources_manager.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../data_folder.h"
#include "../log_capture.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation.h"
#include "quill/io/stream.h"

namespace quill::kestrel::thread_resources_manager {
namespace {

using Manager = ThreadResourcesManager;

// Drives the manager with a scripted memory probe and a loader that counts, so each decision can
// be checked without real files or real memory pressure. Requests wait in a queue until a pass
// takes them, and passes then load or unload records by priority and memory, whereas getters load
// on the spot. Most tests call run_pass themselves to fix the order of events; one lets the real
// worker run.
class FakeProbe : public MemoryProbe {
public:
    std::uint32_t available_mb() override {
        ++reads;
        return available;
    }
    std::uint32_t process_mb() override {
        ++reads;
        return process;
    }
    // Atomic because the worker may read the figures while a test changes them. The starting
    // values leave plenty of room: a priority 1 preload needs 100 + 0, and 1000 is available.
    std::atomic<std::uint32_t> available{1000};
    std::atomic<std::uint32_t> process{0};
    std::atomic<int> reads{0};
};

// Makes an object for every path except those listed as missing, and counts the loads.
class FakeLoader : public Manager::BaseResourcesLoader {
public:
    Manager::AnimationPtr load_animation(const std::string& path) override {
        return note(path) ? Manager::AnimationPtr(new a3d::Animation) : nullptr;
    }
    Manager::ImagePtr load_image(const std::string& path) override {
        return note(path) ? std::make_shared<Brio::Image>() : nullptr;
    }
    Manager::FontPtr load_font(const std::string& path) override {
        return note(path) ? std::make_shared<Brio::Font>() : nullptr;
    }
    Manager::GenericPtr load_kind0(const std::string& path) override {
        return note(path) ? std::make_shared<int>(0) : nullptr;
    }
    Manager::GenericPtr load_kind1(const std::string& path) override {
        return note(path) ? std::make_shared<int>(1) : nullptr;
    }
    // Asking about a path that was never loaded gives 0.
    int loads(const std::string& path) {
        std::lock_guard<std::mutex> hold(lock_);
        return counts_[path];
    }

    // Tests change this list only while no worker is running.
    std::vector<std::string> missing;

private:
    // The attempt is counted before the path is looked up, so a load that makes nothing counts as
    // well. The lock covers loads from the worker and from callers at once.
    bool note(const std::string& path) {
        std::lock_guard<std::mutex> hold(lock_);
        ++counts_[path];
        for (const std::string& m : missing) {
            if (m == path) return false;
        }
        return true;
    }
    std::mutex lock_;
    std::map<std::string, int> counts_;
};

class ThreadResources : public ::testing::Test {
protected:
    // The last argument false means no worker thread: nothing queued moves until the test calls
    // run_pass.
    ThreadResources()
        : loader_(std::make_shared<FakeLoader>()),
          probe_(std::make_shared<FakeProbe>()),
          manager_(loader_, probe_, false) {}

    std::shared_ptr<FakeLoader> loader_;
    std::shared_ptr<FakeProbe> probe_;
    Manager manager_;
};

TEST_F(ThreadResources, GettersLoadAtOnceAndKeepTheirKind) {
    const Manager::ImagePtr picture = manager_.get_image("a.png");
    EXPECT_TRUE(picture);
    EXPECT_TRUE(manager_.is_loaded("a.png"));
    EXPECT_EQ(manager_.names_with_priority(kDefaultPriority), (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(manager_.get_image("a.png"), picture) << "loaded once";
    EXPECT_EQ(loader_->loads("a.png"), 1);

    // A later request changes the priority: 0 keeps it for good.
    manager_.load_resource("a.png", image, 0);
    EXPECT_EQ(manager_.pending_requests().size(), 1u);
    manager_.run_pass();
    EXPECT_TRUE(manager_.pending_requests().empty());
    EXPECT_EQ(manager_.names_with_priority(0), (std::vector<std::string>{"a.png"}));

    EXPECT_TRUE(manager_.get_animation("walk.a3d"));
    // A record keeps the kind it was first made with; a getter of another kind returns null
    // instead of loading the path again.
    EXPECT_FALSE(manager_.get_image("walk.a3d")) << "the record is an animation";
    EXPECT_TRUE(manager_.get_kind0_resource("k0"));
    EXPECT_TRUE(manager_.get_kind1_resource("k1"));
    // An unknown name counts as not loaded, so four names give 3.
    EXPECT_EQ(manager_.count_loaded({"a.png", "walk.a3d", "k0", "none"}), 3);
    EXPECT_TRUE(manager_.all_loaded({"a.png", "k1"}));
    EXPECT_FALSE(manager_.all_loaded({"a.png", "none"}));

    // A load that makes nothing still counts as done, and is not retried by getters.
    loader_->missing = {"gone.png"};
    EXPECT_FALSE(manager_.get_image("gone.png"));
    EXPECT_TRUE(manager_.is_loaded("gone.png"));
    EXPECT_FALSE(manager_.get_image("gone.png"));
    EXPECT_EQ(loader_->loads("gone.png"), 1);
}

// A scenario's requests load at once, so its steps never wait on the worker; priority 4 still
// waits to be asked for.
TEST_F(ThreadResources, SynchronousRequestsLoadAtOnce) {
    // The mode is a setting shared by all managers, so it has to be switched off again before the
    // test ends.
    set_synchronous_requests(true);
    manager_.load_resource("a.png", image, 1);
    manager_.load_resource("later.png", image, 4);
    set_synchronous_requests(false);
    EXPECT_TRUE(manager_.pending_requests().empty());
    EXPECT_TRUE(manager_.is_loaded("a.png"));
    EXPECT_FALSE(manager_.is_loaded("later.png"));
    // Synchronous mode still takes the priority 4 request out of the queue and makes a record of
    // it, only without loading.
    EXPECT_EQ(manager_.names_with_priority(4), (std::vector<std::string>{"later.png"}));
    manager_.load_resource("b.png", image, 1);
    EXPECT_FALSE(manager_.is_loaded("b.png")) << "queued again once the mode is off";
}

// A profile read during a scenario loads its saved block at once too (it used to break the lock
// order and abort).
TEST_F(ThreadResources, ASavedBlockLoadsAtOnceInSynchronousMode) {
    manager_.get_image("a.png", 1);
    manager_.load_resource("c", kind1, 0);
    manager_.run_pass();
    std::stringbuf buffer;
    io::OStream out(&buffer);
    manager_.save(out);

    Manager fresh(loader_, probe_, false);
    std::stringbuf saved(buffer.str());
    io::IStream in(&saved);
    set_synchronous_requests(true);
    // The mode must be on during this call, because it is the reading of the block that issues the
    // requests.
    fresh.load(in);
    set_synchronous_requests(false);
    EXPECT_TRUE(in.good());
    EXPECT_TRUE(fresh.pending_requests().empty());
    EXPECT_EQ(fresh.count_loaded({"a.png", "c"}), 2);
}

TEST_F(ThreadResources, FontsLoadOnlyFromFilesThatExist) {
    kestrel_test::DataFolder folder;
    folder.write("fonts/main.txt", "x");
    EXPECT_TRUE(manager_.get_font("fonts/main.txt"));
    EXPECT_FALSE(manager_.get_font("fonts/none.txt"));
    // The file is looked for before the loader is called, so a missing font costs no load, yet its
    // record counts as done.
    EXPECT_EQ(loader_->loads("fonts/none.txt"), 0);
    EXPECT_TRUE(manager_.is_loaded("fonts/none.txt"));
}

TEST_F(ThreadResources, MemoryDecidesWhatIsPreloadedAndUnloaded) {
    probe_->available = 300;
    probe_->process = 150;
    // Loaded now: priority 3 (dropped at once) and 2 (kept loaded, no outside holder).
    manager_.get_image("three", 3);
    manager_.get_image("two", 2);
    manager_.load_resource("one", image, 1);
    manager_.load_resource("two-later", image, 2);
    manager_.load_resource("four", image, 4);
    // A single pass takes the whole queue, loads "one" and unloads "three". A record is unloaded
    // when its allowance plus the process figure exceeds what is available; the allowance is 0, 80
    // or 160 for priorities 1, 2 and 3.
    manager_.run_pass();
    EXPECT_TRUE(manager_.is_loaded("one")) << "300 >= 100 + 150";
    EXPECT_FALSE(manager_.is_loaded("three")) << "160 + 150 > 300";
    EXPECT_TRUE(manager_.is_loaded("two")) << "80 + 150 <= 300";
    // A pass loads one record at most, so several are run to show that the rest wait on memory and
    // not on their turn.
    for (int i = 0; i < 4; ++i) manager_.run_pass();
    EXPECT_FALSE(manager_.is_loaded("two-later")) << "300 - 80 < 100 + 150";
    EXPECT_FALSE(manager_.is_loaded("four")) << "priority 4 is only loaded on demand";
    // Loaded and unloaded records are both reported, with priority, kind and name; an unknown name
    // is left out.
    EXPECT_EQ(manager_.requests_for({"four", "one", "absent"}),
              (std::vector<Manager::Request>{{4, image, "four"}, {1, image, "one"}}));

    // Little memory: only priority 0 loads; an object someone holds is never unloaded.
    probe_->available = 50;
    probe_->process = 0;
    // By memory alone this record would go, since 160 + 0 > 50; the pointer kept here is what
    // prevents it.
    const Manager::ImagePtr held = manager_.get_image("held", 3);
    manager_.load_resource("zero", image, 0);
    manager_.load_resource("two-more", image, 2);
    for (int i = 0; i < 4; ++i) manager_.run_pass();
    EXPECT_TRUE(manager_.is_loaded("zero"));
    EXPECT_FALSE(manager_.is_loaded("two-more"));
    EXPECT_TRUE(manager_.is_loaded("held"));
    EXPECT_FALSE(manager_.is_loaded("two")) << "80 + 0 > 50";
    EXPECT_TRUE(manager_.is_loaded("one")) << "0 + 0 <= 50";
}

TEST_F(ThreadResources, LeftRecordsGoUnlessHeldAndAreNotPreloadedAgain) {
    probe_->available = 100000;  // memory alone would keep everything
    manager_.load_resource("scene", image, 0);
    manager_.load_resource("scene-anim", animation, 0);
    manager_.load_resource("menu", image, 0);
    manager_.load_resource("font", font, 0);
    // Four records at one load per pass need four passes, so five are enough.
    for (int i = 0; i < 5; ++i) manager_.run_pass();
    Manager::ImagePtr held = manager_.get_image("held", 2);
    Brio::Image* const shown = held.get();

    manager_.leave_all_except({"menu"});
    EXPECT_FALSE(manager_.is_loaded("scene"));
    EXPECT_FALSE(manager_.is_loaded("scene-anim"));
    EXPECT_TRUE(manager_.is_loaded("held")) << "a picture still shown stays";
    // This getter names no priority and leaves the record's own unchanged: "held" is still listed
    // under priority 4 below.
    EXPECT_EQ(manager_.get_image("held").get(), shown);
    EXPECT_TRUE(manager_.is_loaded("menu"));
    EXPECT_TRUE(manager_.is_loaded("font")) << "only pictures and animations are left";
    for (int i = 0; i < 4; ++i) manager_.run_pass();
    EXPECT_FALSE(manager_.is_loaded("scene")) << "left records load on demand only";
    std::vector<std::string> on_demand = manager_.names_with_priority(4);
    // The order in which the names come back is not part of the check.
    std::sort(on_demand.begin(), on_demand.end());
    EXPECT_EQ(on_demand, (std::vector<std::string>{"held", "scene", "scene-anim"}));

    // Let go of, the held picture goes at the next leave; asked for again, a left record loads.
    held.reset();
    manager_.leave_all_except({"menu"});
    EXPECT_FALSE(manager_.is_loaded("held"));
    EXPECT_TRUE(manager_.get_image("scene", 0));
    // One load from the first request and one from the getter after the record was left.
    EXPECT_EQ(loader_->loads("scene"), 2);
}

// The worker passes a thousand times a second: one with nothing that memory could decide reads
// no figures from the system.
TEST_F(ThreadResources, MemoryIsMeasuredOnlyWhenARecordWaitsOnIt) {
    // None of these three can be decided by memory: priority 0 is kept for good, "held" has an
    // outside holder, and priority 4 loads only when asked for.
    manager_.get_image("kept", 0);
    const Manager::ImagePtr held = manager_.get_image("held", 2);
    manager_.load_resource("on-demand", image, 4);
    manager_.run_pass();
    EXPECT_EQ(probe_->reads, 0);

    manager_.load_resource("one", image, 1);
    manager_.run_pass();
    EXPECT_TRUE(manager_.is_loaded("one"));
    EXPECT_GT(probe_->reads, 0) << "a preload waits on memory";
    const int after_load = probe_->reads;
    manager_.run_pass();
    EXPECT_GT(probe_->reads, after_load) << "a loaded record nobody holds may be unloaded";
}

// The worker waits after a pass that found nothing to do, rather than passing every millisecond
// while the game stands still: a pass tells whether it took, loaded or unloaded anything.
TEST_F(ThreadResources, APassTellsWhetherItHadWork) {
    // The result is what lets the worker choose between passing again and waiting, so false must
    // mean that nothing was taken, loaded or unloaded.
    EXPECT_FALSE(manager_.run_pass()) << "an empty manager";
    manager_.load_resource("a", image, 1);
    manager_.load_resource("b", image, 1);
    EXPECT_TRUE(manager_.run_pass()) << "requests taken, one record loaded";
    EXPECT_TRUE(manager_.run_pass()) << "the second record loaded";
    EXPECT_FALSE(manager_.run_pass()) << "all loaded, memory enough";

    manager_.get_image("c", 3);
    // Only "c" is affected: 160 + 0 > 100 unloads priority 3, while "a" and "b" at priority 1 stay
    // because 0 + 0 <= 100.
    probe_->available = 100;
    EXPECT_TRUE(manager_.run_pass()) << "memory short: a record unloaded";
    EXPECT_FALSE(manager_.is_loaded("c"));
    EXPECT_FALSE(manager_.run_pass()) << "a record waiting on memory gives no work";
    probe_->available = 1000;
    EXPECT_TRUE(manager_.run_pass()) << "memory enough again: the record preloaded";
}

TEST_F(ThreadResources, AnimationUnloadsAreLogged) {
    sunvale_test::ScratchFolder temp;
    // The capture uses the scratch folder, so the folder is declared first and outlives it.
    kestrel_test::LogCapture log(temp);
    manager_.get_animation("fly.a3d", 3);
    // With nothing available, 160 + 0 > 0 holds and the next pass unloads the animation, which
    // nobody holds.
    probe_->available = 0;
    manager_.run_pass();
    EXPECT_FALSE(manager_.is_loaded("fly.a3d"));
    EXPECT_NE(log.text().find("unload_resource:fly.a3d"), std::string::npos) << log.text();
}

TEST_F(ThreadResources, ASavedBlockQueuesTheSameRequests) {
    manager_.get_image("a.png", 1);
    manager_.get_animation("b.a3d", 4);
    manager_.load_resource("c", kind1, 0);
    manager_.run_pass();
    const std::vector<std::string> names = {"a.png", "b.a3d", "c"};
    const std::vector<Manager::Request> before = manager_.requests_for(names);
    ASSERT_EQ(before.size(), 3u);

    std::stringbuf buffer;
    io::OStream out(&buffer);
    manager_.save(out);

    Manager fresh(loader_, probe_, false);
    std::stringbuf saved(buffer.str());
    io::IStream in(&saved);
    fresh.load(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(fresh.count_loaded(names), 0) << "nothing loads before the worker runs";
    EXPECT_EQ(fresh.pending_requests().size(), 3u);
    // One pass turns all three requests into records, although it does not load them all; the
    // comparison needs only their priority, kind and name.
    fresh.run_pass();
    EXPECT_EQ(fresh.requests_for(names), before);

    // A block cut short queues what it read and fails the stream.
    Manager cut(loader_, probe_, false);
    // Dropping three bytes damages only the last of the three requests, so two are still read
    // whole.
    std::stringbuf short_block(buffer.str().substr(0, buffer.str().size() - 3));
    io::IStream short_in(&short_block);
    cut.load(short_in);
    EXPECT_FALSE(short_in.good());
    EXPECT_EQ(cut.pending_requests().size(), 2u);
}

// The worker runs for real while this thread uses the manager; run under ThreadSanitizer this
// shows the five locks keep their order and guard every shared field.
TEST(ThreadResourcesWorker, RunsBesideBusyCallers) {
    auto loader = std::make_shared<FakeLoader>();
    auto probe = std::make_shared<FakeProbe>();
    probe->available = 400;
    probe->process = 100;
    {
        // The inner scope destroys the manager, and so stops its worker, while the loader and
        // probe are still alive.
        Manager manager(loader, probe, true);
        manager.set_thread_priority(2);
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "r" + std::to_string(i % 37);
            // 37 names against 5 kinds and priorities make requests for one name disagree: "r0"
            // comes with 0 at i = 0, 2 at i = 37 and 4 at i = 74.
            manager.load_resource(name, i % 5, i % 5);
            if (i % 3 == 0) manager.get_image(name, i % 4);
            if (i % 7 == 0) manager.all_loaded({name, "r1"});
            if (i % 11 == 0) manager.names_with_priority(2);
            // Switching between 50 and 400 keeps both directions busy: with 100 in use, 50 is too
            // little to keep a priority 1 record and 400 is enough to preload one.
            if (i % 13 == 0) probe->available = (i % 2) ? 50 : 400;
            manager.mark_dirty();
        }
        std::stringbuf buffer;
        io::OStream out(&buffer);
        // The save runs while the worker may still be passing.
        manager.save(out);
        EXPECT_TRUE(out.good());
    }
    SUCCEED() << "the worker stopped with its manager";
}

TEST(ThreadResourcesInstance, MadeOnceWithTheRegisteredLoaderOrInstalled) {
    auto loader = std::make_shared<FakeLoader>();
    // The loader must be registered before the first instance() call, which builds the shared
    // manager with it.
    set_loader(loader);
    const std::shared_ptr<Manager> first = instance();
    EXPECT_EQ(instance(), first);
    EXPECT_TRUE(first->get_kind0_resource("x"));
    EXPECT_EQ(loader->loads("x"), 1);
    release_instance();
    // The first manager is still held here, so the new one cannot have been given the same
    // address.
    EXPECT_NE(instance(), first);
    const auto installed = std::make_shared<Manager>(loader, nullptr, false);
    set_instance(installed);
    EXPECT_EQ(instance(), installed);
    // The instance and the loader are shared by the whole program, so both are cleared for the
    // tests that follow.
    release_instance();
    set_loader(nullptr);
}

}  // namespace
}  // namespace quill::kestrel::thread_resources_manager

// Threads, events, locks and interlocked counts.
#include "platform/os/thread.h"

#include "platform/os/atomic.h"
#include "platform/os/event.h"
#include "platform/os/recursive_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace platform::os {
namespace {

TEST(Event, AutomaticResetLetsOneWaitThrough) {
    Event event(EventReset::automatic);
    EXPECT_FALSE(event.wait(0));
    event.set();
    // is_set() only looks: the wait on the next line still finds the signal, and that wait uses it
    // up.
    EXPECT_TRUE(event.is_set());
    EXPECT_TRUE(event.wait(0));
    EXPECT_FALSE(event.wait(0));
    EXPECT_FALSE(event.wait(5));  // a short time-out ends unset

    // The second argument starts the event set, so even an endless wait returns at once, and it
    // leaves the event unset.
    Event initially(EventReset::automatic, true);
    EXPECT_TRUE(initially.wait(kWaitForever));
    EXPECT_FALSE(initially.is_set());
}

TEST(Event, ManualResetStaysSetUntilReset) {
    Event event(EventReset::manual);
    event.set();
    EXPECT_TRUE(event.wait(0));
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.wait(0));
}

TEST(Event, ManualWakesEveryWaiterAutomaticOneAtATime) {
    for (EventReset reset : {EventReset::manual, EventReset::automatic}) {
        Event event(reset);
        std::atomic<int> through{0};
        std::vector<Thread> waiters(3);
        for (Thread& t : waiters)
            ASSERT_TRUE(t.start([&] {
                event.wait();
                ++through;
            }));
        // A manual event stays set, so one set() is enough even for a thread that reaches its wait
        // later.
        if (reset == EventReset::manual) {
            event.set();
        } else {
            for (int i = 0; i < 3; ++i) {
                // An automatic event holds a single signal. Setting it again before a waiter took
                // the first would merge the two, one thread would never wake and the join below
                // would hang.
                event.set();
                while (event.is_set()) std::this_thread::yield();  // one waiter took it
            }
        }
        // The threads use `event` and `through` by reference, so they are joined before the count
        // is read and before both go out of scope.
        for (Thread& t : waiters) t.join();
        EXPECT_EQ(through.load(), 3);
    }
}

TEST(Thread, RunsWaitsAndHasItsOwnId) {
    // The body blocks on `go`, which keeps the thread alive for certain during the checks before
    // go.set().
    Event go(EventReset::manual);
    // A plain integer is enough, because it is read only after join(), which orders the thread's
    // write before the read.
    std::uint32_t seen = 0;
    Thread thread;
    EXPECT_FALSE(thread.running());
    ASSERT_TRUE(thread.start([&] {
        go.wait();
        seen = current_thread_id();
    }));
    EXPECT_TRUE(thread.running());
    EXPECT_FALSE(thread.start([] {}));  // one body per Thread
    EXPECT_NE(thread.id(), 0u);
    EXPECT_NE(thread.id(), current_thread_id());
    EXPECT_FALSE(thread.wait(0));  // still waiting for `go`
    go.set();
    EXPECT_TRUE(thread.wait(kWaitForever));
    const std::uint32_t id = thread.id();
    thread.join();
    EXPECT_EQ(seen, id);
    EXPECT_FALSE(thread.running());
    EXPECT_TRUE(thread.start([] {}));  // reusable after join
}

TEST(Thread, DetachedHelperOutlivesItsThreadObject) {
    // The body holds its own shared_ptr copies, so both events live on for the helper whatever
    // ends first, the block or the test.
    auto release = std::make_shared<Event>(EventReset::manual);
    auto done = std::make_shared<Event>(EventReset::manual);
    {
        Thread helper;
        ASSERT_TRUE(helper.start([release, done] {
            release->wait();
            done->set();
        }));
        EXPECT_FALSE(helper.wait(0));
        helper.detach();
        EXPECT_FALSE(helper.running());
    }
    release->set();
    // Only the helper sets `done`, and only after `release`, so this wait proves that the body
    // went on after its Thread object was gone.
    EXPECT_TRUE(done->wait(kWaitForever));
}

TEST(RecursiveLock, OwnerTakesItAgainOthersWait) {
    RecursiveLock lock;
    // Starts as true so that the false expected below can only come from the failed try_lock.
    bool other_got_it = true;
    {
        ScopedLock outer(lock);
        ScopedLock inner(lock);
        Thread other;
        // The attempt needs a second thread, since the owner would simply get the lock once more.
        // It is joined while both scoped locks are still held.
        ASSERT_TRUE(other.start([&] { other_got_it = lock.try_lock(); }));
        other.join();
    }
    EXPECT_FALSE(other_got_it);
    Thread other;
    ASSERT_TRUE(other.start([&] {
        other_got_it = lock.try_lock();
        // The lock belongs to the thread that took it, so the same thread gives it back.
        if (other_got_it) lock.unlock();
    }));
    other.join();
    EXPECT_TRUE(other_got_it);
}

TEST(Atomic, CountsEveryIncrementAndDecrement) {
    // The counter is a plain integer on purpose: the atomic functions alone keep the updates
    // whole. Four threads each add 10000 and take away 5000, so 4 * 5000 = 20000, and a single
    // lost update would show.
    std::int32_t counter = 0;
    std::vector<Thread> threads(4);
    for (Thread& t : threads)
        ASSERT_TRUE(t.start([&] {
            for (int i = 0; i < 10000; ++i) atomic_increment(counter);
            for (int i = 0; i < 5000; ++i) atomic_decrement(counter);
        }));
    for (Thread& t : threads) t.join();
    EXPECT_EQ(counter, 20000);
    // Both functions answer the value after the change, not the one before it.
    EXPECT_EQ(atomic_increment(counter), 20001);
    EXPECT_EQ(atomic_decrement(counter), 20000);
}

}  // namespace
}  // namespace platform::os

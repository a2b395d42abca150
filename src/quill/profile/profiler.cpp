// Named-section profiler: per-thread trees of timed sections, written to "profile.log".
#include "quill/profile/profiler.h"

#include "platform/os/clock.h"
#include "platform/os/safe_save.h"
#include "platform/os/special_folders.h"
#include "quill/profile/cpu_clock.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <vector>

namespace quill {

// A lock that almost only its owning thread takes: one exchange to take it and a plain store to
// give it back, where a mutex pays two atomic exchanges. The report's rare walk waits by yielding.
class ThreadTreeLock {
public:
    void lock() {
        while (held_.exchange(true, std::memory_order_acquire)) {
            while (held_.load(std::memory_order_relaxed)) platform::os::sleep_ms(0);
        }
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

// One thread's tree. Its lock is taken by the owning thread around each opening and closing,
// and by the report and the reset, which walk every thread's tree from the main thread.
struct ThreadProfile {
    ThreadTreeLock lock;
    ProfileScope* current = nullptr;
    ProfileNode root;
};

// Reaches the scope's private fields for the report's checkpoints.
struct ProfileAccess {
    static void checkpoint(ProfileScope* scope);
    static void restart(ProfileScope* scope) { scope->start = profile_ticks(); }
};

namespace {

constexpr char kMeasureName[] = "one_profile_time_measure";

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<ThreadProfile>> threads;  // in the order threads first profiled
    std::atomic<uint64_t> generation{1};
    std::atomic<bool> measured{false};
    std::atomic<uint64_t> overhead{0};
};

// Never destroyed: threads may still close sections while the process exits.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

struct ThreadSlot {
    ThreadProfile* record = nullptr;
    uint64_t generation = 0;
};
thread_local ThreadSlot t_slot;

ThreadProfile* this_thread_record() {
    Registry& r = registry();
    if (t_slot.record && t_slot.generation == r.generation.load(std::memory_order_acquire)) return t_slot.record;
    std::lock_guard<std::mutex> guard(r.lock);
    if (!t_slot.record || t_slot.generation != r.generation) {
        r.threads.push_back(std::make_unique<ThreadProfile>());
        t_slot.record = r.threads.back().get();
        t_slot.generation = r.generation;
    }
    return t_slot.record;
}

uint64_t whole_ms(uint64_t ticks) {
    const uint64_t f = profile_frequency();
    return ticks / f * 1000 + ticks % f * 1000 / f;
}

double seconds(uint64_t ticks) { return static_cast<double>(whole_ms(ticks)) / 1000.0; }

void correct_lost(ProfileNode& node) {
    node.lost_in_subtree = node.lost;
    uint64_t sum = 0;
    for (auto& entry : node.children) {
        correct_lost(entry.second);
        sum += entry.second.lost_in_subtree;
    }
    node.total = node.total > sum ? node.total - sum : 0;
    node.lost_in_subtree += sum;
}

void set_percent(ProfileNode& node, uint64_t root_total) {
    node.percent = root_total ? static_cast<double>(node.total) * 100.0 / static_cast<double>(root_total) : 0.0;
    for (auto& entry : node.children) set_percent(entry.second, root_total);
}

void write_node(std::ostream& out, const std::string& indent, const char* name, const ProfileNode& node,
                float threshold) {
    const bool above = node.percent >= threshold;
    if (node.always_shown || above) {
        char line[256];
        const double time = seconds(node.total);
        int n;
        if (!node.children.empty()) {
            double children_time = 0;
            for (const auto& entry : node.children) children_time += seconds(entry.second.total);
            const double share = time != 0 ? children_time / time * 100.0 : 0.0;
            n = std::snprintf(line, sizeof line, "%0.2f%%[%0.2f]. time: %0.2f", node.percent, share, time);
        } else {
            n = std::snprintf(line, sizeof line, "%0.2f%%. time: %0.2f", node.percent, time);
        }
        out << indent << name << ": " << std::string(line, static_cast<size_t>(n));
        if (node.count >= 1) {
            n = std::snprintf(line, sizeof line, ". n: %d. average: %0.2f", node.count, time * 1000.0 / node.count);
            out << std::string(line, static_cast<size_t>(n));
        }
        out << '\n';
        out.flush();
    }
    if (!node.path_shown && !above) return;
    for (const auto& entry : node.children) write_node(out, indent + "  ", entry.first, entry.second, threshold);
}

void reset_node(ProfileNode& node) {
    node.total = node.lost = node.lost_in_subtree = 0;
    node.percent = 0;
    node.count = 0;
    if (node.open_scope) {
        node.count = 1;
        ProfileAccess::restart(node.open_scope);
    }
    for (auto& entry : node.children) reset_node(entry.second);
}

// Once per process: the cost of one opening and closing, booked as lost time afterwards.
void measure_overhead(ProfileNode* node, ThreadProfile* thread) {
    Registry& r = registry();
    if (r.measured.exchange(true)) return;
    r.overhead = 0;
    const uint64_t u = profile_ticks();
    for (int i = 0; i < 100; ++i) ProfileScope measure(kMeasureName);
    uint64_t lost;
    {
        std::lock_guard<ThreadTreeLock> guard(thread->lock);
        lost = node->children[kMeasureName].lost;
    }
    r.overhead = (profile_ticks() - u - lost) / 100;
}

}  // namespace

void ProfileAccess::checkpoint(ProfileScope* scope) {
    const uint64_t b = profile_ticks();
    if (scope->started) {
        scope->node->total += profile_ticks() - scope->start;
        for (auto& entry : scope->node->children) {
            if (entry.second.open_scope) checkpoint(entry.second.open_scope);
        }
        scope->start = profile_ticks();
    }
    scope->node->lost += profile_ticks() - b;
}

// Sections open and close on hot paths (every script step, every frame pass), so each does one
// lock and two clock readings: a reading ending one step of the bookkeeping starts the next.
void ProfileScope::open(bool always_shown, bool top_level) {
    thread = this_thread_record();
    const uint64_t b = profile_ticks();
    std::unique_lock<ThreadTreeLock> guard(thread->lock);
    parent = thread->current;
    thread->current = this;
    auto& map = (parent == nullptr || top_level) ? thread->root.children : parent->node->children;
    node = &map[name];
    node->open_scope = this;
    if (!registry().measured.load(std::memory_order_acquire)) {
        guard.unlock();
        measure_overhead(node, thread);
        guard.lock();
    }
    if (always_shown && !node->always_shown) {
        node->always_shown = true;
        for (ProfileScope* outer = parent; outer && !outer->node->path_shown; outer = outer->parent) {
            outer->node->path_shown = true;
        }
    }
    node->count += 1;
    started = true;
    const uint64_t e = profile_ticks();
    node->lost += (e - b) + registry().overhead.load(std::memory_order_relaxed);
    start = e;
}

void ProfileScope::close() {
    if (!node) return;
    const uint64_t a = profile_ticks();
    std::lock_guard<ThreadTreeLock> guard(thread->lock);
    if (started) {
        node->total += a - start;
        node->open_scope = nullptr;
        thread->current = parent;
        started = false;
    }
    node->lost += profile_ticks() - a;
}

void set_profiler_on(bool on) { profile_detail::sections_on.store(on, std::memory_order_relaxed); }

bool profiler_on() { return profile_detail::sections_on.load(std::memory_order_relaxed); }

void write_profile_report(float threshold, std::ostream& out) {
    Registry& r = registry();
    std::lock_guard<std::mutex> list_guard(r.lock);
    for (const auto& thread : r.threads) {
        std::lock_guard<ThreadTreeLock> guard(thread->lock);
        ProfileNode& root = thread->root;
        root.total = 0;
        for (auto& entry : root.children) {
            if (entry.second.open_scope) ProfileAccess::checkpoint(entry.second.open_scope);
        }
        for (const auto& entry : root.children) root.total += entry.second.total;
        correct_lost(root);
        set_percent(root, root.total);
        out << "Time lost on profile: " << static_cast<double>(whole_ms(root.lost_in_subtree)) / 1000.0 << '\n';
        write_node(out, std::string(), "all", root, threshold);
    }
}

void write_profile_report(float threshold) {
    std::ostringstream out;
    write_profile_report(threshold, out);
    const std::string text = out.str();
    // A report, so it goes with the log, never into the content the program runs in.
    const std::string path = platform::os::program_file_in(platform::os::SpecialFolder::state, "profile.log");
    platform::os::save_file(path, text.data(), text.size());
}

void reset_profile() {
    Registry& r = registry();
    std::lock_guard<std::mutex> list_guard(r.lock);
    for (const auto& thread : r.threads) {
        std::lock_guard<ThreadTreeLock> guard(thread->lock);
        reset_node(thread->root);
    }
}

void forget_profile() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.threads.clear();
    ++r.generation;
    r.measured = false;
    r.overhead = 0;
}

}  // namespace quill

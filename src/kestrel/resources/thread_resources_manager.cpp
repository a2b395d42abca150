// The threaded resource manager: getters, requests, the worker's passes and the saved block.
#include "kestrel/resources/thread_resources_manager.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <set>

#include "framework/services/pak_interface.h"
#include "kestrel/config/data_path.h"
#include "platform/os/clock.h"
#include "platform/os/file_system.h"
#include "platform/os/memory.h"
#include "platform/os/thread_priority.h"
#include "platform/os/worker_pace.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel::thread_resources_manager {

namespace {

// The five locks, always taken in this order: each only after the ones before it that the
// operation needs. A thread keeps a count per lock so that a step out of order is caught.
enum LockLevel { kListLock = 0, kLoadingLock, kCounterLock, kPriorityLock, kRequestLock, kLockCount };

// A record of this priority loads only when asked for, never ahead.
constexpr std::int32_t kOnDemandPriority = 4;

// Keeps a list of named records whose objects are loaded on a caller's thread by the getters or
// ahead of use by a background worker. Requests wait in a queue of their own until a pass merges
// them into the list, sorts it by priority and last use, loads at most one record and unloads
// others while memory is short. Records hold their objects by shared pointer, and the use count
// tells whether anyone else still needs them. The locks are nested in one fixed order, and the
// list lock guards both the list and lookups in it.
std::recursive_mutex& lock_of(LockLevel level) {
    static std::recursive_mutex locks[kLockCount];
    return locks[level];
}

// Each thread has its own counts, so they need no lock themselves.
thread_local int held[kLockCount] = {};

// Scoped ownership of one lock. Taking a level while a later one is held trips the assertion in
// debug builds; taking the same level again is allowed, because the mutexes are recursive and the
// count goes up by one each time.
class Hold {
public:
    explicit Hold(LockLevel level) : level_(level) {
        for (int later = level + 1; later < kLockCount; ++later) assert(held[later] == 0 && "lock order");
        lock_of(level_).lock();
        ++held[level_];
    }
    ~Hold() {
        --held[level_];
        lock_of(level_).unlock();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    LockLevel level_;
};

class SystemProbe : public MemoryProbe {
public:
    std::uint32_t available_mb() override {
        // Shifting by 20 turns bytes into whole megabytes, dropping the fraction: 3,221,225,472
        // bytes give 3072.
        return static_cast<std::uint32_t>(platform::os::free_physical_memory() >> 20);
    }
    std::uint32_t process_mb() override {
        return static_cast<std::uint32_t>(platform::os::process_private_bytes() >> 20);
    }
};

// When the archive layer is there, its answer is final; the file system is asked only without it.
bool file_present(const std::string& path) {
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

// The use count of the record's own object; 0 when it has none.
long object_holders(const ThreadResourcesManager::Resource& r) {
    switch (r.kind) {
    // A count of 1 means that only the record holds the object, so unloading really frees it;
    // anything above 1 means that somebody outside is using it.
    case animation: return r.animation.use_count();
    case image: return r.image.use_count();
    case font: return r.font.use_count();
    case kind0: return r.generic0.use_count();
    case kind1: return r.generic1.use_count();
    default: return 0;
    }
}

// The process-wide instance and the loader for the next one to be created, both guarded by the one
// mutex.
struct Registered {
    std::mutex lock;
    std::shared_ptr<ThreadResourcesManager::BaseResourcesLoader> loader;
    std::shared_ptr<ThreadResourcesManager> instance;
};

Registered& registered() {
    static Registered state;
    return state;
}

std::atomic<bool> synchronous_requests_on{false};

}  // namespace

std::shared_ptr<MemoryProbe> system_memory_probe() { return std::make_shared<SystemProbe>(); }

ThreadResourcesManager::ThreadResourcesManager(std::shared_ptr<BaseResourcesLoader> loader,
                                               std::shared_ptr<MemoryProbe> probe, bool start_worker)
    : loader_(std::move(loader)), probe_(std::move(probe)) {
    // The worker starts in the constructor's body, after the members are initialised, because it
    // uses them from its first pass.
    if (start_worker) worker_.start([this] { work(); });
}

ThreadResourcesManager::~ThreadResourcesManager() {
    // The flag is set before the wake-up, so a worker roused from its wait finds it and leaves the
    // loop. The join then keeps the members alive until the worker is done with them.
    stop_ = true;
    wake_.set();
    worker_.join();
}

void ThreadResourcesManager::work() {
    platform::os::lower_current_thread_priority();
    while (!stop_) {
        // A raised worker only gives up its time slice, while a normal one rests for a millisecond
        // between passes.
        platform::os::sleep_ms(raised_ ? 0 : 1);
        platform::os::pause_worker_pass();
        // With synchronous requests (a scenario) every request has loaded where it was made, and
        // a pass could only unload by the machine's free memory, which differs from machine to
        // machine: the worker stays idle.
        if (synchronous_requests()) {
            wake_.wait(kIdlePassMs);
            continue;
        }
        // A pass with nothing to do is followed by a wait rather than the next pass: a worker
        // passing every millisecond while the game stands still would cost a good part of a core.
        if (!run_pass() && !raised_) wake_.wait(kIdlePassMs);
    }
}

// Leaves the system's thread priority alone: a positive value makes the worker skip its sleep and
// its idle wait. The wake-up lets a waiting worker act on the change at once.
void ThreadResourcesManager::set_thread_priority(int priority) {
    raised_ = priority > 0;
    wake_.set();
}

// Compares names only, not kinds, and walks the whole list. The caller must hold the list lock.
ThreadResourcesManager::ResourcePtr ThreadResourcesManager::find(const std::string& name) const {
    for (const ResourcePtr& r : resources_) {
        if (r->name == name) return r;
    }
    return nullptr;
}

// Tries the localized path first and falls back to the record's own name when that yields nothing
// and the two differ. If the loader throws, the record stays unloaded and can be tried again.
void ThreadResourcesManager::load_record(Resource& r) {
    Hold loading(kLoadingLock);
    if (r.loaded) return;
    const std::string resolved = localize_data_path(r.name);
    if (loader_) {
        switch (r.kind) {
        case animation:
            r.animation = loader_->load_animation(resolved);
            if (!r.animation && resolved != r.name) r.animation = loader_->load_animation(r.name);
            break;
        case image:
            r.image = loader_->load_image(resolved);
            if (!r.image && resolved != r.name) r.image = loader_->load_image(r.name);
            break;
        case kind0:
            r.generic0 = loader_->load_kind0(resolved);
            if (!r.generic0 && resolved != r.name) r.generic0 = loader_->load_kind0(r.name);
            break;
        case kind1:
            r.generic1 = loader_->load_kind1(resolved);
            if (!r.generic1 && resolved != r.name) r.generic1 = loader_->load_kind1(r.name);
            break;
        case font:
            // Fonts are chosen by whether the file exists, not by what the loader returned, so the
            // loader is not called at all when neither path is present.
            if (file_present(resolved)) {
                r.font = loader_->load_font(resolved);
            } else if (file_present(r.name)) {
                r.font = loader_->load_font(r.name);
            }
            break;
        default: return;
        }
    } else if (r.kind < kind0 || r.kind >= none) {
        return;
    }
    // Set even when the loader returned an empty pointer, so that a resource that cannot be found
    // is not tried again on every pass.
    r.loaded = true;
}

// Drops only the record's share of the object; anyone still holding a pointer keeps it alive. The
// record stays in the list, and with the flag cleared a later get loads it again.
void ThreadResourcesManager::unload_record(Resource& r) {
    Hold loading(kLoadingLock);
    switch (r.kind) {
    case animation:
        log_info().open() << "unload_resource:" << r.name << '\n';
        r.animation.reset();
        break;
    case image: r.image.reset(); break;
    case font: r.font.reset(); break;
    case kind0: r.generic0.reset(); break;
    case kind1: r.generic1.reset(); break;
    default: break;
    }
    r.loaded = false;
}

// The common body of the typed getters; the member pointer selects which of the record's objects
// to return. A known record keeps its stored priority, as the argument is used only for a new one.
// An object not yet loaded is loaded here on the calling thread, whatever its priority, with the
// list lock held throughout.
template <class Ptr>
Ptr ThreadResourcesManager::get(const std::string& name, std::int32_t kind, std::int32_t priority,
                                Ptr Resource::*object) {
    // Every use re-sorts the list, also when a load throws.
    struct MarkDirty {
        std::atomic<bool>& dirty;
        ~MarkDirty() { dirty = true; }
    } mark{dirty_};
    Hold list(kListLock);
    ResourcePtr r = find(name);
    if (!r) {
        {
            Hold counter(kCounterLock);
            r = std::make_shared<Resource>(priority, kind, name, ++use_counter_);
        }
        resources_.push_back(r);
    } else {
        Hold counter(kCounterLock);
        r->stamp = ++use_counter_;
    }
    if (!r->loaded) load_record(*r);
    // The returned copy raises the use count, which keeps the unloading step away from the object
    // for as long as the caller holds it.
    return (*r).*object;
}

ThreadResourcesManager::AnimationPtr ThreadResourcesManager::get_animation(const std::string& name,
                                                                           std::int32_t priority) {
    return get(name, animation, priority, &Resource::animation);
}

ThreadResourcesManager::ImagePtr ThreadResourcesManager::get_image(const std::string& name, std::int32_t priority) {
    return get(name, image, priority, &Resource::image);
}

ThreadResourcesManager::FontPtr ThreadResourcesManager::get_font(const std::string& name, std::int32_t priority) {
    return get(name, font, priority, &Resource::font);
}

ThreadResourcesManager::GenericPtr ThreadResourcesManager::get_kind0_resource(const std::string& name,
                                                                              std::int32_t priority) {
    return get(name, kind0, priority, &Resource::generic0);
}

ThreadResourcesManager::GenericPtr ThreadResourcesManager::get_kind1_resource(const std::string& name,
                                                                              std::int32_t priority) {
    return get(name, kind1, priority, &Resource::generic1);
}

// In the normal mode this takes only the request lock, so the caller does not wait for a load in
// progress. In synchronous mode the work is done before it returns.
void ThreadResourcesManager::load_resource(const std::string& name, std::int32_t kind, std::int32_t priority) {
    if (synchronous_requests()) {
        load_now(name, kind, priority);
        return;
    }
    {
        Hold requests(kRequestLock);
        // The stamp of 0 is a placeholder; the real one is given when a pass merges the request.
        requests_.push_back(std::make_shared<Resource>(priority, kind, name, 0));
    }
    wake_.set();
}

// Does for one request what a pass does for its queue, but loads without looking at memory. An
// on-demand record is only entered in the list. For a known name the new priority replaces the old
// one, and the kind stays as it was.
void ThreadResourcesManager::load_now(const std::string& name, std::int32_t kind, std::int32_t priority) {
    Hold list(kListLock);
    ResourcePtr r = find(name);
    if (r) {
        {
            Hold counter(kCounterLock);
            r->stamp = ++use_counter_;
        }
        Hold priorities(kPriorityLock);
        r->priority = priority;
    } else {
        Hold counter(kCounterLock);
        r = std::make_shared<Resource>(priority, kind, name, ++use_counter_);
        resources_.push_back(r);
    }
    dirty_ = true;
    if (priority != kOnDemandPriority && !r->loaded && r->kind != none) load_record(*r);
}

// Copies the pointers, not the records, so callers can search without the lock while still seeing
// changes to a record's state.
std::vector<ThreadResourcesManager::ResourcePtr> ThreadResourcesManager::copy_list() const {
    Hold list(kListLock);
    return std::vector<ResourcePtr>(resources_.begin(), resources_.end());
}

bool ThreadResourcesManager::is_loaded(const std::string& name) {
    Hold list(kListLock);
    const ResourcePtr r = find(name);
    return r && r->loaded;
}

// A name that is not in the list counts as not loaded, and an empty list of names gives true.
bool ThreadResourcesManager::all_loaded(const std::vector<std::string>& names) {
    const std::vector<ResourcePtr> copy = copy_list();
    for (const std::string& name : names) {
        const auto found =
            std::find_if(copy.begin(), copy.end(), [&](const ResourcePtr& r) { return r->name == name; });
        if (found == copy.end() || !(*found)->loaded) return false;
    }
    return true;
}

// Names are counted as given, so one loaded record listed twice adds 2, while unknown names add
// nothing.
int ThreadResourcesManager::count_loaded(const std::vector<std::string>& names) {
    const std::vector<ResourcePtr> copy = copy_list();
    int count = 0;
    for (const std::string& name : names) {
        for (const ResourcePtr& r : copy) {
            if (r->name == name && r->loaded) ++count;
        }
    }
    return count;
}

// Touches images and animations only. Those not kept become on-demand, so that passes stop
// preloading them, and are unloaded at once if nobody else holds them. One still in use stays
// loaded until a later pass finds it free and memory short.
void ThreadResourcesManager::leave_all_except(const std::set<std::string>& kept) {
    Hold list(kListLock);
    Hold loading(kLoadingLock);
    for (const ResourcePtr& r : resources_) {
        if ((r->kind != image && r->kind != animation) || kept.count(r->name) != 0) continue;
        r->priority = kOnDemandPriority;
        if (r->loaded && object_holders(*r) <= 1) unload_record(*r);
    }
    dirty_ = true;
}

std::vector<std::string> ThreadResourcesManager::names_with_priority(std::int32_t priority) {
    std::vector<std::string> names;
    for (const ResourcePtr& r : copy_list()) {
        if (r->priority == priority) names.push_back(r->name);
    }
    return names;
}

// Answers in the order of the names given, leaving out those without a record.
std::vector<ThreadResourcesManager::Request> ThreadResourcesManager::requests_for(
    const std::vector<std::string>& names) {
    const std::vector<ResourcePtr> copy = copy_list();
    std::vector<Request> out;
    for (const std::string& name : names) {
        for (const ResourcePtr& r : copy) {
            if (r->name == name) out.push_back(Request{r->priority, r->kind, r->name});
        }
    }
    return out;
}

// Shows only what no pass has taken yet; merged requests are in the list instead.
std::vector<ThreadResourcesManager::Request> ThreadResourcesManager::pending_requests() {
    Hold requests(kRequestLock);
    std::vector<Request> out;
    for (const ResourcePtr& r : requests_) out.push_back(Request{r->priority, r->kind, r->name});
    return out;
}

void ThreadResourcesManager::measure() {
    // Without a probe the memory figures keep the values they had.
    if (!probe_) return;
    available_mb_ = probe_->available_mb();
    process_mb_ = probe_->process_mb();
}

// Returns whether it merged, loaded or unloaded anything, which the worker uses to choose between
// another pass and a wait. Sorting alone does not count as work.
bool ThreadResourcesManager::run_pass() {
    // Requests: taken out all at once, then merged into the list one by one.
    std::list<ResourcePtr> taken;
    {
        Hold requests(kRequestLock);
        // The swap empties the queue in one short step, so threads making requests do not wait
        // while the merge goes on.
        taken.swap(requests_);
    }
    for (const ResourcePtr& request : taken) {
        // Locked anew for each request, which gives the getters a chance to run in between.
        Hold list(kListLock);
        if (const ResourcePtr r = find(request->name)) {
            {
                Hold counter(kCounterLock);
                r->stamp = ++use_counter_;
            }
            Hold priorities(kPriorityLock);
            // The latest request decides the priority, even if it is less urgent than the one
            // before.
            r->priority = request->priority.load();
        } else {
            Hold counter(kCounterLock);
            resources_.push_back(
                std::make_shared<Resource>(request->priority.load(), request->kind, request->name, ++use_counter_));
        }
        dirty_ = true;
    }
    bool worked = !taken.empty();

    // Lower priority first; within one priority the most recently used first.
    if (dirty_) {
        Hold list(kListLock);
        Hold loading(kLoadingLock);
        Hold counter(kCounterLock);
        Hold priorities(kPriorityLock);
        // As an example, records with (priority, stamp) of (1, 7), (0, 3) and (1, 9) end up as (0,
        // 3), (1, 9), (1, 7).
        resources_.sort([](const ResourcePtr& a, const ResourcePtr& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->stamp > b->stamp;
        });
        dirty_ = false;
    }

    // Preload at most one record that memory allows. Memory is measured only once a record
    // waits on it, and again before unloading only when something could be unloaded: the
    // system's figures cost more to read than the rest of an idle pass.
    {
        Hold list(kListLock);
        bool measured = false;
        for (const ResourcePtr& r : resources_) {
            const std::int32_t priority = r->priority;
            if (priority == kOnDemandPriority || r->loaded || r->kind == none) continue;
            // Priority 0 loads regardless of memory, so no measurement is made for it.
            if (priority != 0 && !measured) {
                measure();
                measured = true;
            }
            const std::int64_t needed_base = std::int64_t(reserve_) + std::int64_t(process_mb_);
            // Each priority step demands more free memory. If the step were 100, the reserve 200
            // and the process at 500, priority 1 would need 700 available and priority 3 would
            // need 900. The sums are 64-bit so that the left side can fall below zero instead of
            // wrapping.
            if (priority == 0 || std::int64_t(available_mb_) - std::int64_t(priority - 1) * step_ >= needed_base) {
                load_record(*r);
                worked = true;
                // Stopping after one load releases the list lock, so waiting getters are held up
                // by one record at most rather than by the whole queue.
                break;
            }
        }
    }

    // Unload the least important, least recently used records while memory is short.
    {
        Hold list(kListLock);
        Hold loading(kLoadingLock);
        bool measured = false;
        // Walks backwards because the sort puts the least important and longest unused records at
        // the end.
        for (auto it = resources_.rbegin(); it != resources_.rend(); ++it) {
            Resource& r = **it;
            const std::int32_t priority = r.priority;
            // Priority 0 records are not unloaded here, nor are objects in use elsewhere, since
            // dropping the record's share would free no memory.
            if (!r.loaded || priority == 0 || object_holders(r) > 1) continue;
            if (!measured) {
                measure();
                measured = true;
            }
            // The same formula as for loading but without the reserve, which is therefore the
            // margin between the two: with a step of 100 and the process at 500, priority 3 is
            // unloaded below 700 available. That margin keeps a record from being loaded and
            // dropped in turn.
            if (std::int64_t(priority - 1) * step_ + std::int64_t(process_mb_) > std::int64_t(available_mb_)) {
                unload_record(r);
                worked = true;
                // Read again after each unload, so the loop ends as soon as enough has been given
                // back.
                if (probe_) process_mb_ = probe_->process_mb();
                if (process_mb_ <= available_mb_) break;
            }
        }
    }

    Hold list(kListLock);
    Hold counter(kCounterLock);
    if (use_counter_ > static_cast<std::int32_t>(resources_.size()) + 100000) use_counter_ = 0;
    return worked;
}

// Writes a leading zero, the count, then priority, name and kind for each record; load reads them
// in this order. The objects themselves are not written.
void ThreadResourcesManager::save(io::OStream& out) {
    Hold list(kListLock);
    out.write_int(std::int32_t(0));
    out.write_int(static_cast<std::int32_t>(resources_.size()));
    for (const ResourcePtr& r : resources_) {
        out.write_int(std::int32_t(r->priority));
        out.write_std_string(r->name);
        out.write_int(r->kind);
    }
}

void ThreadResourcesManager::load(io::IStream& in) {
    // No lock is held here: each request takes its own, and a synchronous one (a scenario's) takes
    // the list lock first, which must not come after the later ones.
    std::int32_t version = 0;
    std::int32_t count = 0;
    if (!in.read_int(version) || !in.read_count(count, false)) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t priority = 0;
        std::int32_t kind = 0;
        std::string name;
        // A read that fails partway ends the load, but the requests already made stand.
        if (!in.read_int(priority) || !in.read_string(name) || !in.read_int(kind)) return;
        load_resource(name, kind, priority);
    }
}

// Takes effect when instance() next creates a manager; one that already exists keeps the loader it
// was built with.
void set_loader(const std::shared_ptr<ThreadResourcesManager::BaseResourcesLoader>& loader) {
    std::lock_guard<std::mutex> hold(registered().lock);
    registered().loader = loader;
}

void set_synchronous_requests(bool synchronous) { synchronous_requests_on = synchronous; }

bool synchronous_requests() { return synchronous_requests_on; }

std::shared_ptr<ThreadResourcesManager> instance() {
    // Held across the check and the creation, so that two threads asking at once get the same
    // manager.
    std::lock_guard<std::mutex> hold(registered().lock);
    if (!registered().instance) registered().instance = std::make_shared<ThreadResourcesManager>(registered().loader);
    return registered().instance;
}

void set_instance(std::shared_ptr<ThreadResourcesManager> manager) {
    // Declared before the guard, so it is destroyed after the lock is released: the old manager's
    // destructor joins its worker, and other threads should not be kept waiting for that.
    std::shared_ptr<ThreadResourcesManager> previous;
    std::lock_guard<std::mutex> hold(registered().lock);
    previous.swap(registered().instance);
    registered().instance = std::move(manager);
}

void release_instance() {
    std::shared_ptr<ThreadResourcesManager> last;
    {
        std::lock_guard<std::mutex> hold(registered().lock);
        // Swapped out under the lock and destroyed outside it, so the wait for the worker blocks
        // nobody else. If others still share the manager, it lives until they let go.
        last.swap(registered().instance);
    }
}

}  // namespace quill::kestrel::thread_resources_manager

// Named resources (images, 3D animations, fonts and two generic kinds) kept loaded by priority and
// by the machine's free memory, on a low-priority worker or at once on the calling thread.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/os/event.h"
#include "platform/os/thread.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel::thread_resources_manager {

// Kinds of resource; a record of kind `none` is never loaded.
enum ResourceKind : std::int32_t { kind0 = 0, kind1 = 1, font = 2, image = 3, animation = 4, none = 5 };

// 0: loaded whenever the worker gets to it, never unloaded; 1 to 3: preloaded only while enough
// memory is free (each level needs one more step); 4: loaded on demand only.
constexpr std::int32_t kDefaultPriority = 2;

// Measures the machine's free memory and this process's private memory, in whole MB.
class MemoryProbe {
public:
    virtual ~MemoryProbe() = default;
    virtual std::uint32_t available_mb() = 0;
    // 0 when it cannot be measured.
    virtual std::uint32_t process_mb() = 0;
};

// The platform's figures (/proc).
std::shared_ptr<MemoryProbe> system_memory_probe();

class ThreadResourcesManager {
public:
    using AnimationPtr = boost::shared_ptr<a3d::Animation>;
    using ImagePtr = std::shared_ptr<Brio::Image>;
    using FontPtr = std::shared_ptr<Brio::Font>;
    using GenericPtr = std::shared_ptr<void>;

    // One per name; the list and the copies that queries take share the records.
    struct Resource {
        Resource(std::int32_t priority, std::int32_t kind, std::string name, std::int32_t stamp)
            : priority(priority), kind(kind), name(std::move(name)), stamp(stamp) {}
        // Read without locks by the queries that work on a copy of the list.
        std::atomic<std::int32_t> priority;
        const std::int32_t kind;
        const std::string name;
        std::int32_t stamp;
        // A load was done (also when it made nothing).
        std::atomic<bool> loaded{false};
        AnimationPtr animation;
        ImagePtr image;
        FontPtr font;
        GenericPtr generic0;
        GenericPtr generic1;
    };
    using ResourcePtr = std::shared_ptr<Resource>;

    // What the game supplies: each slot loads the object of a path, empty when it cannot.
    class BaseResourcesLoader {
    public:
        virtual ~BaseResourcesLoader() = default;
        virtual AnimationPtr load_animation(const std::string& path) = 0;
        virtual ImagePtr load_image(const std::string& path) = 0;
        virtual FontPtr load_font(const std::string& path) = 0;
        virtual GenericPtr load_kind0(const std::string& path) = 0;
        virtual GenericPtr load_kind1(const std::string& path) = 0;
    };

    // A request as `requests_for` reports it.
    struct Request {
        std::int32_t priority;
        std::int32_t kind;
        std::string name;
        bool operator==(const Request& o) const { return priority == o.priority && kind == o.kind && name == o.name; }
    };

    // With `start_worker` false no thread runs: the caller drives the passes with run_pass.
    ThreadResourcesManager(std::shared_ptr<BaseResourcesLoader> loader,
                           std::shared_ptr<MemoryProbe> probe = system_memory_probe(), bool start_worker = true);
    // Tells the worker to stop and waits for it.
    virtual ~ThreadResourcesManager();
    ThreadResourcesManager(const ThreadResourcesManager&) = delete;
    ThreadResourcesManager& operator=(const ThreadResourcesManager&) = delete;

    // Queues a request for the worker.
    void load_resource(const std::string& name, std::int32_t kind, std::int32_t priority);

    // The resource, loaded on this thread when needed; empty when the record is of another kind
    // or its load made nothing. A new record gets the priority; an existing one keeps its own.
    AnimationPtr get_animation(const std::string& name, std::int32_t priority = kDefaultPriority);
    ImagePtr get_image(const std::string& name, std::int32_t priority = kDefaultPriority);
    FontPtr get_font(const std::string& name, std::int32_t priority = kDefaultPriority);
    GenericPtr get_kind0_resource(const std::string& name, std::int32_t priority = kDefaultPriority);
    GenericPtr get_kind1_resource(const std::string& name, std::int32_t priority = kDefaultPriority);

    bool is_loaded(const std::string& name);
    bool all_loaded(const std::vector<std::string>& names);
    int count_loaded(const std::vector<std::string>& names);
    std::vector<std::string> names_with_priority(std::int32_t priority);
    // Every picture and animation record but the kept ones becomes an on-demand one (priority
    // 4); those loaded that nothing outside the manager holds are unloaded now, whatever memory
    // is free. A record still held stays loaded until its holders let it go.
    void leave_all_except(const std::set<std::string>& kept);
    // One entry per record whose name is given, in the order of the names.
    std::vector<Request> requests_for(const std::vector<std::string>& names);
    // The queued requests not yet taken by the worker.
    std::vector<Request> pending_requests();

    // A Windows thread priority: above normal (1 and up) makes the worker yield between passes
    // instead of sleeping, since Linux does not let it raise its priority again.
    void set_thread_priority(int priority);
    void set_reserve(std::int32_t megabytes) { reserve_ = megabytes; }
    void set_available_memory(std::uint32_t megabytes) {
        available_mb_ = megabytes;
        wake_.set();
    }
    void mark_dirty() {
        dirty_ = true;
        wake_.set();
    }
    std::uint32_t available_memory() const { return available_mb_; }
    std::uint32_t process_memory() const { return process_mb_; }

    // Version 0, the count, then priority, name and kind of each record in list order.
    void save(io::OStream& out);
    // Reads such a block and queues one request per entry; nothing loads until the worker runs.
    void load(io::IStream& in);

    // One pass of the worker: take the requests, sort, preload at most one record, unload what
    // memory cannot keep. False when it found nothing to do.
    bool run_pass();
    // How long an idle worker waits before it looks at memory again, unless woken sooner.
    static constexpr std::uint32_t kIdlePassMs = 100;

private:
    ResourcePtr find(const std::string& name) const;
    // Loads or unloads the record under the loading lock.
    void load_record(Resource& resource);
    void unload_record(Resource& resource);
    void measure();
    // The record's object of a getter's kind: the record made and loaded on this thread when
    // needed, all under the list lock so the worker cannot unload it before it is handed out.
    template <class Ptr>
    Ptr get(const std::string& name, std::int32_t kind, std::int32_t priority, Ptr Resource::*object);
    std::vector<ResourcePtr> copy_list() const;
    void work();
    // A request merged into the list and loaded at once (synchronous requests).
    void load_now(const std::string& name, std::int32_t kind, std::int32_t priority);

    std::int32_t use_counter_ = 0;
    std::atomic<std::uint32_t> available_mb_{256};
    std::atomic<std::uint32_t> process_mb_{0};
    std::atomic<std::int32_t> step_{80};
    std::atomic<std::int32_t> reserve_{100};
    std::list<ResourcePtr> resources_;
    std::shared_ptr<BaseResourcesLoader> loader_;
    std::shared_ptr<MemoryProbe> probe_;
    std::list<ResourcePtr> requests_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> dirty_{false};
    std::atomic<bool> raised_{false};
    // Set by whatever gives the worker something new to do.
    platform::os::Event wake_;
    platform::os::Thread worker_;
};

// The loader that the instance is created with; registered before the first `instance`.
void set_loader(const std::shared_ptr<ThreadResourcesManager::BaseResourcesLoader>& loader);
// The process's manager, created on first use.
std::shared_ptr<ThreadResourcesManager> instance();
// With true, every manager loads a requested record at once on the requesting thread instead of
// queueing it for its worker (records of priority 4 still wait to be asked for), and the worker
// runs no passes, so nothing is unloaded by the machine's free memory: a scenario's steps then
// never depend on how fast the worker runs nor on the machine it runs on.
void set_synchronous_requests(bool synchronous);
bool synchronous_requests();
// Makes `manager` the process's instance in place of any other (tests: one without a worker,
// driven by run_pass).
void set_instance(std::shared_ptr<ThreadResourcesManager> manager);
// Drops the process's reference; the manager goes with its last holder.
void release_instance();

}  // namespace quill::kestrel::thread_resources_manager

// Releases the least recently used named resource groups, one at a time, while free memory is low.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace quill::kestrel_game {

class ResourcesReleaser {
public:
    // Answers whether the group of that name was released (false: it cannot go now).
    using ReleaseFunction = std::function<bool(const std::string& name)>;
    // Free physical memory in MiB.
    using MemoryQuery = std::function<std::uint64_t()>;

    // `period` seconds between checks; groups go while less than `min_free_memory` MiB are free.
    ResourcesReleaser(ReleaseFunction release, float period, unsigned min_free_memory);

    // Counts the seconds down and, at the end of each period, runs release_one.
    void update(float seconds);
    // When memory is low, offers the unlocked groups to the release function, least recently
    // used first (ties in name order), until one is released.
    void release_one();
    void touch(const std::string& name, int time);
    void lock(const std::string& name);
    void unlock(const std::string& name);
    void unlock_all();
    void reset();

    // The free-memory figure (by default the machine's, from /proc); tests set their own.
    void set_memory_query(MemoryQuery query) { memory_query_ = std::move(query); }
    std::size_t entry_count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        int last_use = 0;
        bool locked = false;
    };
    Entry& entry(const std::string& name);

    ReleaseFunction release_;
    float period_;
    unsigned min_free_memory_;
    float time_left_;
    std::map<std::string, Entry> entries_;
    MemoryQuery memory_query_;
};

}  // namespace quill::kestrel_game

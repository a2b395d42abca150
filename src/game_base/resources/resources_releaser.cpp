// Releases the least recently used named resource groups while free memory is low.
#include "game_base/resources/resources_releaser.h"

#include <algorithm>
#include <vector>

#include "platform/os/memory.h"

namespace quill::kestrel_game {

ResourcesReleaser::ResourcesReleaser(ReleaseFunction release, float period, unsigned min_free_memory)
    : release_(std::move(release)),
      period_(period),
      min_free_memory_(min_free_memory),
      time_left_(period),
      memory_query_([] { return platform::os::free_physical_memory() / (1024u * 1024u); }) {}

void ResourcesReleaser::update(float seconds) {
    time_left_ -= seconds;
    if (time_left_ > 0) return;
    // Restarts from the full period and drops any surplus: with a period of 5, update(12) makes
    // one check and leaves 5 seconds, not several checks in a row.
    time_left_ = period_;
    release_one();
}

void ResourcesReleaser::release_one() {
    // An empty query counts as no free memory, so groups are offered unless the minimum is 0.
    const std::uint64_t free_mib = memory_query_ ? memory_query_() : 0;
    if (free_mib >= min_free_memory_) return;
    // Copies: the release function may touch or lock groups while it runs.
    std::vector<Entry> candidates;
    for (const auto& item : entries_) {
        if (!item.second.locked) candidates.push_back(item.second);
    }
    // The map yields names in order and the stable sort keeps that order for ties: b at 3, a at 7
    // and c at 3 become b, c, a.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Entry& a, const Entry& b) { return a.last_use < b.last_use; });
    if (!release_) return;
    for (const Entry& candidate : candidates) {
        // A refused group stays known and is offered again at a later check; a released one is
        // forgotten until it is named again.
        if (release_(candidate.name)) {
            entries_.erase(candidate.name);
            return;
        }
    }
}

ResourcesReleaser::Entry& ResourcesReleaser::entry(const std::string& name) {
    // An unknown name is created unlocked with last use 0, which also happens through lock and
    // unlock.
    Entry& found = entries_[name];
    found.name = name;
    return found;
}

void ResourcesReleaser::touch(const std::string& name, int time) { entry(name).last_use = time; }

// A flag, not a count: one unlock ends several locks.
void ResourcesReleaser::lock(const std::string& name) { entry(name).locked = true; }

void ResourcesReleaser::unlock(const std::string& name) { entry(name).locked = false; }

void ResourcesReleaser::unlock_all() {
    for (auto& item : entries_) item.second.locked = false;
}

void ResourcesReleaser::reset() {
    // Forgets locks as well as use times.
    entries_.clear();
    time_left_ = period_;
}

}  // namespace quill::kestrel_game

// The shared-pointer table of an object stream.
#include "quill/io/boost_registry.h"

namespace quill::io::stream {

// The counted pointers give up their share before the entries are cleared, because clearing also
// drops the shared pointers, and the last of those may delete its object.
BoostRegistry::~BoostRegistry() {
    for (Entry& entry : entries_) entry.counted.release_weak_only();
    entries_.clear();
}

SharedRef<Object> BoostRegistry::find_shared(const Object* object) const {
    // Zero means "not found", which is why positions are stored one higher: the first entry is
    // stored as 1.
    std::uint32_t at = object ? index_.find(object) : 0;
    return at ? entries_[at - 1].counted : SharedRef<Object>();
}

void BoostRegistry::add_shared(const boost::shared_ptr<Object>& shared, const SharedRef<Object>& counted) {
    if (!shared) return;
    std::uint32_t at = index_.find(shared.get());
    if (!at) {
        entries_.push_back(Entry{shared, counted});
        // The size already includes the entry just pushed, so it is that entry's position plus
        // one.
        index_.insert(shared.get(), static_cast<std::uint32_t>(entries_.size()));
        return;
    }
    Entry& entry = entries_[at - 1];
    entry.shared = shared;
    if (entry.counted.get() != counted.get()) entry.counted = counted;
}

}  // namespace quill::io::stream

// The shared-pointer table of an object stream.
#include "quill/io/boost_registry.h"

namespace quill::io::stream {

BoostRegistry::~BoostRegistry() {
    for (Entry& entry : entries_) entry.counted.release_weak_only();
    entries_.clear();
    SpareArrays<Entry>::give(std::move(entries_));
}

SharedRef<Object> BoostRegistry::find_shared(const Object* object) const {
    std::uint32_t at = object ? index_.find(object) : 0;
    return at ? entries_[at - 1].counted : SharedRef<Object>();
}

boost::shared_ptr<Object> BoostRegistry::find_shared_raw(const Object* object) const {
    std::uint32_t at = object ? index_.find(object) : 0;
    return at ? entries_[at - 1].shared : boost::shared_ptr<Object>();
}

void BoostRegistry::add_shared(const boost::shared_ptr<Object>& shared, const SharedRef<Object>& counted) {
    if (!shared) return;
    std::uint32_t at = index_.find(shared.get());
    if (!at) {
        if (entries_.capacity() == 0) entries_ = SpareArrays<Entry>::take_largest();
        entries_.push_back(Entry{shared, counted});
        index_.insert(shared.get(), static_cast<std::uint32_t>(entries_.size()));
        return;
    }
    Entry& entry = entries_[at - 1];
    entry.shared = shared;
    if (entry.counted.get() != counted.get()) entry.counted = counted;
}

}  // namespace quill::io::stream

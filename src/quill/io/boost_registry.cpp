// The shared-pointer table of an object stream.
#include "quill/io/boost_registry.h"

namespace quill::io::stream {

namespace {
std::uintptr_t key_of(const Object* object) { return reinterpret_cast<std::uintptr_t>(object); }
}  // namespace

BoostRegistry::~BoostRegistry() {
    for (auto& entry : entries_) entry.second.second.release_weak_only();
    entries_.clear();
}

SharedRef<Object> BoostRegistry::find_shared(const Object* object) const {
    auto found = entries_.find(key_of(object));
    return found == entries_.end() ? SharedRef<Object>() : found->second.second;
}

boost::shared_ptr<Object> BoostRegistry::find_shared_raw(const Object* object) const {
    auto found = entries_.find(key_of(object));
    return found == entries_.end() ? boost::shared_ptr<Object>() : found->second.first;
}

void BoostRegistry::add_shared(const boost::shared_ptr<Object>& shared, const SharedRef<Object>& counted) {
    auto& entry = entries_[key_of(shared.get())];
    entry.first = shared;
    if (entry.second.get() != counted.get()) entry.second = counted;
}

}  // namespace quill::io::stream

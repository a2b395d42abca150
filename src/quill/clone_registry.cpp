// The clone registry and the process's current one.
#include "quill/clone_registry.h"

namespace quill {

namespace {
CloneRegistry* g_current = nullptr;

template <class Table>
void tune(Table& table) {
    table.rehash(8);
    table.max_load_factor(4.0f);
}
}  // namespace

CloneRegistry* current_clone_registry() { return g_current; }

CloneRegistry::CloneRegistry() : previous_(g_current) {
    tune(raw_copies_);
    tune(counted_copies_);
    tune(shared_copies_);
    g_current = this;
}

CloneRegistry::~CloneRegistry() { g_current = previous_; }

void* CloneRegistry::find_raw_copy(Identity source) const {
    auto found = raw_copies_.find(source);
    return found == raw_copies_.end() ? nullptr : found->second;
}

SharedRef<void> CloneRegistry::find_counted_copy(Identity source) const {
    auto found = counted_copies_.find(source);
    return found == counted_copies_.end() ? SharedRef<void>() : found->second;
}

void CloneRegistry::register_copy(Identity source, const SharedRef<void>& copy) {
    raw_copies_[source] = copy.get();
    SharedRef<void>& entry = counted_copies_[source];
    if (entry.get() != copy.get()) entry = copy;
}

void CloneRegistry::register_shared_copy(Identity source, const boost::shared_ptr<void>& copy) {
    shared_copies_[source] = copy;
}

}  // namespace quill

// The memo of one copy of an object graph: each source object already copied, to its copy.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <unordered_map>

#include "quill/shared_ref.h"

namespace quill {

// Live from the start to the end of the outermost copy; nested copies find it as the current
// registry. Registries nest: destruction makes the previous one current again.
class CloneRegistry {
public:
    using Identity = std::uintptr_t;

    CloneRegistry();
    ~CloneRegistry();
    CloneRegistry(const CloneRegistry&) = delete;
    CloneRegistry& operator=(const CloneRegistry&) = delete;

    static Identity identity_of(const void* source) { return reinterpret_cast<Identity>(source); }

    // The plain copy of a source, or null.
    void* find_raw_copy(Identity source) const;
    // A new counted pointer to the copy of a source, or an empty one.
    SharedRef<void> find_counted_copy(Identity source) const;
    // Files the copy of a source; keeps it alive while the registry lives.
    void register_copy(Identity source, const SharedRef<void>& copy);
    void register_shared_copy(Identity source, const boost::shared_ptr<void>& copy);

private:
    std::unordered_map<Identity, void*> raw_copies_;
    std::unordered_map<Identity, SharedRef<void>> counted_copies_;
    std::unordered_map<Identity, boost::shared_ptr<void>> shared_copies_;
    CloneRegistry* previous_;
};

// The innermost live registry, or null.
CloneRegistry* current_clone_registry();

}  // namespace quill

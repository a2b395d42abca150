// Per-stream tables that link Boost shared pointers to the counted pointers streams store.
#pragma once

#include <boost/smart_ptr/owner_less.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "quill/io/object.h"
#include "quill/shared_ref.h"

namespace quill::io::stream {

// For every object whose shared pointers went through the stream: one shared pointer and one
// counted pointer, both owned here. The counted blocks never delete the objects: when the
// registry goes they give up only their holder's share.
class BoostRegistry {
public:
    BoostRegistry() = default;
    virtual ~BoostRegistry();
    BoostRegistry(const BoostRegistry&) = delete;
    BoostRegistry& operator=(const BoostRegistry&) = delete;

    // The counted pointer recorded for the object's address (a new copy), or an empty one.
    SharedRef<Object> find_shared(const Object* object) const;
    // The shared pointer recorded for the object's address (a new copy), or an empty one.
    boost::shared_ptr<Object> find_shared_raw(const Object* object) const;
    // Records copies of both under the object's address.
    void add_shared(const boost::shared_ptr<Object>& shared, const SharedRef<Object>& counted);

private:
    std::map<std::uintptr_t, std::pair<boost::shared_ptr<Object>, SharedRef<Object>>> entries_;
};

// Shared pointers read through weak pointers, kept alive until the stream goes.
class HoldingSet {
public:
    void insert(const boost::shared_ptr<void>& p) {
        if (p) held_.insert(p);
    }
    std::size_t size() const { return held_.size(); }

private:
    std::set<boost::shared_ptr<void>, boost::owner_less<boost::shared_ptr<void>>> held_;
};

}  // namespace quill::io::stream

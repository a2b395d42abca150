// Per-stream tables that link Boost shared pointers to the counted pointers a stream stores when
// it writes them through a registry other than its own.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

#include "quill/io/identity_tables.h"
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
    // Records copies of both under the object's address.
    void add_shared(const boost::shared_ptr<Object>& shared, const SharedRef<Object>& counted);

private:
    struct Entry {
        boost::shared_ptr<Object> shared;
        SharedRef<Object> counted;
    };
    // A saved game meets every object once: entries in a vector, found by address through a
    // hash table (object -> position + 1).
    std::vector<Entry> entries_;
    AddressTable<std::uint32_t> index_;
};

// Shared pointers read through weak pointers, kept alive until the stream goes; one copy per
// object (an object held here cannot die, so its address names it).
class HoldingSet {
public:
    void insert(const boost::shared_ptr<void>& p) {
        if (!p || held_index_.find(p.get())) return;
        held_.push_back(p);
        held_index_.insert(p.get(), 1);
    }
    std::size_t size() const { return held_.size(); }

private:
    std::vector<boost::shared_ptr<void>> held_;
    AddressTable<char> held_index_;
};

}  // namespace quill::io::stream

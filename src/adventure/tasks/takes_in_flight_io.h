// The takes a task object has in flight, as its record stores them: a 4-byte count, then each
// object's reference and its finish-now flag, in the order the takes began (read back in the
// record's order).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

#include "quill/insertion_ordered.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::wander_trail {

template <class Item>
void write_takes_in_flight(io::OStream& out, const InsertionOrderedMap<boost::shared_ptr<Item>, bool>& takes) {
    out.write_int(static_cast<std::int32_t>(takes.size()));
    for (const auto& [object, finish_now] : takes) {
        io::write_item(out, object);
        out.write_bool(finish_now);
    }
}

// Replaces the map; references to objects of another class are dropped.
template <class Item>
void read_takes_in_flight(io::IStream& in, InsertionOrderedMap<boost::shared_ptr<Item>, bool>& takes) {
    takes.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, false)) return;
    for (std::int32_t i = 0; i < count && in; ++i) {
        boost::shared_ptr<Item> object;
        bool finish_now = false;
        io::read_item(in, object);
        in.read_bool(finish_now);
        if (in && object) takes[object] = finish_now;
    }
}

}  // namespace quill::wander_trail

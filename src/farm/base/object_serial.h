// A number that tells one object of the run from every other: one made where a freed one stood
// gets a new number, and numbers rise in the order objects are made, so records kept by them
// come out in the same order in every run, wherever the objects lie in memory.
#pragma once

#include <atomic>
#include <cstdint>

namespace sun_vale {

class ObjectSerial {
public:
    using Value = std::uint64_t;

    ObjectSerial() : value_(next()) {}
    // A copy is another object.
    ObjectSerial(const ObjectSerial& /*other*/) : value_(next()) {}
    ObjectSerial& operator=(const ObjectSerial& /*other*/) { return *this; }

    Value value() const { return value_; }

private:
    static Value next() {
        static std::atomic<Value> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    Value value_;
};

}  // namespace sun_vale

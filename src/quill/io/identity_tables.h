// The identity tables of a stream registry, kept flat because a saved game meets every object once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

namespace quill::io {

// Large table arrays of finished streams, kept for the next stream of the process: fresh pages
// cost more than a table's whole work. At most kSparePoolBytes are kept in the process, in a few
// blocks; arrays under kSpareMinBytes come from the heap as usual.
constexpr std::size_t kSparePoolBytes = std::size_t{16} << 20;
constexpr std::size_t kSpareMinBytes = std::size_t{64} << 10;

class SparePool {
public:
    // A block of at least `bytes` (a kept one when one fits, else a new one).
    static void* take(std::size_t bytes);
    // Keeps the block of `bytes` for a later take when the pool has room, else frees it.
    static void give(void* block, std::size_t bytes) noexcept;
};

// The allocator of table arrays: large arrays go through the spare pool.
template <class T>
struct TableAllocator {
    using value_type = T;
    TableAllocator() = default;
    template <class U>
    TableAllocator(const TableAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        std::size_t bytes = n * sizeof(T);
        if (bytes < kSpareMinBytes) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(SparePool::take(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        std::size_t bytes = n * sizeof(T);
        if (bytes < kSpareMinBytes) ::operator delete(p);
        else SparePool::give(p, bytes);
    }
    template <class U>
    bool operator==(const TableAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const TableAllocator<U>&) const noexcept {
        return false;
    }
};

template <class T>
using TableVector = std::vector<T, TableAllocator<T>>;

// The size a large table of one kind grows to at once: what the last stream of the process
// needed, so a stream like the last takes one spare block instead of a chain of new ones.
class SizeHint {
public:
    // The capacity for `wanted` elements of `element_size` bytes.
    std::size_t capacity(std::size_t wanted, std::size_t element_size) const {
        if (wanted * element_size < kSpareMinBytes) return wanted;
        std::size_t last = last_.load(std::memory_order_relaxed);
        return last * element_size <= kSparePoolBytes ? std::max(wanted, last) : wanted;
    }
    void remember(std::size_t capacity) {
        if (capacity) last_.store(capacity, std::memory_order_relaxed);
    }

private:
    std::atomic<std::size_t> last_{0};
};

// Makes room for one more element, growing by the hint.
template <class T>
void reserve_one_more(TableVector<T>& v, SizeHint& hint) {
    if (v.size() < v.capacity()) return;
    v.reserve(hint.capacity(std::max<std::size_t>(16, v.capacity() * 2), sizeof(T)));
}

// The home slot of an address in a table of 2^(64 - shift) slots. Objects near each other in
// memory get slots near each other (the address in 16-byte steps), so a stream walking a graph
// made in order touches its table in order, which the processor's prefetching follows, instead
// of missing the cache at every object. Each stretch of memory as long as the table spans is
// turned by Fibonacci hashing of the bits above it, so regular strides (large objects, separate
// heaps) still spread over the whole table.
inline std::size_t address_hash(const void* address, unsigned shift) {
    const std::uint64_t x = reinterpret_cast<std::uintptr_t>(address) >> 4;
    const unsigned bits = 64 - shift;
    const std::uint64_t stretch = ((x >> bits) * 0x9E3779B97F4A7C15ull) >> shift;
    return static_cast<std::size_t>((x + stretch) & ((std::uint64_t{1} << bits) - 1));
}

// Address -> small value (an identity, a block pointer), open addressing with linear probing;
// a default value means "absent".
template <class Value>
class AddressTable {
public:
    Value find(const void* address) const {
        if (slots_.empty()) return Value{};
        for (std::size_t i = address_hash(address, shift_);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.address == address) return slot.value;
            if (!slot.address) return Value{};
        }
    }
    // Files an address (never null), replacing an earlier value.
    void insert(const void* address, Value value) {
        // At most three quarters full: short probes, and less fresh memory for big graphs.
        if ((count_ + 1) * 4 > slots_.size() * 3) grow();
        for (std::size_t i = address_hash(address, shift_);; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (!slot.address || slot.address == address) {
                if (!slot.address) ++count_;
                slot = Slot{address, value};
                return;
            }
        }
    }
    template <class F>
    void for_each(F f) const {
        for (const Slot& slot : slots_)
            if (slot.address) f(slot.address, slot.value);
    }
    void clear() {
        TableVector<Slot>().swap(slots_);
        count_ = 0;
    }
    bool empty() const { return count_ == 0; }

private:
    struct Slot {
        const void* address = nullptr;
        Value value{};
    };
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        TableVector<Slot> old;
        old.swap(slots_);
        std::size_t size = old.empty() ? 64 : old.size() * 2;
        shift_ = 64;
        for (std::size_t n = size; n > 1; n >>= 1) --shift_;
        slots_.assign(size, Slot{});
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.address) insert(slot.address, slot.value);
    }

    TableVector<Slot> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 58;  // 64 - log2 of the slot count
};

// Writing side: address -> identity of the record written for it, and for an object written
// through shared pointers also the identity of its count record (1: kept, none written yet).
class WrittenTable {
public:
    struct Slot {
        const void* address = nullptr;
        std::uint32_t identity = 0;  // 0: no record yet
        std::uint32_t counts = 0;
    };

    std::uint32_t find(const void* address) const {
        if (slots_.empty()) return 0;
        return slots_[probe(address)].identity;
    }
    // Files an address (never null) under an identity, replacing an earlier one.
    void insert(const void* address, std::uint32_t identity) { slot(address).identity = identity; }
    // The slot of an address (never null), added with nothing filed when it is new. The
    // reference holds while moves() stays the same.
    Slot& slot(const void* address) {
        if ((count_ + 1) * 4 > slots_.size() * 3) grow();
        Slot& found = slots_[probe(address)];
        if (!found.address) {
            found.address = address;
            ++count_;
        }
        return found;
    }
    void clear() {
        hint().remember(slots_.size());
        TableVector<Slot>().swap(slots_);
        count_ = 0;
        ++moves_;
    }
    // Counts the times the slots moved (grown or cleared).
    std::uint32_t moves() const { return moves_; }

private:
    static SizeHint& hint() {
        static SizeHint sizes;
        return sizes;
    }
    // The slot holding the address, or the empty slot where it would go.
    std::size_t probe(const void* address) const {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = address_hash(address, shift_);; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.address == address || !s.address) return i;
        }
    }
    void grow() {
        TableVector<Slot> old;
        old.swap(slots_);
        std::size_t size = hint().capacity(old.empty() ? 256 : old.size() * 2, sizeof(Slot));
        shift_ = 64;
        for (std::size_t n = size; n > 1; n >>= 1) --shift_;
        slots_.assign(size, Slot{});
        for (const Slot& s : old)
            if (s.address) slots_[probe(s.address)] = s;
        ++moves_;
    }

    TableVector<Slot> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 56;
    std::uint32_t moves_ = 0;
};

// Reading side: identity -> what was read. Identities of current streams count up from 2, so
// they index a vector; sparse ones (legacy files numbered objects by address) go to a map, so a
// damaged identity never makes a huge vector. An Entry has a `used` flag, false by default.
template <class Entry>
class ReadTable {
public:
    ReadTable() = default;
    ReadTable(const ReadTable&) = delete;
    ReadTable& operator=(const ReadTable&) = delete;

    const Entry* find(std::uint32_t identity) const {
        if (identity < dense_.size()) return dense_[identity].used ? &dense_[identity] : nullptr;
        if (sparse_.empty()) return nullptr;
        auto found = sparse_.find(identity);
        return found == sparse_.end() ? nullptr : &found->second;
    }
    void set(std::uint32_t identity, const Entry& entry) {
        if (identity < dense_.size() || identity <= 2 * count_ + 1024) {
            if (identity >= dense_.size()) {
                // Identities arrive counting up: room is reserved ahead, and only the entries
                // up to the identity are made (unused).
                if (identity >= dense_.capacity())
                    dense_.reserve(
                        hint().capacity(std::max<std::size_t>(identity + 1, dense_.capacity() * 2), sizeof(Entry)));
                if (identity == dense_.size()) dense_.emplace_back();
                else dense_.resize(std::size_t{identity} + 1);
            }
            if (!dense_[identity].used) ++count_;
            dense_[identity] = entry;
            dense_[identity].used = true;
        } else {
            if (sparse_.insert_or_assign(identity, entry).second) ++count_;
        }
    }
    void erase(std::uint32_t identity) {
        if (identity < dense_.size()) {
            if (dense_[identity].used) --count_;
            dense_[identity].used = false;
        } else if (sparse_.erase(identity)) {
            --count_;
        }
    }
    void clear() {
        hint().remember(dense_.capacity());
        TableVector<Entry>().swap(dense_);
        sparse_.clear();
        count_ = 0;
    }

private:
    static SizeHint& hint() {
        static SizeHint sizes;
        return sizes;
    }
    TableVector<Entry> dense_;
    std::unordered_map<std::uint32_t, Entry> sparse_;
    std::size_t count_ = 0;
};

}  // namespace quill::io

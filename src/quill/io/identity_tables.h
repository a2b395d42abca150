// The identity tables of a stream registry, kept flat because a saved game meets every object once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quill::io {

// Arrays of finished per-stream tables, kept for the next tables of the same thread: a stream's
// tables grow to megabytes and go with the stream, and fresh pages cost more than the tables'
// work. At most kSpareBytes are kept per element type.
constexpr std::size_t kSpareBytes = std::size_t{24} << 20;

template <class Slot>
class SpareArrays {
public:
    // An empty array with room for at least what the largest spare holds (none: no room).
    static std::vector<Slot> take_largest() {
        std::vector<std::vector<Slot>>& spare = arrays();
        std::vector<Slot> slots;
        if (spare.empty()) return slots;
        std::size_t best = 0;
        for (std::size_t i = 1; i < spare.size(); ++i)
            if (spare[i].capacity() > spare[best].capacity()) best = i;
        slots = std::move(spare[best]);
        spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(best));
        bytes() -= slots.capacity() * sizeof(Slot);
        return slots;
    }
    // An array of `size` default slots.
    static std::vector<Slot> take(std::size_t size) {
        std::vector<std::vector<Slot>>& spare = arrays();
        std::size_t best = spare.size();
        for (std::size_t i = 0; i < spare.size(); ++i)
            if (spare[i].capacity() >= size && (best == spare.size() || spare[i].capacity() < spare[best].capacity()))
                best = i;
        std::vector<Slot> slots;
        if (best != spare.size()) {
            slots = std::move(spare[best]);
            spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(best));
            bytes() -= slots.capacity() * sizeof(Slot);
        }
        slots.assign(size, Slot{});
        return slots;
    }
    // Keeps the array's memory (its elements are destroyed) unless it is small or too much is kept.
    static void give(std::vector<Slot>&& slots) {
        std::size_t size = slots.capacity() * sizeof(Slot);
        if (size < (std::size_t{64} << 10) || bytes() + size > kSpareBytes) return;
        slots.clear();
        arrays().push_back(std::move(slots));
        bytes() += size;
    }

private:
    static std::vector<std::vector<Slot>>& arrays() {
        thread_local std::vector<std::vector<Slot>> spare;
        return spare;
    }
    static std::size_t& bytes() {
        thread_local std::size_t held = 0;
        return held;
    }
};

// Address -> small value (an identity, a block pointer), open addressing with linear probing;
// a default value means "absent". The writing side files every object it wrote here.
template <class Value>
class AddressTable {
public:
    AddressTable() = default;
    AddressTable(const AddressTable&) = default;
    AddressTable& operator=(const AddressTable&) = default;
    AddressTable(AddressTable&&) noexcept = default;
    AddressTable& operator=(AddressTable&&) noexcept = default;
    ~AddressTable() { SpareArrays<Slot>::give(std::move(slots_)); }

    Value find(const void* address) const {
        if (slots_.empty()) return Value{};
        for (std::size_t i = index(address);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.address == address) return slot.value;
            if (!slot.address) return Value{};
        }
    }
    // Files an address (never null), replacing an earlier value.
    void insert(const void* address, Value value) {
        // At most three quarters full: short probes, and less fresh memory for big graphs.
        if ((count_ + 1) * 4 > slots_.size() * 3) grow();
        for (std::size_t i = index(address);; i = (i + 1) & mask()) {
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
        SpareArrays<Slot>::give(std::move(slots_));
        slots_ = std::vector<Slot>();
        count_ = 0;
    }
    bool empty() const { return count_ == 0; }

private:
    struct Slot {
        const void* address = nullptr;
        Value value{};
    };
    std::size_t mask() const { return slots_.size() - 1; }
    // Fibonacci hashing: the top bits of the product depend on every bit of the address
    // (the low bits of heap addresses hardly vary).
    std::size_t index(const void* address) const {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(address);
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        std::size_t size = old.empty() ? 64 : old.size() * 2;
        shift_ = 64;
        for (std::size_t n = size; n > 1; n >>= 1) --shift_;
        slots_ = SpareArrays<Slot>::take(size);
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.address) insert(slot.address, slot.value);
        SpareArrays<Slot>::give(std::move(old));
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    unsigned shift_ = 58;  // 64 - log2 of the slot count
};

using WrittenTable = AddressTable<std::uint32_t>;

// Reading side: identity -> what was read. Identities of current streams count up from 2, so
// they index a vector; sparse ones (legacy files numbered objects by address) go to a map, so a
// damaged identity never makes a huge vector.
template <class Entry>
class ReadTable {
public:
    ReadTable() = default;
    ReadTable(const ReadTable&) = delete;
    ReadTable& operator=(const ReadTable&) = delete;
    ~ReadTable() { SpareArrays<Slot>::give(std::move(dense_)); }

    const Entry* find(std::uint32_t identity) const {
        if (identity < dense_.size()) return dense_[identity].used ? &dense_[identity].entry : nullptr;
        auto found = sparse_.find(identity);
        return found == sparse_.end() ? nullptr : &found->second;
    }
    void set(std::uint32_t identity, const Entry& entry) {
        if (identity < dense_.size() || identity <= 2 * count_ + 1024) {
            if (identity >= dense_.size()) {
                std::vector<Slot> larger =
                    SpareArrays<Slot>::take(std::max<std::size_t>(identity + 1, dense_.size() * 2));
                std::copy(dense_.begin(), dense_.end(), larger.begin());
                SpareArrays<Slot>::give(std::move(dense_));
                dense_ = std::move(larger);
            }
            if (!dense_[identity].used) ++count_;
            dense_[identity] = Slot{entry, true};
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
        SpareArrays<Slot>::give(std::move(dense_));
        dense_ = std::vector<Slot>();
        sparse_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        Entry entry{};
        bool used = false;
    };
    std::vector<Slot> dense_;
    std::unordered_map<std::uint32_t, Entry> sparse_;
    std::size_t count_ = 0;
};

}  // namespace quill::io

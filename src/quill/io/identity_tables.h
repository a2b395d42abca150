// The identity tables of a stream registry, kept flat because a saved game meets every object once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quill::io {

// Address -> small value (an identity, a block pointer), open addressing with linear probing;
// a default value means "absent". The writing side files every object it wrote here.
template <class Value>
class AddressTable {
public:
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
        slots_.clear();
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
        slots_.assign(size, Slot{});
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.address) insert(slot.address, slot.value);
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
    const Entry* find(std::uint32_t identity) const {
        if (identity < dense_.size()) return dense_[identity].used ? &dense_[identity].entry : nullptr;
        auto found = sparse_.find(identity);
        return found == sparse_.end() ? nullptr : &found->second;
    }
    void set(std::uint32_t identity, const Entry& entry) {
        if (identity < dense_.size() || identity <= 2 * count_ + 1024) {
            if (identity >= dense_.size()) dense_.resize(std::max<std::size_t>(identity + 1, dense_.size() * 2));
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
        dense_.clear();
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

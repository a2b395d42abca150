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
        if ((count_ + 1) * 2 > slots_.size()) grow();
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
    std::size_t index(const void* address) const {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(address);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<std::size_t>(x) & mask();
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.address) insert(slot.address, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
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

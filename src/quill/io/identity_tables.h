// The identity tables of a stream registry, kept flat because a saved game meets every object once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quill::io {

// Writing side: object address -> identity, open addressing with linear probing.
class WrittenTable {
public:
    // The identity filed for an address, or 0.
    std::uint32_t find(const void* address) const {
        if (slots_.empty()) return 0;
        for (std::size_t i = index(address);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.address == address) return slot.identity;
            if (!slot.address) return 0;
        }
    }
    // Files a new address (never null).
    void insert(const void* address, std::uint32_t identity) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        for (std::size_t i = index(address);; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (!slot.address || slot.address == address) {
                if (!slot.address) ++count_;
                slot = Slot{address, identity};
                return;
            }
        }
    }
    void clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        const void* address = nullptr;
        std::uint32_t identity = 0;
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
            if (slot.address) insert(slot.address, slot.identity);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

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
            if (sparse_.emplace(identity, entry).second) ++count_;
            else sparse_[identity] = entry;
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

// A node's attributes: an ordered map from narrow name to wide value, kept as one sorted array.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace quill::kestrel::xml {

class NodeArena;

// Behaves as std::map<std::string, std::u16string> does for the operations below: names
// unique, iteration in byte-wise order of the names. Nodes hold a handful of attributes, so
// one sorted array (one allocation, built once when a document is read) serves better than a
// tree of separately allocated entries. A loaded document's nodes take their arrays from the
// document's arena, which the node keeps alive; such an array never leaves its node: a map
// that has to grow, or that is moved or swapped, moves its entries to the heap first. Inserting
// or erasing moves later entries: iterators and references to entries stay valid only until
// the map changes.
class AttributeMap {
public:
    using key_type = std::string;
    using mapped_type = std::u16string;
    using value_type = std::pair<std::string, std::u16string>;
    using size_type = std::size_t;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    AttributeMap() = default;
    AttributeMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) emplace(entry.first, entry.second);
    }
    AttributeMap(const AttributeMap& other) : AttributeMap() {
        reserve(other.size_);
        for (const value_type& entry : other) {
            new (data_ + size_) value_type(entry);
            ++size_;
        }
    }
    AttributeMap(AttributeMap&& other) {
        other.leave_arena();
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    AttributeMap& operator=(const AttributeMap& other) {
        if (this != &other) {
            AttributeMap copy(other);
            swap(copy);
        }
        return *this;
    }
    AttributeMap& operator=(AttributeMap&& other) {
        AttributeMap taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~AttributeMap() { release(); }

    void swap(AttributeMap& other) {
        leave_arena();
        other.leave_arena();
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(arena_, other.arena_);
    }

    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    const_iterator cbegin() const { return data_; }
    const_iterator cend() const { return data_ + size_; }

    bool empty() const { return size_ == 0; }
    size_type size() const { return size_; }
    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }
    void reserve(size_type count) {
        if (count > capacity_) move_to(count);
    }

    iterator lower_bound(const std::string& name) { return std::lower_bound(begin(), end(), name, less_name); }
    const_iterator lower_bound(const std::string& name) const {
        return std::lower_bound(begin(), end(), name, less_name);
    }
    iterator find(const std::string& name) {
        const iterator at = lower_bound(name);
        return at != end() && at->first == name ? at : end();
    }
    const_iterator find(const std::string& name) const {
        const const_iterator at = lower_bound(name);
        return at != end() && at->first == name ? at : end();
    }
    size_type count(const std::string& name) const { return find(name) != end() ? 1 : 0; }

    // Adds the entry unless the name is there; the existing entry then stays.
    std::pair<iterator, bool> emplace(std::string name, std::u16string value) {
        const iterator at = lower_bound(name);
        if (at != end() && at->first == name) return {at, false};
        return {insert_at(static_cast<uint32_t>(at - begin()), std::move(name), std::move(value)), true};
    }
    std::pair<iterator, bool> insert(value_type entry) {
        return emplace(std::move(entry.first), std::move(entry.second));
    }
    // The same, in constant time when the name sorts after every name there (as when a sorted
    // list is copied in order).
    iterator emplace_hint(const_iterator, std::string name, std::u16string value) {
        if (size_ == 0 || data_[size_ - 1].first < name) return insert_at(size_, std::move(name), std::move(value));
        return emplace(std::move(name), std::move(value)).first;
    }
    std::pair<iterator, bool> insert_or_assign(std::string name, std::u16string value) {
        const iterator at = lower_bound(name);
        if (at != end() && at->first == name) {
            at->second = std::move(value);
            return {at, false};
        }
        return {insert_at(static_cast<uint32_t>(at - begin()), std::move(name), std::move(value)), true};
    }

    std::u16string& operator[](const std::string& name) { return emplace(name, std::u16string()).first->second; }
    std::u16string& at(const std::string& name) {
        const iterator found = find(name);
        if (found == end()) throw std::out_of_range("AttributeMap::at");
        return found->second;
    }
    const std::u16string& at(const std::string& name) const {
        const const_iterator found = find(name);
        if (found == end()) throw std::out_of_range("AttributeMap::at");
        return found->second;
    }

    size_type erase(const std::string& name) {
        const iterator found = find(name);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    iterator erase(const_iterator position) {
        const iterator at = begin() + (position - begin());
        std::move(at + 1, end(), at);
        --size_;
        data_[size_].~value_type();
        return at;
    }

    friend bool operator==(const AttributeMap& a, const AttributeMap& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const AttributeMap& a, const AttributeMap& b) { return !(a == b); }

private:
    friend class NodeArena;

    static bool less_name(const value_type& entry, const std::string& name) { return entry.first < name; }

    iterator insert_at(uint32_t place, std::string name, std::u16string value) {
        if (size_ == capacity_) move_to(capacity_ ? size_type{capacity_} * 2 : 4);
        new (data_ + size_) value_type(std::move(name), std::move(value));
        ++size_;
        std::rotate(data_ + place, data_ + size_ - 1, data_ + size_);
        return data_ + place;
    }

    // The entries moved into a heap array of `capacity` entries.
    void move_to(size_type capacity) {
        if (capacity > UINT32_MAX) throw std::length_error("AttributeMap");
        auto* data = static_cast<value_type*>(::operator new(capacity * sizeof(value_type)));
        for (uint32_t i = 0; i < size_; ++i) {
            new (data + i) value_type(std::move(data_[i]));
            data_[i].~value_type();
        }
        const uint32_t size = size_;
        size_ = 0;
        release();
        data_ = data;
        size_ = size;
        capacity_ = static_cast<uint32_t>(capacity);
    }

    // An array lent by an arena goes back with the arena's other blocks.
    void release() {
        clear();
        if (!arena_) ::operator delete(data_);
        data_ = nullptr;
        capacity_ = 0;
        arena_ = nullptr;
    }

    void leave_arena() {
        if (arena_) move_to(capacity_);
    }

    value_type* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    NodeArena* arena_ = nullptr;  // lent the array, or none (heap)
};

}  // namespace quill::kestrel::xml

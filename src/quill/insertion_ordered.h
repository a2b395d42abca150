// A map and a set that answer their entries in the order they were first added. For keys such as
// object handles, whose own order is that of their addresses and so changes from run to run: what
// is walked, saved or drawn from them then comes out alike in every run. Lookups go through a hash
// of the key; iterators stay valid until their entry is erased.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace quill {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class InsertionOrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) { *this = other; }
    InsertionOrderedMap(InsertionOrderedMap&& other) = default;
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this == &other) return *this;
        clear();
        for (const value_type& entry : other) (*this)[entry.first] = entry.second;
        return *this;
    }
    InsertionOrderedMap& operator=(InsertionOrderedMap&& other) = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    iterator find(const Key& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : found->second;
    }
    const_iterator find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : const_iterator(found->second);
    }
    std::size_t count(const Key& key) const { return index_.count(key); }

    // A new key goes last; a present one keeps its place.
    Value& operator[](const Key& key) {
        const auto found = index_.find(key);
        if (found != index_.end()) return found->second->second;
        entries_.emplace_back(key, Value());
        index_.emplace(key, std::prev(entries_.end()));
        return entries_.back().second;
    }

    // The entry after the erased one.
    iterator erase(const_iterator at) {
        index_.erase(at->first);
        return entries_.erase(at);
    }
    iterator erase(iterator at) { return erase(const_iterator(at)); }
    std::size_t erase(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return 0;
        entries_.erase(found->second);
        index_.erase(found);
        return 1;
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

private:
    std::list<value_type> entries_;
    std::unordered_map<Key, iterator, Hash, Equal> index_;
};

template <class Key, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class InsertionOrderedSet {
public:
    using key_type = Key;
    using value_type = Key;
    using const_iterator = typename std::list<Key>::const_iterator;
    using iterator = const_iterator;

    InsertionOrderedSet() = default;
    InsertionOrderedSet(const InsertionOrderedSet& other) { *this = other; }
    InsertionOrderedSet(InsertionOrderedSet&& other) = default;
    InsertionOrderedSet& operator=(const InsertionOrderedSet& other) {
        if (this == &other) return *this;
        clear();
        for (const Key& key : other) insert(key);
        return *this;
    }
    InsertionOrderedSet& operator=(InsertionOrderedSet&& other) = default;

    const_iterator begin() const { return keys_.begin(); }
    const_iterator end() const { return keys_.end(); }
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    std::size_t count(const Key& key) const { return index_.count(key); }

    // A new key goes last; true when it was new.
    bool insert(const Key& key) {
        if (index_.count(key)) return false;
        keys_.push_back(key);
        index_.emplace(key, std::prev(keys_.end()));
        return true;
    }
    std::size_t erase(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return 0;
        keys_.erase(found->second);
        index_.erase(found);
        return 1;
    }
    void clear() {
        index_.clear();
        keys_.clear();
    }

private:
    std::list<Key> keys_;
    std::unordered_map<Key, const_iterator, Hash, Equal> index_;
};

}  // namespace quill

// A node's attributes: an ordered map from narrow name to wide value, kept as one sorted array.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quill::kestrel::xml {

// Behaves as std::map<std::string, std::u16string> does for the operations below: names
// unique, iteration in byte-wise order of the names. Nodes hold a handful of attributes, so
// one sorted array (one allocation, built once when a document is read) serves better than a
// tree of separately allocated entries. Inserting or erasing moves later entries: iterators
// and references to entries stay valid only until the map changes.
class AttributeMap {
public:
    using key_type = std::string;
    using mapped_type = std::u16string;
    using value_type = std::pair<std::string, std::u16string>;
    using size_type = std::size_t;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    AttributeMap() = default;
    AttributeMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) emplace(entry.first, entry.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.begin(); }
    const_iterator cend() const { return entries_.end(); }

    bool empty() const { return entries_.empty(); }
    size_type size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    void reserve(size_type count) { entries_.reserve(count); }

    iterator lower_bound(const std::string& name) {
        return std::lower_bound(entries_.begin(), entries_.end(), name, less_name);
    }
    const_iterator lower_bound(const std::string& name) const {
        return std::lower_bound(entries_.begin(), entries_.end(), name, less_name);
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
        return {entries_.emplace(at, std::move(name), std::move(value)), true};
    }
    std::pair<iterator, bool> insert(value_type entry) {
        return emplace(std::move(entry.first), std::move(entry.second));
    }
    // The same, in constant time when the name sorts after every name there (as when a sorted
    // list is copied in order).
    iterator emplace_hint(const_iterator, std::string name, std::u16string value) {
        if (entries_.empty() || entries_.back().first < name) {
            entries_.emplace_back(std::move(name), std::move(value));
            return entries_.end() - 1;
        }
        return emplace(std::move(name), std::move(value)).first;
    }
    std::pair<iterator, bool> insert_or_assign(const std::string& name, std::u16string value) {
        auto [at, added] = emplace(name, std::u16string());
        at->second = std::move(value);
        return {at, added};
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
        entries_.erase(found);
        return 1;
    }
    iterator erase(const_iterator position) { return entries_.erase(position); }

    friend bool operator==(const AttributeMap& a, const AttributeMap& b) { return a.entries_ == b.entries_; }
    friend bool operator!=(const AttributeMap& a, const AttributeMap& b) { return !(a == b); }

private:
    static bool less_name(const value_type& entry, const std::string& name) { return entry.first < name; }

    std::vector<value_type> entries_;
};

}  // namespace quill::kestrel::xml

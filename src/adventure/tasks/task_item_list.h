// The items a task list shows now, in order: what the find-by-name and find-by-contour lists
// share. Entries are compared by identity.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "adventure/objects/takeable_scene_object.h"
#include "platform/random.h"

namespace quill::wander_trail {

class TaskItemList {
public:
    using ItemPtr = boost::shared_ptr<TakeableSceneObject>;
    using Items = std::vector<ItemPtr>;

    void add(const ItemPtr& item) {
        if (item) items_.push_back(item);
    }
    std::size_t count() const { return items_.size(); }
    const ItemPtr& at(std::size_t index) const { return items_[index]; }
    // An item of that name is listed.
    bool has(const std::string& name) const {
        for (const ItemPtr& item : items_)
            if (item->name() == name) return true;
        return false;
    }
    // The object itself is listed.
    bool contains(const TakeableSceneObject* item) const {
        return std::any_of(items_.begin(), items_.end(), [item](const ItemPtr& entry) { return entry.get() == item; });
    }
    // Erases the first entry that is the object; false when none is.
    bool erase(const TakeableSceneObject* item) {
        const auto found =
            std::find_if(items_.begin(), items_.end(), [item](const ItemPtr& entry) { return entry.get() == item; });
        if (found == items_.end()) return false;
        items_.erase(found);
        return true;
    }
    // Drops the entries past the first `size`.
    void truncate(std::size_t size) {
        if (items_.size() > size) items_.resize(size);
    }
    void clear() { items_.clear(); }
    // Lists candidates drawn at random until the list holds `size` entries or none is left; a
    // candidate is listed when it is not yet and `accepts` it. Uses the candidates up.
    template <class Item, class Accepts>
    void fill_at_random(std::vector<boost::shared_ptr<Item>>& candidates, std::size_t size, Accepts accepts) {
        std::size_t count = candidates.size();
        while (count > 0 && items_.size() < size) {
            const std::size_t i = static_cast<std::size_t>(static_cast<unsigned>(platform::rand())) % count;
            const boost::shared_ptr<Item>& candidate = candidates[i];
            if (!contains(candidate.get()) && accepts(*candidate)) add(candidate);
            candidates[i] = candidates[count - 1];
            --count;
        }
    }
    Items& items() { return items_; }
    const Items& items() const { return items_; }

private:
    Items items_;
};

}  // namespace quill::wander_trail

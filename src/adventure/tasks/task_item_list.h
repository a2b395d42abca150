// The items a task list shows now, in order: what the find-by-name and find-by-contour lists
// share so far.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

#include "adventure/objects/takeable_scene_object.h"

namespace quill::wander_trail {

class TaskItemList {
public:
    using ItemPtr = boost::shared_ptr<TakeableSceneObject>;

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

private:
    std::vector<ItemPtr> items_;
};

}  // namespace quill::wander_trail

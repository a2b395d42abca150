// The scene's find-by-contour task list: the least the conditions need of it so far (the items
// now listed, in order); admitting, panel and record come with the task objects' own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

#include "adventure/objects/takeable_scene_object.h"
#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class NecessaryObjectsByContourSceneObject : public WTSceneObject {
public:
    using ItemPtr = boost::shared_ptr<TakeableSceneObject>;

    void add_task_item(const ItemPtr& item) {
        if (item) items_.push_back(item);
    }
    std::size_t task_items_count() const { return items_.size(); }
    const ItemPtr& task_item(std::size_t index) const { return items_[index]; }
    // An item of that name is listed.
    bool has_task_item(const std::string& name) const {
        for (const ItemPtr& item : items_)
            if (item->name() == name) return true;
        return false;
    }

private:
    std::vector<ItemPtr> items_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByContourSceneObject,
                "class quill::wander_trail::NecessaryObjectsByContourSceneObject")

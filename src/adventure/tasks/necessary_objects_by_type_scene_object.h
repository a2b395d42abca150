// The scene's find-by-type task: the least the scene builder and the input handler need of it so
// far (a scene object of its class with the type entries it lists, found by type name); admitting,
// panel and record come with the task objects' own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>
#include <vector>

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class NecessaryObjectsByTypeSceneObject : public WTSceneObject {
public:
    struct TypeEntry {
        std::string type_name;
    };
    using EntryPtr = boost::shared_ptr<TypeEntry>;

    void add_type(const std::string& type_name);
    // The listed entry of that type; empty when none.
    EntryPtr find_type_entry(const std::string& type_name) const;

private:
    std::vector<EntryPtr> entries_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::NecessaryObjectsByTypeSceneObject,
                "class quill::wander_trail::NecessaryObjectsByTypeSceneObject")

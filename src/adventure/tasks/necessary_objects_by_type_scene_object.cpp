// The find-by-type task's factory and type entries.
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByTypeSceneObject)

namespace quill::wander_trail {

void NecessaryObjectsByTypeSceneObject::add_type(const std::string& type_name) {
    if (!find_type_entry(type_name)) entries_.push_back(boost::make_shared<TypeEntry>(TypeEntry{type_name}));
}

NecessaryObjectsByTypeSceneObject::EntryPtr NecessaryObjectsByTypeSceneObject::find_type_entry(
    const std::string& type_name) const {
    for (const EntryPtr& entry : entries_)
        if (entry->type_name == type_name) return entry;
    return nullptr;
}

}  // namespace quill::wander_trail

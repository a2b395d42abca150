// A task of finding things in a hidden-object scene (by name, by type or by outline), as the
// scene's other objects see it: the input handler, the conditions, the exits, the camera and the
// tutorial ask through this base, so the model never names the tasks themselves.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>
#include <string>

#include "adventure/objects/wt_scene_object.h"

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class FindTaskSceneObject : public WTSceneObject {
public:
    enum class Kind { by_name, by_type, by_contour };

    virtual Kind kind() const = 0;
    // The entries listed now (types, for the find-by-type task).
    virtual std::size_t task_count() const = 0;
    // A click on the object serves a listed entry.
    virtual bool asks_for(const kestrel_game::logic::BaseSceneObject& object) const = 0;
    // An item of that name is listed; never for a task that lists types.
    virtual bool lists_item(const std::string& /*name*/) const { return false; }
    // Takes still run or wait for their removal: the scene's exits wait too.
    virtual bool is_busy() const { return false; }
    // The panel shows every listed entry, each slot at rest in its place.
    virtual bool panel_settled() const { return false; }
};

// The scene's first task of that kind; empty when it has none.
boost::shared_ptr<FindTaskSceneObject> find_task_of(const kestrel_game::logic::BaseScene& scene,
                                                    FindTaskSceneObject::Kind kind);

}  // namespace quill::wander_trail

// The scene's objects falling along arcs to their targets: the moves in flight, which objects
// the input handler must leave alone while they fly, and the targets kept in the saved game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>
#include <optional>

#include "game_base/controllers/controller_manager.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game {
class ArcController;
}

namespace quill::wander_trail {

class RenderableSceneObject;

class DropObjectManager {
public:
    using ObjectPtr = boost::shared_ptr<RenderableSceneObject>;

    // One move in flight.
    struct ObjectDrop {
        boost::weak_ptr<kestrel_game::ArcController> controller;
        boost::weak_ptr<RenderableSceneObject> object;
        math::Point2<int> target;
        bool click_enabled = false;
    };

    DropObjectManager();
    ~DropObjectManager();
    DropObjectManager(const DropObjectManager&) = delete;
    DropObjectManager& operator=(const DropObjectManager&) = delete;

    // Moves the object from where it stands to the target in `time` seconds along an arc whose
    // x and y curves take the shape values given; the moved position is saved with the object.
    void drop_object(const ObjectPtr& object, const math::Point2<int>& target, float time, std::optional<float> x_ra,
                     std::optional<float> x_rb, std::optional<float> y_ra, std::optional<float> y_rb,
                     bool click_enabled);
    // Stops the object's first move where the last step put it.
    void break_drop(const RenderableSceneObject* object);
    // Steps the moves; a move whose time is used up lands exactly on its target.
    void update(float seconds);
    // Stops every move where it is.
    void clear();
    bool is_dropping(const RenderableSceneObject* object, bool* click_enabled = nullptr) const;
    const std::list<ObjectDrop>& drops() const { return drops_; }

    // A 4-byte version 0, then the moves (count; each a record version 1, the object, the target
    // and click_enabled). Reading places every saved object at its target; no move resumes.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    kestrel_game::ControllerManager controllers_;
    std::list<ObjectDrop> drops_;
};

}  // namespace quill::wander_trail

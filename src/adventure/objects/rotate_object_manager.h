// The scene's objects turning evenly to a final angle over a time: the turns in progress, which
// objects the input handler must leave alone while they turn, and the final angles kept in the
// saved game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class RenderableSceneObject;

class RotateObjectManager {
public:
    using ObjectPtr = boost::shared_ptr<RenderableSceneObject>;

    // One turn in progress; an object has at most one.
    struct ObjectRotation {
        boost::weak_ptr<RenderableSceneObject> object;
        float from = 0;
        float to = 0;
        math::Point2<float> center;
        float time = 0;
        float remaining = 0;
    };

    // Turns the object to `angle` radians about `center` over `time` seconds (at once for 0 or
    // less), replacing a turn it has; the angle is saved with the object.
    void rotate(const ObjectPtr& object, float angle, const math::Point2<float>& center, float time);
    // Steps every turn; a turn whose time is used up ends exactly at its final angle.
    void update(float seconds);
    // Forgets every turn; objects keep the angle they reached.
    void clear() { rotations_.clear(); }
    bool is_rotating(const RenderableSceneObject* object) const;
    const std::list<ObjectRotation>& rotations() const { return rotations_; }

    // A 4-byte version 0, then the turns (count; each a record version 0, the object, from, to,
    // the centre, time and remaining). Reading sets every saved object to its final angle.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    std::list<ObjectRotation> rotations_;
};

}  // namespace quill::wander_trail

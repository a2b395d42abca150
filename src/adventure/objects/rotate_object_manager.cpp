// Object rotations: even turns and their saved final angles.
#include "adventure/objects/rotate_object_manager.h"

#include <cstdint>
#include <vector>

#include "adventure/objects/renderable_scene_object.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::wander_trail {

// Keeps a list of turns in progress and moves each one's object in a straight line from its
// starting angle to its final one. A call to rotate adds or replaces an entry, and update steps
// the entries and drops those that are done or whose object is gone. The objects are held weakly,
// so a turn does not keep its object alive. A loaded game resumes no turn: the saved objects stand
// at their final angles.
void RotateObjectManager::rotate(const ObjectPtr& object, float angle, const math::Point2<float>& center, float time) {
    if (!object) return;
    object->set_angle_set(true);
    auto turn = rotations_.begin();
    while (turn != rotations_.end() && turn->object.lock() != object) ++turn;
    if (time <= 0) {
        object->set_rotation(angle, center);
        // A turn left in the list would pull the object away from this angle on the next update.
        if (turn != rotations_.end()) rotations_.erase(turn);
        return;
    }
    // The new turn starts from the angle the object has now, so replacing one midway causes no
    // jump.
    if (turn == rotations_.end()) turn = rotations_.insert(rotations_.end(), ObjectRotation{});
    *turn = ObjectRotation{object, object->angle(), angle, center, time, time};
}

void RotateObjectManager::update(float seconds) {
    for (auto turn = rotations_.begin(); turn != rotations_.end();) {
        const ObjectPtr object = turn->object.lock();
        if (!object) {
            turn = rotations_.erase(turn);
            continue;
        }
        turn->remaining -= seconds;
        if (turn->remaining <= 0) {
            object->set_rotation(turn->to, turn->center);
            turn = rotations_.erase(turn);
            continue;
        }
        // From 1 to 3 over 4 seconds with 1 second left: 1 + 2 * (1 - 0.25) = 2.5. The time is
        // above 0 here, since rotate stores no other turn.
        object->set_rotation(turn->from + (turn->to - turn->from) * (1 - turn->remaining / turn->time), turn->center);
        ++turn;
    }
}

bool RotateObjectManager::is_rotating(const RenderableSceneObject* object) const {
    for (const ObjectRotation& turn : rotations_)
        if (turn.object.lock().get() == object) return true;
    return false;
}

io::OStream& RotateObjectManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // The count goes out before the records, so the live turns are gathered first to make the two
    // agree.
    std::vector<const ObjectRotation*> live;
    for (const ObjectRotation& turn : rotations_)
        if (turn.object.lock()) live.push_back(&turn);
    out.write_int(static_cast<std::int32_t>(live.size()));
    for (const ObjectRotation* turn : live) {
        out.write_int(std::int32_t{0});
        io::write_item(out, turn->object);
        out.write_int(turn->from);
        out.write_int(turn->to);
        out.write_int(turn->center.x);
        out.write_int(turn->center.y);
        out.write_int(turn->time);
        out.write_int(turn->remaining);
    }
    return out;
}

io::IStream& RotateObjectManager::load(io::IStream& in) {
    rotations_.clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    if (!in.read_count(count, false)) return in;
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::int32_t record_version = 0;
        ObjectPtr object;
        ObjectRotation turn;
        in.read_int(record_version);
        io::read_item(in, object);
        in.read_coordinate(turn.from, "rotation's angle");
        in.read_coordinate(turn.to, "rotation's angle");
        in.read_coordinate(turn.center.x, "rotation's centre");
        in.read_coordinate(turn.center.y, "rotation's centre");
        in.read_seconds(turn.time, "rotation's time");
        in.read_seconds(turn.remaining, "rotation's time left");
        // The record is not put in the list; its other fields are read to keep the stream in step
        // for the next one.
        if (in && object) object->set_rotation(turn.to, turn.center);
    }
    return in;
}

}  // namespace quill::wander_trail

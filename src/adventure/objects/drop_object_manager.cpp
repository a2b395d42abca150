// Object drops: arc moves, their landing, and the saved targets.
#include "adventure/objects/drop_object_manager.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

#include "adventure/objects/renderable_scene_object.h"
#include "game_base/controllers/controllers.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::wander_trail {

// Moves objects along arcs by pairing two records: the controllers that compute the points, and a
// list of drops that remembers each object's target. The controllers write positions through
// callbacks as they are stepped, and the list is then swept for finished moves. The drops refer
// weakly to both controller and object, so either may go before the move ends.
DropObjectManager::DropObjectManager() = default;

DropObjectManager::~DropObjectManager() = default;

void DropObjectManager::drop_object(const ObjectPtr& object, const math::Point2<int>& target, float time,
                                    std::optional<float> x_ra, std::optional<float> x_rb, std::optional<float> y_ra,
                                    std::optional<float> y_rb, bool click_enabled) {
    if (!object) return;
    object->set_position_set(true);
    const math::Point2<int> start = object->position();
    auto controller = boost::make_shared<kestrel_game::ArcController>(
        math::Point2<float>(static_cast<float>(start.x), static_cast<float>(start.y)),
        math::Point2<float>(static_cast<float>(target.x), static_cast<float>(target.y)), time);
    // A shape value that was not given leaves the controller's own setting for that tangent in
    // place.
    if (x_ra) controller->set_start_tangent_x(*x_ra);
    if (x_rb) controller->set_end_tangent_x(*x_rb);
    if (y_ra) controller->set_start_tangent_y(*y_ra);
    if (y_rb) controller->set_end_tangent_y(*y_rb);
    // The callback holds the object weakly, so a move in flight does not keep it alive. Points are
    // rounded to the nearest whole position: 10.6 becomes 11, and -10.5 becomes -11.
    const boost::weak_ptr<RenderableSceneObject> weak = object;
    controller->set_callback([weak](const math::Point2<float>& point) {
        if (const ObjectPtr moving = weak.lock())
            moving->set_position(
                math::Point2<int>(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))));
    });
    drops_.push_back(ObjectDrop{controller, object, target, click_enabled});
    controllers_.add(controller);
}

void DropObjectManager::break_drop(const RenderableSceneObject* object) {
    for (auto drop = drops_.begin(); drop != drops_.end(); ++drop) {
        if (drop->object.lock().get() != object) continue;
        if (const auto controller = drop->controller.lock()) controller->finish();
        // The entry must go together with the controller: left in the list, it would be taken for
        // a finished move by the next update, which would put the object on its target. The return
        // is needed too, since erasing invalidates the iterator.
        drops_.erase(drop);
        return;
    }
}

void DropObjectManager::update(float seconds) {
    // The controllers step first, so a move that ends in this step lands in the same call. Below,
    // an expired controller counts as finished.
    controllers_.update(seconds);
    for (auto drop = drops_.begin(); drop != drops_.end();) {
        const auto controller = drop->controller.lock();
        if (controller && !controller->is_finished()) {
            ++drop;
            continue;
        }
        if (const ObjectPtr object = drop->object.lock()) object->set_position(drop->target);
        drop = drops_.erase(drop);
    }
}

void DropObjectManager::clear() {
    controllers_.finish_all();
    // With the entries gone, a later update has no target to move these objects to.
    drops_.clear();
}

bool DropObjectManager::is_dropping(const RenderableSceneObject* object, bool* click_enabled) const {
    for (const ObjectDrop& drop : drops_) {
        if (drop.object.lock().get() != object) continue;
        if (click_enabled) *click_enabled = drop.click_enabled;
        return true;
    }
    return false;
}

io::OStream& DropObjectManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    std::vector<const ObjectDrop*> live;
    // The count is written ahead of the records, so drops whose objects have gone are left out
    // first: three drops with one object gone write a count of 2 and two records.
    for (const ObjectDrop& drop : drops_)
        if (drop.object.lock()) live.push_back(&drop);
    out.write_int(static_cast<std::int32_t>(live.size()));
    for (const ObjectDrop* drop : live) {
        out.write_int(std::int32_t{1});
        io::write_item(out, drop->object);
        out.write_int(drop->target.x);
        out.write_int(drop->target.y);
        out.write_bool(drop->click_enabled);
    }
    return out;
}

io::IStream& DropObjectManager::load(io::IStream& in) {
    // Moves already in flight are dropped first, so they cannot shift objects after the saved
    // targets are applied.
    clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    if (!in.read_count(count, false)) return in;
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::int32_t record_version = 0;
        ObjectPtr object;
        math::Point2<int> target;
        bool click_enabled = false;
        in.read_int(record_version);
        io::read_item(in, object);
        in.read_int(target.x);
        in.read_int(target.y);
        // Records of version 0 have no click flag. It is read only to bring the stream to the next
        // record, as no move is started again.
        if (record_version >= 1) in.read_bool(click_enabled);
        // The stream is tested again so that a target cut short by a failed read is not applied.
        if (in && object) object->set_position(target);
    }
    return in;
}

}  // namespace quill::wander_trail

// Script scene objects: the script object's life, the objects it moves and turns, its record.
#include "adventure/objects/script_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_scripts.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_script.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Runs a scene object whose behaviour lives in a script: the scene's hooks reach the script
// object, and the script in turn names objects to drag, to turn with the cursor or to turn over
// time. The first two kinds advance in on_mouse_move and the last in on_update, in both cases
// before the script's own handler, which thus finds the objects already moved. The records hold
// weak pointers, so they never keep an object alive. create_script may leave no script object, so
// its users test for one. save and load must keep the same field order.
QUILL_REGISTER_FACTORY(quill::wander_trail::ScriptSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::LuaScriptSceneObject)

namespace quill::wander_trail {

namespace {

constexpr float kScriptPi = 3.1415927f;
constexpr float kScriptTwoPi = 6.2831855f;
// A script's saved state larger than this is refused on reading.
constexpr std::uint32_t kMaxScriptStateBytes = 64u * 1024u * 1024u;

// The script's debug drawing; nothing once the script object has gone.
class LuaDebugDrawRenderable : public kestrel_game::BaseRenderable {
public:
    explicit LuaDebugDrawRenderable(const std::weak_ptr<SceneObjectScript>& script) : script_(script) {}
    void on_draw(Brio::Graphics& g) override {
        if (const auto script = script_.lock()) script->draw_debug(g);
    }

private:
    std::weak_ptr<SceneObjectScript> script_;
};

// The signed angle at `centre` from the upward direction to `point`.
float script_angle_from_up(const math::Point2<float>& centre, const math::Point2<float>& point) {
    // Screen y grows downward, hence the minus: a point straight above gives 0, one to the right
    // pi/2, one to the left -pi/2.
    return std::atan2(point.x - centre.x, -(point.y - centre.y));
}

void write_script_point(io::OStream& out, const math::Point2<float>& point) {
    out.write_int(point.x);
    out.write_int(point.y);
}

void read_script_point(io::IStream& in, math::Point2<float>& point) {
    in.read_coordinate(point.x, "script object's point");
    in.read_coordinate(point.y, "script object's point");
}

template <class Record, class WriteFields>
void write_script_records(io::OStream& out, const LuaScriptSceneObject::Records<Record>& records,
                          WriteFields write_fields) {
    // The count goes out ahead of the records, so the live objects are gathered first: three
    // records with one object gone write a count of 2. The strong pointers keep those objects
    // alive until the last one is written.
    std::vector<std::pair<LuaScriptSceneObject::ObjectPtr, const Record*>> live;
    for (const auto& entry : records)
        if (auto object = entry.second.object.lock()) live.emplace_back(object, &entry.second);
    out.write_int(static_cast<std::int32_t>(live.size()));
    for (const auto& entry : live) {
        io::write_item(out, entry.first);
        out.write_int(std::int32_t{0});
        write_fields(*entry.second);
    }
}

template <class Record, class ReadFields>
void read_script_records(io::IStream& in, LuaScriptSceneObject::Records<Record>& records, ReadFields read_fields) {
    records.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, false)) return;
    for (std::int32_t i = 0; i < count && in; ++i) {
        LuaScriptSceneObject::ObjectPtr object;
        std::int32_t version = 0;
        Record record;
        io::read_item(in, object);
        in.read_int(version);
        read_fields(record);
        // Tested only after the fields are read: a record whose object is missing must still be
        // consumed, or the next one would start at the wrong place.
        if (!in || !object) continue;
        record.object = object;
        records[object] = record;
    }
}

}  // namespace

io::OStream& ScriptSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return WTSceneObject::save(out);
}

io::IStream& ScriptSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read to step over it; nothing here depends on its value.
    in.read_int(version);
    return WTSceneObject::load(in);
}

LuaScriptSceneObject::LuaScriptSceneObject() = default;

LuaScriptSceneObject::LuaScriptSceneObject(const std::string& script_name) : script_name_(script_name) {}

LuaScriptSceneObject::~LuaScriptSceneObject() { remove_debug_renderable(); }

void LuaScriptSceneObject::create_script() {
    // A script made by load is kept, with its restored state, when on_game_attached calls this
    // afterwards. An empty make function leaves script_ null.
    if (script_ || finished_) return;
    if (const auto make = scene_scripts().make_object_script) script_ = make(script_name_, *this);
}

void LuaScriptSceneObject::on_game_attached() {
    ScriptSceneObject::on_game_attached();
    create_script();
}

void LuaScriptSceneObject::remove_debug_renderable() {
    // The dispatcher was also handed this renderable, so dropping the pointer alone need not end
    // its drawing. A second call does nothing.
    if (debug_renderable_) debug_renderable_->remove();
    debug_renderable_.reset();
}

void LuaScriptSceneObject::on_game_detached() {
    ScriptSceneObject::on_game_detached();
    remove_debug_renderable();
    // The script object is kept: when attached again, the same one gets on_attach without a second
    // on_create.
    if (script_) script_->on_detach();
}

void LuaScriptSceneObject::load_properties() {
    if (!script_) return;
    if (is_design_mode()) {
        remove_debug_renderable();
        debug_renderable_ = boost::make_shared<LuaDebugDrawRenderable>(script_);
        const auto* scene = dynamic_cast<const WanderTrailScene*>(owner_scene());
        if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr)
            dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(debug_renderable_, 0, 3));
    }
    if (!created_) {
        // Set before the call, so that a nested load_properties cannot run on_create a second
        // time.
        created_ = true;
        script_->on_create();
    }
    script_->on_attach();
}

void LuaScriptSceneObject::on_update(float seconds) {
    ScriptSceneObject::on_update(seconds);
    // finish() only sets the flag, so a script that calls it is not destroyed inside its own call;
    // the removal waits for this update.
    if (finished_) {
        // The scene's frame step holds a copy of its list, so this object outlives its removal.
        if (owner_scene()) owner_scene()->remove_object(this);
        script_.reset();
        return;
    }
    for (auto entry = rotations_.begin(); entry != rotations_.end();) {
        const ObjectPtr object = entry->second.object.lock();
        if (!object) {
            entry = rotations_.erase(entry);
            continue;
        }
        const RotationRecord& turn = entry->second;
        const float current = object->angle();
        float angle = current;
        // min and max end the step on the target itself, which lets the exact comparison below
        // succeed: at 0.9 with target 1, speed 2 and 0.1 seconds, min(1.1, 1) gives 1. Angles
        // compare as plain numbers, so a turn from 10 to 350 degrees goes up by 340, not down by
        // 20.
        if (turn.target > current) angle = std::min(current + seconds * turn.speed, turn.target);
        else if (turn.target < current) angle = std::max(current - seconds * turn.speed, turn.target);
        object->set_rotation(angle, turn.center);
        if (turn.keep) object->set_angle_set(true);
        if (angle == turn.target) entry = rotations_.erase(entry);
        else ++entry;
    }
    if (script_) script_->on_update(seconds);
}

LuaScriptSceneObject::Point LuaScriptSceneObject::scene_cursor() const {
    const WanderTrailScene* scene = wander_trail_scene();
    if (!scene) return cursor_;
    const PointF at = scene->lua_wrapper().cursor_position();
    return Point(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

void LuaScriptSceneObject::start_drag(const ObjectPtr& object) {
    if (!object) return;
    const Point at = object->position();
    const Point cursor = scene_cursor();
    // An object at (100, 80) with the cursor at (90, 95) stores (10, -15); moving the cursor to
    // (120, 95) then puts it at (130, 80). Starting again replaces the record.
    dragged_objects_[object] = DragRecord{object, Point(at.x - cursor.x, at.y - cursor.y), false};
}

void LuaScriptSceneObject::start_cursor_rotation(const ObjectPtr& object, const PointF& center) {
    if (!object) return;
    const Point cursor = scene_cursor();
    // The start cursor and angle are fixed here and later moves are measured from them, so
    // rounding errors do not add up over a long turn.
    cursor_rotated_objects_[object] = CursorRotationRecord{
        object, center, PointF(static_cast<float>(cursor.x), static_cast<float>(cursor.y)), object->angle(), false};
}

void LuaScriptSceneObject::rotate_to(const ObjectPtr& object, float target, const PointF& center, float speed) {
    if (!object) return;
    // A target of 90 and a speed of 45 are stored as about 1.571 and 0.785 radians, two seconds of
    // turning from angle 0. The object first moves at the next on_update.
    rotations_[object] = RotationRecord{object, target / 180 * kScriptPi, speed / 180 * kScriptPi, center, false};
}

void LuaScriptSceneObject::on_mouse_move(const Point& cursor) {
    cursor_ = cursor;
    for (const auto& entry : dragged_objects_) {
        const ObjectPtr object = entry.second.object.lock();
        if (!object) continue;
        object->set_position(Point(cursor.x + entry.second.offset.x, cursor.y + entry.second.offset.y));
        if (entry.second.keep) object->set_position_set(true);
    }
    const PointF now(static_cast<float>(cursor.x), static_cast<float>(cursor.y));
    for (const auto& entry : cursor_rotated_objects_) {
        const ObjectPtr object = entry.second.object.lock();
        if (!object) continue;
        const CursorRotationRecord& turn = entry.second;
        const Point at = object->position();
        // The stored centre is relative to the object, so it is added to the present position,
        // which a drag in the loop above may just have changed.
        const PointF centre(static_cast<float>(at.x) + turn.center.x, static_cast<float>(at.y) + turn.center.y);
        // Moving the cursor clockwise lowers the angle. From start angle 0, with the cursor first
        // above the centre and now to its right, the result is 0 - pi/2, which the loops below
        // wrap to about 4.712.
        float angle =
            turn.start_angle + (script_angle_from_up(centre, turn.start_cursor) - script_angle_from_up(centre, now));
        while (angle < 0) angle += kScriptTwoPi;
        while (angle > kScriptTwoPi) angle -= kScriptTwoPi;
        object->set_rotation(angle, turn.center);
        if (turn.keep) object->set_angle_set(true);
    }
    if (script_ && !finished_) script_->on_mouse_move();
}

void LuaScriptSceneObject::on_lb_down(const Point& cursor) {
    cursor_ = cursor;
    if (script_ && !finished_) script_->on_lb_down();
}

void LuaScriptSceneObject::on_lb_up(const Point& cursor) {
    cursor_ = cursor;
    if (script_ && !finished_) script_->on_lb_up();
}

io::OStream& LuaScriptSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    ScriptSceneObject::save(out);
    out.write_std_string(script_name_);
    out.write_bool(created_);
    out.write_bool(finished_);
    write_script_records(out, dragged_objects_, [&out](const DragRecord& record) {
        out.write_int(record.offset.x);
        out.write_int(record.offset.y);
        out.write_bool(record.keep);
    });
    write_script_records(out, cursor_rotated_objects_, [&out](const CursorRotationRecord& record) {
        write_script_point(out, record.center);
        write_script_point(out, record.start_cursor);
        out.write_int(record.start_angle);
        out.write_bool(record.keep);
    });
    write_script_records(out, rotations_, [&out](const RotationRecord& record) {
        out.write_int(record.target);
        out.write_int(record.speed);
        write_script_point(out, record.center);
        out.write_bool(record.keep);
    });
    // A finished script's state is left out, as create_script would refuse to make an object for
    // it.
    const bool has_script = script_ && !finished_;
    out.write_bool(has_script);
    if (has_script) {
        // The script writes into a stream of its own, kept as one block, so a reader that makes
        // no script object can step over it.
        std::stringbuf state;
        {
            io::OStream script_out(&state);
            script_->save(script_out);
            // Finished before str() copies the buffer, so the block holds the script's whole
            // output.
            script_out.finish();
        }
        out.write_std_string(state.str());
    }
    return out;
}

io::IStream& LuaScriptSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    ScriptSceneObject::load(in);
    in.read_string(script_name_);
    // A version 0 record has no created flag; true keeps on_create from running again on a
    // restored script.
    created_ = true;
    if (version > 0) in.read_bool(created_);
    in.read_bool(finished_);
    read_script_records(in, dragged_objects_, [&in](DragRecord& record) {
        in.read_int(record.offset.x);
        in.read_int(record.offset.y);
        in.read_bool(record.keep);
    });
    read_script_records(in, cursor_rotated_objects_, [&in](CursorRotationRecord& record) {
        read_script_point(in, record.center);
        read_script_point(in, record.start_cursor);
        in.read_coordinate(record.start_angle, "script object's angle");
        in.read_bool(record.keep);
    });
    read_script_records(in, rotations_, [&in](RotationRecord& record) {
        // Angle and speed are saved in radians, so they need no conversion here, unlike in
        // rotate_to.
        in.read_coordinate(record.target, "script object's angle");
        in.read_amount(record.speed, "script object's turning speed");
        read_script_point(in, record.center);
        in.read_bool(record.keep);
    });
    // Without this reset create_script would return early and the state would be loaded into the
    // former script object.
    script_.reset();
    bool has_script = false;
    in.read_bool(has_script);
    if (!in || !has_script) return in;
    if (version < 1) {
        // The old form keeps the script's state unframed: only a script object can read past it.
        create_script();
        if (script_) script_->load(in);
        return in;
    }
    std::string state;
    in.read_string(state);
    // An oversized state has already been taken from the stream here, but no script is made from
    // it.
    if (!in || state.size() > kMaxScriptStateBytes) return in;
    create_script();
    if (!script_) return in;
    // The script reads from a buffer of its own, so taking too few or too many bytes does not
    // shift the outer stream. The buffer is declared first because the stream reads from it and
    // must not outlive it.
    std::stringbuf buffer(state);
    io::IStream script_in(&buffer);
    script_->load(script_in);
    return in;
}

}  // namespace quill::wander_trail

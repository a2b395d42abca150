// Scene objects run by scripts. A ScriptSceneObject receives the scene's mouse moves and left
// button presses and releases; a LuaScriptSceneObject makes its script object from the Lua
// function named after the script, forwards its hooks to it, moves and turns objects for it, and
// keeps the script's own saved state in its record.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/objects/wt_scene_object.h"
#include "quill/insertion_ordered.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::wander_trail {

class RenderableSceneObject;
class SceneObjectScript;

class ScriptSceneObject : public WTSceneObject {
public:
    using Point = math::Point2<int>;

    // A 4-byte version 0, then the base record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    virtual void on_mouse_move(const Point& /*cursor*/) {}
    virtual void on_lb_down(const Point& /*cursor*/) {}
    virtual void on_lb_up(const Point& /*cursor*/) {}
};

class LuaScriptSceneObject : public ScriptSceneObject {
public:
    using PointF = math::Point2<float>;
    using ObjectPtr = boost::shared_ptr<RenderableSceneObject>;

    // An object following the cursor at the offset it had when the drag began.
    struct DragRecord {
        boost::weak_ptr<RenderableSceneObject> object;
        Point offset;
        bool keep = false;
    };
    // An object turned by the cursor about a centre relative to its position.
    struct CursorRotationRecord {
        boost::weak_ptr<RenderableSceneObject> object;
        PointF center;
        PointF start_cursor;
        float start_angle = 0;
        bool keep = false;
    };
    // An object turning towards a target angle at a speed (radians, radians per second).
    struct RotationRecord {
        boost::weak_ptr<RenderableSceneObject> object;
        float target = 0;
        float speed = 0;
        PointF center;
        bool keep = false;
    };
    // By the object's ownership (never taken for an object made where a gone one stood), in the
    // order they were started: saved and applied in that order.
    template <class Record>
    using Records = InsertionOrderedMap<boost::weak_ptr<RenderableSceneObject>, Record>;

    LuaScriptSceneObject();
    explicit LuaScriptSceneObject(const std::string& script_name);
    ~LuaScriptSceneObject() override;

    // A 4-byte version 1, the script object's record, the name, created, finished, the three
    // maps, has_script, then (when it is true) the script's own state as a length-prefixed block,
    // so a reader that makes no script steps over it.
    io::OStream& save(io::OStream& out) const override;
    // A version 0 record counts as created.
    io::IStream& load(io::IStream& in) override;

    // A finished script leaves its scene and drops its script object; rotations turn, then the
    // script's update.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    // on_create once in the object's life, then on_attach; in design mode the debug drawing.
    void load_properties() override;
    void on_mouse_move(const Point& cursor) override;
    void on_lb_down(const Point& cursor) override;
    void on_lb_up(const Point& cursor) override;

    // Makes the script object from the function named after the script, unless there is one or
    // the script has finished. A name that is no plain script name, a missing function, an error
    // or a result that is neither a table nor a userdata make none (errors go to "lua_error").
    void create_script();

    // What the script asks of its object.
    void finish() { finished_ = true; }
    void start_drag(const ObjectPtr& object);
    void stop_drag(const ObjectPtr& object) { dragged_objects_.erase(object); }
    void start_cursor_rotation(const ObjectPtr& object, const PointF& center);
    void stop_cursor_rotation(const ObjectPtr& object) { cursor_rotated_objects_.erase(object); }
    // Degrees and degrees per second.
    void rotate_to(const ObjectPtr& object, float target, const PointF& center, float speed);
    void stop_rotate_to(const ObjectPtr& object) { rotations_.erase(object); }
    bool is_rotating(const ObjectPtr& object) const { return rotations_.count(object) != 0; }

    const std::string& script_name() const { return script_name_; }
    // The script's name, by which the scene finds its scripts.
    const std::string& name() const { return script_name_; }
    bool created() const { return created_; }
    bool finished() const { return finished_; }
    const std::shared_ptr<SceneObjectScript>& script() const { return script_; }
    const boost::shared_ptr<kestrel_game::BaseRenderable>& debug_renderable() const { return debug_renderable_; }
    const Records<DragRecord>& dragged_objects() const { return dragged_objects_; }
    const Records<CursorRotationRecord>& cursor_rotated_objects() const { return cursor_rotated_objects_; }
    const Records<RotationRecord>& rotations() const { return rotations_; }

private:
    void remove_debug_renderable();
    // The cursor of the owner scene (as its input handler last saw it); the last one this object
    // was given while it is in no scene.
    Point scene_cursor() const;

    std::string script_name_;
    bool created_ = false;
    bool finished_ = false;
    std::shared_ptr<SceneObjectScript> script_;
    boost::shared_ptr<kestrel_game::BaseRenderable> debug_renderable_;
    Records<DragRecord> dragged_objects_;
    Records<CursorRotationRecord> cursor_rotated_objects_;
    Records<RotationRecord> rotations_;
    // The last cursor position the scene reported.
    Point cursor_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ScriptSceneObject, "class quill::wander_trail::ScriptSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::LuaScriptSceneObject, "class quill::wander_trail::LuaScriptSceneObject")

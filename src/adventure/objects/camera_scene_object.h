// The find-the-camera task: one object of the scene (this one) must be clicked. While the search
// runs the interface, the inventory, the scene's input handler and its find tasks are taken out,
// a camera input handler reports clicks, and a banner shows the task; misses run actions and,
// after a number of them or a time, a hint points at the camera.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <vector>

#include "adventure/objects/material_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class CameraInputHandler;
class FindCameraTaskRenderable;
class FindTaskSceneObject;
class InventoryGameObject;
class WanderTrailSceneInputHandler;

class CameraSceneObject : public MaterialSceneObject {
public:
    CameraSceneObject();
    CameraSceneObject(const std::string& name, std::int32_t deep_level);
    ~CameraSceneObject() override;

    // A 4-byte version 0, the material record, the two flags and the five references. The
    // miss count, the limits and the hint flag start afresh after a load.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // "find_camera_mode_click_material_object": a find, a miss, or the miss that gives the hint.
    void on_find_camera_click(const kestrel_game::logic::BaseAction& message);
    // Runs "hint_object" on this object, without end.
    void give_hint();

    std::uint32_t miss_clicks() const { return miss_clicks_; }
    std::uint32_t miss_clicks_to_hint() const { return miss_clicks_to_hint_; }
    bool hint_given() const { return hint_given_; }
    float time_to_hint() const { return time_to_hint_; }
    bool initialised() const { return initialised_; }
    bool taken() const { return taken_; }
    const Actions& miss_click_actions() const { return miss_click_actions_; }
    const Actions& take_actions() const { return take_actions_; }
    const boost::shared_ptr<CameraInputHandler>& camera_input_handler() const { return camera_input_handler_; }
    const boost::shared_ptr<FindCameraTaskRenderable>& task_renderable() const { return task_renderable_; }

private:
    // A scene that joins a game again (a kept scene, or one restored from a save made during the
    // search) makes an input handler of its own: while the search runs it stays out of the scene
    // too, and is the one put back at the find, so the scene keeps one.
    void hold_rejoined_input_handler();
    void take_out_scene_objects();
    void put_back_scene_objects();

    std::uint32_t miss_clicks_ = 0;
    std::uint32_t miss_clicks_to_hint_ = 3;
    bool hint_given_ = false;
    float time_to_hint_ = 10.0f;
    bool initialised_ = false;
    bool taken_ = false;
    Actions miss_click_actions_;
    Actions take_actions_;
    HolderPtr object_node_;
    HolderPtr miss_click_node_;
    HolderPtr take_node_;
    boost::shared_ptr<InventoryGameObject> inventory_;
    boost::shared_ptr<WanderTrailSceneInputHandler> scene_input_handler_;
    boost::shared_ptr<FindTaskSceneObject> find_by_name_task_;
    boost::shared_ptr<FindTaskSceneObject> find_by_type_task_;
    boost::shared_ptr<CameraInputHandler> camera_input_handler_;
    boost::shared_ptr<FindCameraTaskRenderable> task_renderable_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::CameraSceneObject, "class quill::wander_trail::CameraSceneObject")

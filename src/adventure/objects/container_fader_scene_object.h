// The objects an open container shows with its contents: a material object that calls back when
// clicked, the scene's one fader "container/fader" (a darkening picture over the window that
// closes the container using it when clicked) and the frame "container/frame/" + container name
// drawn in a tooltip style around the contents, which lets clicks inside its box through.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <string>

#include "adventure/objects/material_scene_object.h"

namespace quill::kestrel_game::logic {
class BaseScene;
}

namespace quill::wander_trail {

class ClickNotifyMaterialSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;

    // A 4-byte version 0, then the material record; the callback is not saved.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Sends "click_material_object", then calls the callback. Without a callback the click is
    // refused: no message, no call.
    void on_click(const Point& point) override;
    void set_click_callback(const std::function<void()>& callback) { click_callback_ = callback; }
    bool has_click_callback() const { return static_cast<bool>(click_callback_); }

private:
    std::function<void()> click_callback_;
};

class ContainerFaderSceneObject : public ClickNotifyMaterialSceneObject {
public:
    ContainerFaderSceneObject() : ClickNotifyMaterialSceneObject("container/fader", 0) {}

    // A 4-byte version 1, the click-notify record, the container name (absent in version 0).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // The scene's "container/fader" picture when it has one, else black at alpha 150 over the
    // application window.
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;

    const std::string& container_name() const { return container_name_; }
    void set_container_name(const std::string& name) { container_name_ = name; }

private:
    std::string container_name_;
};

class ContainerFrameSceneObject : public MaterialSceneObject {
public:
    ContainerFrameSceneObject() = default;
    ContainerFrameSceneObject(const std::string& container_name, const std::string& frame_style,
                              const Point& box_position, const Dimensions& box_size);

    // A 4-byte version 0, the material record, the container name, the style, the box.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Draws the frame picture the update after a renderable was made.
    void on_update(float seconds) override;
    // An empty picture now; the frame is drawn at the next update.
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;
    // The object's own test, outside the box: clicks inside reach the contents.
    bool hit_test(const Point& point) const override;

    const std::string& container_name() const { return container_name_; }
    const std::string& frame_style() const { return frame_style_; }
    const Point& box_position() const { return box_position_; }
    const Dimensions& box_size() const { return box_size_; }
    bool build_pending() const { return build_pending_; }

private:
    void build_frame();

    std::string container_name_;
    std::string frame_style_;
    Point box_position_;
    Dimensions box_size_{50, 50};
    bool build_pending_ = false;
};

// The scene's fader, named "container/fader"; empty when it has none.
boost::shared_ptr<ContainerFaderSceneObject> find_container_fader(const kestrel_game::logic::BaseScene& scene);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ClickNotifyMaterialSceneObject,
                "class quill::wander_trail::ClickNotifyMaterialSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::ContainerFaderSceneObject, "class quill::wander_trail::ContainerFaderSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::ContainerFrameSceneObject, "class quill::wander_trail::ContainerFrameSceneObject")

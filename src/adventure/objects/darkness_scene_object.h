// The effect objects of the two lanterns: a darkness object covers the scene and opens under the
// lit lantern's ray; an ultraviolet object shows only while the ultraviolet lantern is lit. Each
// copies its switch's state into its picture in the update after a matching action, and keeps
// the copy pending while it has no picture yet (the scene's resources still loading).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "adventure/objects/renderable_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class DarknessSceneObjectRenderable;
class UltraVioletSceneObjectRenderable;

class DarknessSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    ~DarknessSceneObject() override;

    // A 4-byte version 0, then the renderable object's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;

    // The object's "lantern_scale", else the common darkness node's, else 1.
    float lantern_scale() const { return lantern_scale_; }
    bool lantern_changed() const { return lantern_changed_; }
    const boost::shared_ptr<DarknessSceneObjectRenderable>& effect_renderable() const { return effect_; }

private:
    boost::shared_ptr<DarknessSceneObjectRenderable> effect_;
    float lantern_scale_ = 1;
    bool lantern_changed_ = true;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

class UltraVioletSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    ~UltraVioletSceneObject() override;

    // A 4-byte version 0, then the renderable object's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;

    bool lantern_changed() const { return lantern_changed_; }
    const boost::shared_ptr<UltraVioletSceneObjectRenderable>& effect_renderable() const { return effect_; }

private:
    bool lantern_changed_ = true;
    boost::shared_ptr<UltraVioletSceneObjectRenderable> effect_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DarknessSceneObject, "class quill::wander_trail::DarknessSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::UltraVioletSceneObject, "class quill::wander_trail::UltraVioletSceneObject")

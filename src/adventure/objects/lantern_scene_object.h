// The two light switches of a scene: the lantern ("lantern_on", "lantern_off"), which opens the
// darkness objects, and the ultraviolet lantern ("ultra_violet_on", "ultra_violet_off"), which
// shows the ultraviolet objects. They hold only their state, saved with the scene.
#pragma once

#include <memory>

#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

// What the two switches share; neither is the other's kind, so a lookup of one never finds the
// other.
class LightSwitchSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    ~LightSwitchSceneObject() override;

    // A 4-byte version 0, then the state as one byte.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;

    bool is_on() const { return lantern_on_; }

protected:
    // The action names that light and put out this switch.
    LightSwitchSceneObject(const char* on_action, const char* off_action);

private:
    const char* on_action_;
    const char* off_action_;
    bool lantern_on_ = false;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

class LanternSceneObject : public LightSwitchSceneObject {
public:
    LanternSceneObject();
};

class UltraVioletLanternSceneObject : public LightSwitchSceneObject {
public:
    UltraVioletLanternSceneObject();
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::LightSwitchSceneObject, "class quill::wander_trail::LightSwitchSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::LanternSceneObject, "class quill::wander_trail::LanternSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::UltraVioletLanternSceneObject,
                "class quill::wander_trail::UltraVioletLanternSceneObject")

// The base of every object of an adventure scene: a two-phase start that waits for the scene's
// resources before the object reads its properties.
#pragma once

#include "game_base/logic/base_scene_object.h"

namespace quill::wander_trail {

class WanderTrailScene;

// Attaching to a game only marks the properties pending; the first update that finds the scene's
// resources all loaded clears the mark and runs load_properties, once per attachment. Whatever
// needs a loaded picture or a property node belongs in that hook, never in a constructor.
class WTSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    WTSceneObject() = default;

    // A 4-byte version 0; reading ignores the version it finds.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Subclasses that override these call the base first.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // The one-time start after the scene's resources are ready; empty here.
    virtual void load_properties() {}

    // Runs load_properties when it is pending and the scene's resources object reports every
    // resource loaded (0 of 0 included); no resources object keeps it pending. The mark is
    // cleared before the hook runs, so a hook that updates the object does not run it twice.
    void check_pending_properties();

    bool properties_pending() const { return properties_pending_; }
    kestrel_game::logic::BaseScene* owner_scene() const { return scene(); }
    // The owner scene as an adventure scene; null in no scene or another kind of scene.
    WanderTrailScene* wander_trail_scene() const;

private:
    bool properties_pending_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WTSceneObject, "class quill::wander_trail::WTSceneObject")

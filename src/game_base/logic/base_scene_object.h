// Objects placed in a scene: an owner link kept by the scene and the hooks it calls.
#pragma once

#include "game_base/logic/base_object.h"

namespace quill::kestrel_game::logic {

// Scenes set and clear the owner link and call the hooks in their fixed order (see BaseScene).
class BaseSceneObject : public BaseObject {
public:
    // Calls on_update with the same time; containers call this, never on_update.
    void update(float seconds) { on_update(seconds); }

    BaseScene* scene() const { return scene_; }

    // The dispatcher of the session running this object's game. Valid only between
    // on_game_attached and on_game_detached; elsewhere it throws std::runtime_error.
    ActionDispatcher& action_dispatcher() const;
    // The same, or null when the object is not in a scene of an attached game.
    ActionDispatcher* find_action_dispatcher() const;

    virtual void on_update(float /*seconds*/) {}
    virtual void on_added_to_scene() {}
    virtual void on_removed_from_scene() {}
    virtual void on_game_attached() {}
    virtual void on_game_detached() {}

private:
    friend class BaseScene;

    BaseScene* scene_ = nullptr;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseSceneObject, "class quill::kestrel_game::logic::BaseSceneObject")

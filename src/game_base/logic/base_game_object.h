// Objects held by a game beside or as its scenes: an owner link kept by the game and the hooks
// it calls.
#pragma once

#include "game_base/logic/base_object.h"

namespace quill::kestrel_game::logic {

// Games set and clear the owner link and call the hooks in their fixed order (see BaseGame).
class BaseGameObject : public BaseObject {
public:
    // Calls on_update with the same time; containers call this, never on_update.
    void update(float seconds) { on_update(seconds); }

    BaseGame* game() const { return game_; }

    virtual void on_update(float /*seconds*/) {}
    virtual void on_added_to_game() {}
    virtual void on_removed_from_game() {}
    virtual void on_game_attached() {}
    virtual void on_game_detached() {}

private:
    friend class BaseGame;

    BaseGame* game_ = nullptr;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseGameObject, "class quill::kestrel_game::logic::BaseGameObject")

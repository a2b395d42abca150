// Scene objects that receive cursor input from the game screen while their game runs.
#pragma once

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game::logic {

// Joining a running game sends attach_input_handler, leaving it detach_input_handler; the game
// screen's input control forwards the cursor to the handlers it was told of.
class BaseInputHandler : public BaseSceneObject {
public:
    // Stores the point, then calls on_mouse_move: the hook sees the new position.
    void mouse_move(const math::Point2<int>& point, bool handled) {
        position_ = point;
        on_mouse_move(handled);
    }
    void lb_down(bool handled) { on_lb_down(handled); }
    void lb_up(bool handled) { on_lb_up(handled); }

    // The last cursor position given, in the coordinates of the screen's input area.
    const math::Point2<int>& position() const { return position_; }

    // Subclasses that override these call them, to keep the messages.
    void on_game_attached() override;
    void on_game_detached() override;

    virtual void on_mouse_move(bool handled) = 0;
    virtual void on_lb_down(bool handled) = 0;
    virtual void on_lb_up(bool handled) = 0;

private:
    math::Point2<int> position_;
};

struct AttachInputHandlerAction : BaseAction {
    explicit AttachInputHandlerAction(BaseInputHandler* handler);
    BaseInputHandler* handler;
};

struct DetachInputHandlerAction : BaseAction {
    explicit DetachInputHandlerAction(BaseInputHandler* handler);
    BaseInputHandler* handler;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseInputHandler, "class quill::kestrel_game::logic::BaseInputHandler")

// The input handler of the find-the-camera task: a left press names the material object under
// the pointer to the task, which tells the camera from a miss.
#pragma once

#include "game_base/logic/base_input_handler.h"

namespace quill::wander_trail {

class CameraInputHandler : public kestrel_game::logic::BaseInputHandler {
public:
    CameraInputHandler();
    ~CameraInputHandler() override;

    // A 4-byte version 0 and nothing else.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_mouse_move(bool /*handled*/) override {}
    // Without the flag: "find_camera_mode_click_material_object" with the topmost visible
    // material object under the pointer; nothing over empty background.
    void on_lb_down(bool handled) override;
    void on_lb_up(bool /*handled*/) override {}
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::CameraInputHandler, "class quill::wander_trail::CameraInputHandler")

// A push button drawn as a scene object: normal, active (hovered) and selected (pressed)
// pictures, and a click, a press and a release over the button, that sends
// "game_button_open" and runs the button's own action list.
#pragma once

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class ButtonSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;

    // A 4-byte version 0, then the material record; the pressed state is not kept.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Binds the list of P + "/button/actions".
    void on_game_attached() override;
    void on_game_detached() override;
    void on_mouse_enter() override;
    void on_mouse_leave() override;
    void on_click(const Point& point) override;
    // A release over the button after a press on it is a click; any release ends the press.
    void on_release(const Point& point) override;

    // "" the normal picture, else "buttons/" + resource id + "_" + look, falling back to the
    // normal picture; nothing for a picture that is not an image.
    void set_look(const std::string& look);

    bool pressed() const { return pressed_; }
    const Actions& button_actions() const { return button_actions_; }

private:
    bool pressed_ = false;
    Actions button_actions_;
    HolderPtr button_holder_;
    HolderPtr button_actions_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ButtonSceneObject, "class quill::wander_trail::ButtonSceneObject")

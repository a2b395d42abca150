// The interface's info button: while a scene has named a text ("set_game_info"), the normal
// button opens the game-info dialog with it; otherwise a disabled-looking button in its place
// opens the dialog with the fixed "nothing to tell" text. The text key is saved with the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/logic/base_game_object.h"

namespace quill::kestrel_game::gui {
class ButtonWithSpots;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
class ActionDispatcher;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class InfoGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using ButtonPtr = boost::shared_ptr<kestrel_game::gui::ButtonWithSpots>;

    InfoGameObject();
    ~InfoGameObject() override;

    // A 4-byte version 0, then the text key.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;
    // "attach_control" for each, layer 1, priority 1.
    virtual void attach_controls(kestrel_game::gui::ButtonWithSpots& button,
                                 kestrel_game::gui::ButtonWithSpots& disabled_button);

    const std::string& text_key() const { return text_key_; }
    const ButtonPtr& button() const { return button_; }
    const ButtonPtr& disabled_button() const { return disabled_button_; }

    void on_action(const kestrel_game::logic::BaseAction& message);
    // The normal button shows while there is a text, the disabled one otherwise.
    void update_buttons();
    // Each does nothing when its button should be hidden.
    void on_info_clicked();
    void on_disabled_info_clicked();

private:
    ButtonPtr make_button(const std::string& spot_node, bool fit_holder);
    void show_info_dialog(const std::string& key);

    std::string text_key_;
    ButtonPtr button_;
    ButtonPtr disabled_button_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InfoGameObject, "class quill::wander_trail::InfoGameObject")

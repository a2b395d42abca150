// The game's message box: a modal framed text with an OK button, or with a yes and a no button.
// The answer goes to the opener's handler, or waits until the opener asks for it.
#pragma once

#include <functional>
#include <string>

#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/skin/skin.h"

namespace sun_vale {

class GuiHost;

class MessageScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "message_screen";
    static constexpr float kShowSeconds = 0.2f;

    // Answers, and as a button set 0 the OK button, 1 yes and no.
    enum ButtonType : int { ok = 0, yes = 1, no = 2 };
    using Handler = std::function<void(ButtonType)>;

    // The text is the language string under the key. A button set other than 0 or 1 throws
    // quill::Exception "unknown button set type".
    MessageScreen(GuiHost* host, ButtonType button_set, const std::string& text_key, Handler handler);
    // The language string under the key with the values put in (a file named, say).
    MessageScreen(GuiHost* host, ButtonType button_set, const std::string& text_key,
                  const quill::kestrel::Skin::WideReplacements& values, Handler handler);
    // The text as given.
    MessageScreen(GuiHost* host, ButtonType button_set, const std::u16string& text, Handler handler);
    ~MessageScreen() override;

    // Records the answer, calls the handler, then queues the pop of the message. Only the first
    // choice counts: a click and a key in one frame answer once.
    void choose(ButtonType answer);
    // False while unanswered, leaving `answer` alone.
    bool answer(ButtonType& answer) const;
    // Escape says OK or no, Enter OK or yes.
    void on_escape() override;
    void on_enter() override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }

    ButtonType button_set() const { return button_set_; }
    const std::string& text_key() const { return text_key_; }
    SVStringButton& ok_button() { return ok_button_; }
    SVStringButton& yes_button() { return yes_button_; }
    SVStringButton& no_button() { return no_button_; }
    StaticTextSpotPropFarm& text() { return text_; }

private:
    MessageScreen(GuiHost* host, ButtonType button_set, Handler handler);

    ScreenBackGroundControl background_;
    StaticTextSpotPropFarm text_;
    SVStringButton ok_button_;
    SVStringButton yes_button_;
    SVStringButton no_button_;
    ButtonType button_set_;
    std::string text_key_;
    Handler handler_;
    bool answered_ = false;
    ButtonType answer_ = ok;
    FaderPushScreenEffect show_effect_;
};

}  // namespace sun_vale

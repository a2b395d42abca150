// The game's message box: a modal text with an OK button, or with a yes and a no button. The
// answer goes to the opener's handler, or waits until the opener asks for it.
#pragma once

#include <functional>
#include <string>

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class App;

class MessageScreen : public SVBasicScreen {
public:
    // Answers, and as a button set 0 the OK button, 1 yes and no.
    enum ButtonType : int { ok = 0, yes = 1, no = 2 };
    using Handler = std::function<void(ButtonType)>;

    // The text is the language string under the key. A button set other than 0 or 1 throws
    // quill::Exception "unknown button set type".
    MessageScreen(App* app, ButtonType button_set, const std::string& text_key, Handler handler);
    ~MessageScreen() override;

    // Records the answer, calls the handler, then queues the pop of the message.
    void choose(ButtonType answer);
    // False while unanswered, leaving `answer` alone.
    bool answer(ButtonType& answer) const;
    // Escape says OK or no, Enter OK or yes.
    void on_escape() override;
    void on_enter() override;

    ButtonType button_set() const { return button_set_; }
    const std::string& text_key() const { return text_key_; }

private:
    ButtonType button_set_;
    std::string text_key_;
    Handler handler_;
    bool answered_ = false;
    ButtonType answer_ = ok;
};

}  // namespace sun_vale

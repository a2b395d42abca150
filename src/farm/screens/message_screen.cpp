// The message box.
#include "farm/screens/message_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"
#include "quill/exception.h"

namespace sun_vale {

MessageScreen::MessageScreen(App* app, ButtonType button_set, const std::string& text_key, Handler handler)
    : SVBasicScreen(*app->screen_system(), "root/message_screen", "message_screen"),
      button_set_(button_set),
      text_key_(text_key),
      handler_(std::move(handler)) {
    control().set_dimensions({app->GetAppWidth(), app->GetAppHeight()});
    // A set no screen knows is the caller's fault: reported, and thrown as the system's own failure.
    if (button_set != ok && button_set != yes) {
        QUILL_THROW(quill::Exception("unknown button set type"));
    }
}

MessageScreen::~MessageScreen() = default;

void MessageScreen::choose(ButtonType answer) {
    answered_ = true;
    answer_ = answer;
    // The handler may drop this screen: what follows uses the system only.
    quill::kestrel::ScreenSystem& system = screen_system();
    if (handler_) {
        const Handler handler = handler_;
        handler(answer);
    }
    system.pop_screen();
}

bool MessageScreen::answer(ButtonType& answer) const {
    if (!answered_) return false;
    answer = answer_;
    return true;
}

// The constructor admits only the two sets.
void MessageScreen::on_escape() { choose(button_set_ == ok ? ok : no); }

void MessageScreen::on_enter() { choose(button_set_ == ok ? ok : yes); }

}  // namespace sun_vale

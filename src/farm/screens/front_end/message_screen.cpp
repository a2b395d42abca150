// The message box.
#include "farm/screens/front_end/message_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/hud/gui_host.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"
#include "quill/exception.h"

namespace sun_vale {

namespace {

// Shows a message with either an OK button or a yes/no pair and delivers one answer. The
// constructors that take a text or key build on the one that makes the controls, then set the text
// and reveal the buttons of the set. Clicks, Escape and Enter all end in choose, which records the
// answer, calls the handler and pops the screen.
constexpr char kMessagePath[] = "root/message_screen";

// ButtonType serves both as a set and as an answer. As a set, yes stands for the yes/no pair, and
// no is refused.
void check_message_button_set(MessageScreen::ButtonType set) {
    if (set != MessageScreen::ok && set != MessageScreen::yes) QUILL_THROW(quill::Exception("unknown button set type"));
}

}  // namespace

MessageScreen::MessageScreen(GuiHost* host, ButtonType button_set, Handler handler)
    : SVBasicScreen(*host->screen_system(), kMessagePath, kName),
      background_(&control(), kMessagePath),
      text_(&background_, std::string(kMessagePath) + "/text", std::string()),
      ok_button_(&control(), std::string(kMessagePath) + "/ok", kCommonPropertyManagerId,
                 std::string("root/button/ok/@label")),
      yes_button_(&control(), std::string(kMessagePath) + "/yes", kCommonPropertyManagerId,
                  std::string("root/button/yes/@label")),
      no_button_(&control(), std::string(kMessagePath) + "/no", kCommonPropertyManagerId,
                 std::string("root/button/no/@label")),
      button_set_(button_set),
      handler_(std::move(handler)),
      show_effect_(this, host->image_host(), kShowSeconds) {
    control().set_dimensions(host->app_size());
    // All three start hidden; the constructors that set a text show the ones that belong to the
    // set.
    ok_button_.hide();
    yes_button_.hide();
    no_button_.hide();
    ok_button_.set_click_handler([this] { choose(ok); });
    yes_button_.set_click_handler([this] { choose(yes); });
    no_button_.set_click_handler([this] { choose(no); });
}

// The delegated constructor has finished before the check, so if the check throws, the destructor
// still runs and releases the controls.
MessageScreen::MessageScreen(GuiHost* host, ButtonType button_set, const std::string& text_key, Handler handler)
    : MessageScreen(host, button_set, std::move(handler)) {
    text_key_ = text_key;
    text_.set_text_key(text_key);
    // A set no screen knows is the caller's fault: reported, and thrown as the system's own failure.
    check_message_button_set(button_set);
    ok_button_.set_visible(button_set == ok);
    yes_button_.set_visible(button_set == yes);
    no_button_.set_visible(button_set == yes);
}

MessageScreen::MessageScreen(GuiHost* host, ButtonType button_set, const std::string& text_key,
                             const quill::kestrel::Skin::WideReplacements& values, Handler handler)
    : MessageScreen(host, button_set, quill::kestrel::skin_text(text_key, values), std::move(handler)) {
    // Stored afterwards because the text is already resolved and the constructor called above
    // receives no key.
    text_key_ = text_key;
}

MessageScreen::MessageScreen(GuiHost* host, ButtonType button_set, const std::u16string& text, Handler handler)
    : MessageScreen(host, button_set, std::move(handler)) {
    text_.set_text(text);
    check_message_button_set(button_set);
    ok_button_.set_visible(button_set == ok);
    yes_button_.set_visible(button_set == yes);
    no_button_.set_visible(button_set == yes);
}

MessageScreen::~MessageScreen() = default;

// The answer is recorded before the handler runs, so a handler that asks for it, or causes another
// choice, finds the matter settled.
void MessageScreen::choose(ButtonType answer) {
    // A click and a key in one frame: the second would pop the opener too.
    if (answered_) return;
    answered_ = true;
    answer_ = answer;
    // The handler may drop this screen: what follows uses the system only.
    quill::kestrel::ScreenSystem& system = screen_system();
    if (handler_) {
        // Called through a copy, because dropping the screen would destroy handler_ while it is
        // still running.
        const Handler handler = handler_;
        handler(answer);
    }
    system.pop_screen();
}

// Leaves the argument untouched and returns false until a choice has been made.
bool MessageScreen::answer(ButtonType& answer) const {
    if (!answered_) return false;
    answer = answer_;
    return true;
}

// Escape gives the cautious answer: no for a yes/no pair, ok where that is the only button.
void MessageScreen::on_escape() {
    check_message_button_set(button_set_);
    choose(button_set_ == ok ? ok : no);
}

void MessageScreen::on_enter() {
    check_message_button_set(button_set_);
    choose(button_set_ == ok ? ok : yes);
}

}  // namespace sun_vale

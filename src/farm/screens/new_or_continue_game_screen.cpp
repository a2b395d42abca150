// The new-or-continue question.
#include "farm/screens/new_or_continue_game_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Asks how to enter a mode and turns the player's choice into one Result for the handler.
// Continue, return and Escape just store result_, which calculate reports at the next step. New
// game and load open modal screens owned here; when focus comes back both are destroyed, and a
// confirmed new game is reported from there.
struct ChoiceButton {
    const char* node;
    const char* label_key;
};

// In the order of NewOrContinueGameScreen::ButtonIndex.
const ChoiceButton kChoiceButtons[] = {
    {"/new_game", "root/button/new_game/@label"},
    {"/continue_game", "root/button/continue_game/@label"},
    {"/load", "root/button/menu_load/@label"},
    {"/return", "root/button/return/@label"},
};

}  // namespace

NewOrContinueGameScreen::NewOrContinueGameScreen(GuiHost& session, Handler handler, const std::string& mode,
                                                 const std::string& championship)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      background_(&control(), kPath),
      handler_(std::move(handler)),
      mode_(mode),
      championship_(championship) {
    // The enum value indexes both arrays, so a new ButtonIndex needs its row in kChoiceButtons at
    // the same position.
    for (int i = 0; i < button_count; ++i)
        buttons_[i] = std::make_shared<SVStringButton>(&background_, std::string(kPath) + kChoiceButtons[i].node,
                                                       quill::kestrel::kCommonPropertyManagerId,
                                                       std::string(kChoiceButtons[i].label_key));
    text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, std::string(kPath) + "/text", std::string());
    buttons_[new_game_button]->set_click_handler([this] { on_new_game(); });
    buttons_[continue_button]->set_click_handler([this] { result_ = continue_game; });
    buttons_[load_button]->set_click_handler([this] { on_load(); });
    buttons_[return_button]->set_click_handler([this] { result_ = cancel; });
    text_->set_text_key("root/new_or_continue_game/@text");
    control().set_dimensions(session.app_size());
}

NewOrContinueGameScreen::~NewOrContinueGameScreen() {
    question_.reset();
    load_screen_.reset();
}

void NewOrContinueGameScreen::on_new_game() {
    question_ = std::make_unique<MessageScreen>(session_, MessageScreen::yes, std::string(kPath) + "/@confirmation",
                                                [this](MessageScreen::ButtonType answer) {
                                                    // A yes just sets a flag, because the question is
                                                    // still in use while its handler runs. The report
                                                    // waits for on_focus_gained; with another answer the
                                                    // flag stays false and the choices remain open.
                                                    if (answer == MessageScreen::yes) confirmed_ = true;
                                                });
    screen_system().push_modal_screen(question_.get());
}

void NewOrContinueGameScreen::on_load() {
    load_screen_ = std::make_unique<LoadGameScreen>(*session_, mode_, championship_);
    load_screen_->skip_confirmation();
    // The system gets a raw pointer, so load_screen_ has to keep the object until focus returns
    // here.
    screen_system().push_modal_screen(load_screen_.get());
}

void NewOrContinueGameScreen::report(Result result) {
    screen_system().pop_screen();
    if (handler_) {
        const Handler handler = handler_;
        handler(result);
    }
}

void NewOrContinueGameScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (result_ == none) return;
    const Result result = result_;
    // Cleared before the report, since the handler may destroy this screen and no member may be
    // touched after it. If two buttons were clicked within one step, the later value wins: 1 then
    // 2 reports 2 (cancel).
    result_ = none;
    report(result);
}

void NewOrContinueGameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    question_.reset();
    load_screen_.reset();
    // The first time the screen gains focus nothing is confirmed yet, so it stops here, as it does
    // after a declined question or a closed load screen.
    if (!confirmed_) return;
    confirmed_ = false;
    report(new_game);
}

}  // namespace sun_vale

// The continue-day screen.
#include "farm/screens/continue_day_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Ends the farm day from a single button. The button, Escape and Enter only set close_requested_,
// and the next calculate() does the leaving and the popping, so no screen is popped from inside an
// input handler.
std::u16string continue_day_caption() {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value("root/button/cancel_day/@label") : std::u16string();
}

}  // namespace

ContinueDayScreen::ContinueDayScreen(GuiHost* session)
    : SVBasicScreen(*session->screen_system(), "root/continue_day_screen", "continue_day_screen"),
      session_(session),
      cancel_button_(&control(), "root/continue_day_screen/cancel", quill::kestrel::kCommonPropertyManagerId,
                     continue_day_caption(), false, -1, false),
      effect_(this, session->image_host(), 0.2f) {
    cancel_button_.set_click_handler([this] { close_requested_ = true; });
    // Captures the session and not this screen, and is kept by its id so that the destructor can
    // remove it. Left registered, it would still make the game leave the farm at shutdown after
    // this screen had gone.
    callback_id_ = session->add_shutdown_callback([session] {
        if (Game* game = session->game()) game->leave_farm();
    });
    set_without_fade(true);
}

ContinueDayScreen::~ContinueDayScreen() { session_->remove_shutdown_callback(callback_id_); }

void ContinueDayScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (!close_requested_) return;
    // Once: the two pops are queued a single time.
    close_requested_ = false;
    // The farm is left before the pops are requested, and a session without a game still gets both
    // pops.
    if (Game* game = session_->game()) game->leave_farm();
    screen_system().pop_screen();
    screen_system().pop_screen();
}

}  // namespace sun_vale

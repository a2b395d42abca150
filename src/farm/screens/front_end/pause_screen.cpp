// The pause screen.
#include "farm/screens/front_end/pause_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Covers the paused game with a picture until the player releases a mouse button or presses space.
// A child control as large as the application votes for those events, clears the host's pause
// request and then has the screen close itself. One effect object serves both directions: it runs
// forward to show the screen and in reverse to hide it.
PauseScreen::InputHandler::InputHandler(quill::kestrel::Control* parent, GuiHost* host, PauseScreen* screen)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId), host_(host), screen_(screen) {}

PauseScreen::InputHandler::~InputHandler() = default;

quill::kestrel::VotingResult PauseScreen::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult PauseScreen::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if ((key && key->key_code() == kSpaceKey) ||
        dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) != nullptr) {
        // Cleared before closing, since a request still set would have the game screen push the
        // pause again.
        if (host_) host_->set_pause_requested(false);
        screen_->resume_game();
    }
    // Others may still want the event.
    return false;
}

// The effect starts from half the application size: for 800 by 600 that is the point (400, 300).
PauseScreen::PauseScreen(GuiHost* host)
    : SVBasicScreen(*host->screen_system(), kPath, kName),
      host_(host),
      input_handler_(std::make_shared<InputHandler>(&control(), host, this)),
      pause_effect_(this, host->image_host(), {host->app_size().width / 2, host->app_size().height / 2}, {0, 0},
                    kEffectSeconds),
      pause_image_(&control(), std::string(kPath) + "/pause_image", quill::kestrel::kLangPropertyManagerId) {
    pause_text_ =
        std::make_shared<StaticTextSpotPropFarm>(&pause_image_, std::string(kPath) + "/text", "root/pause/@text");
    control().set_dimensions(host->app_size());
    input_handler_->set_dimensions(host->app_size());
    pause_picture_ = common_image("data/game/pause_back");
    pause_image_.set_image(pause_picture_.get());
    // Only the growing and shrinking show and hide it.
    set_without_fade(true);
}

// The handler holds a bare pointer to this screen and is shared, so it is taken out of the control
// tree before the screen goes.
PauseScreen::~PauseScreen() { input_handler_->detach_from_parent(); }

quill::kestrel::ScreenEffect* PauseScreen::create_show_effect() {
    pause_effect_.set_reverse(false);
    return &pause_effect_;
}

quill::kestrel::ScreenEffect* PauseScreen::create_hide_effect() {
    pause_effect_.set_reverse(true);
    return &pause_effect_;
}

// The flag stays set for good: a paused screen closes once and is not reused.
void PauseScreen::resume_game() {
    if (closing_) return;
    closing_ = true;
    close(true);
}

}  // namespace sun_vale

// The pause screen.
#include "farm/screens/front_end/pause_screen.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {
constexpr int kPauseSpaceKey = 32;
}

PauseScreen::InputHandler::InputHandler(quill::kestrel::Control* parent, App* app, PauseScreen* screen)
    : Control(parent, "", quill::kestrel::kLangPropertyManagerId), app_(app), screen_(screen) {}

quill::kestrel::VotingResult PauseScreen::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult PauseScreen::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    const bool release = dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) != nullptr;
    if (release || (key && key->key_code() == kPauseSpaceKey)) {
        app_->set_pause_requested(false);
        screen_->close(true);
    }
    return false;
}

PauseScreen::PauseScreen(App* app) : SVBasicScreen(*app->screen_system(), "root/pause_screen", kName) {
    input_handler_ = std::make_shared<InputHandler>(&control(), app, this);
    control().set_dimensions({app->GetAppWidth(), app->GetAppHeight()});
    set_without_fade(true);
}

PauseScreen::~PauseScreen() = default;

}  // namespace sun_vale

// The trophy panel of the statistics bar.
#include "farm/hud/trophy_panel_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/hud/gui_host.h"
#include "farm/hud/hud_screens.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/trophy_manager.h"
#include "game_base/gui/image_button_spot.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

TrophyPanelControl::TrophyPanelControl(quill::kestrel::Control* parent, const std::string& path, Game& game)
    : MacOSLikePanel(path, quill::kestrel::kCommonPropertyManagerId), game_(&game) {
    if (parent) parent->add_child(this);
}

// The dock was given raw pointers by add_control, so it is cleared before buttons_ lets go of the
// objects behind them.
TrophyPanelControl::~TrophyPanelControl() {
    clear();
    buttons_.clear();
}

// The picture is that of the next level: a trophy named "x" at level 0 gives a name ending in
// "x_1".
std::string TrophyPanelControl::picture_name(const Trophy& trophy) {
    return "data/trophy_room_a3d/trophys_in_game/" + trophy.name() + "_" + std::to_string(trophy.level() + 1);
}

// The pointers belong to the player's trophies and are used only within the update that asked for
// them. Without a player the list is empty, so the panel drops its buttons.
std::vector<Trophy*> TrophyPanelControl::ready_trophies() const {
    std::vector<Trophy*> ready;
    const boost::shared_ptr<User> player = game_->user();
    if (!player) return ready;
    for (const auto& trophy : player->trophies().trophies())
        if (trophy->can_advance(game_)) ready.push_back(trophy.get());
    return ready;
}

void TrophyPanelControl::on_update(float seconds) {
    MacOSLikePanel::on_update(seconds);
    const std::vector<Trophy*> ready = ready_trophies();
    // The same number keeps the buttons, even when other trophies are ready now.
    if (static_cast<int>(ready.size()) == shown_count_) return;
    // The old buttons leave the dock and then their parent before the last pointers kept here are
    // released.
    clear();
    for (const auto& button : buttons_) button->detach_from_parent();
    buttons_.clear();
    pictures_.clear();
    picture_names_.clear();
    shown_count_ = static_cast<int>(ready.size());
    const std::string button_path = name() + "/sv_button";
    const auto loader = boost::make_shared<SVUniversalSpotButton::SVImageLoader>();
    for (Trophy* trophy : ready) {
        auto button =
            std::make_shared<SVUniversalSpotButton>(this, button_path, quill::kestrel::kCommonPropertyManagerId);
        buttons_.push_back(button);
        // The handler captures the panel and not the trophy, so each button leads to the same
        // screen whichever picture it shows.
        button->set_click_handler([this] { open_trophy_screen(); });
        const std::string picture = picture_name(*trophy);
        // A missing picture leaves the icon empty.
        const ImageHandle image = SVResourceManager::has_instance()
                                      ? SVResourceManager::instance().get_image("common", picture)
                                      : ImageHandle();
        // Handles, names and buttons are added once per trophy, missing pictures included, so the
        // same index fits all three lists.
        pictures_.push_back(image);
        picture_names_.push_back(picture);
        // One image fills all four picture arguments, so the icon does not change with the
        // button's state.
        button->add_spot(quill::kestrel_game::gui::ImageButtonSpot::create(
            image, image, image, image, button_path + "/spots/icon", quill::kestrel::kCommonPropertyManagerId, loader));
        add_control(button.get());
    }
}

void TrophyPanelControl::open_trophy_screen() {
    // Asked at the click and not remembered from the last rebuild, because the ready trophies can
    // change while their number, and so the buttons, stay the same.
    Trophy* trophy = game_->ready_trophy();
    GuiHost* session = game_->session();
    if (!trophy || !session || !session->screen_system() || !HudScreens::make_trophy_screen) return;
    session->screen_system()->push_owned_modal_screen(HudScreens::make_trophy_screen(*session, *trophy));
}

}  // namespace sun_vale

// The difficulty screen.
#include "farm/screens/select_difficult_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Lets the player pick casual or hardcore and whether to have the tutorial, then writes the choice
// to the game and leaves. The constructor lays out buttons, texts and check box under paths that
// begin with kPath; both buttons lead to choose_difficulty(), which reads the check box, updates
// user and game, pops the screen and last runs the on_selected_ callback. User and game may each
// be absent, and their part is then skipped.
std::string difficult_path(const char* tail) { return std::string(SelectDifficultScreen::kPath) + tail; }

}  // namespace

SelectDifficultScreen::SelectDifficultScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      background_(&control(), kPath),
      title_image_(&control(), difficult_path("/title_image"), quill::kestrel::kLangPropertyManagerId),
      show_effect_(this, session.image_host(), kShowSeconds) {
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, difficult_path("/title_text"),
                                                      "root/headers/@difficult");
    casual_ = std::make_shared<SVStringButton>(&background_, difficult_path("/casual"),
                                               quill::kestrel::kCommonPropertyManagerId,
                                               std::string("root/button/difficult/@casual"));
    hardcore_ = std::make_shared<SVStringButton>(&background_, difficult_path("/hardcore"),
                                                 quill::kestrel::kCommonPropertyManagerId,
                                                 std::string("root/button/difficult/@hardcore"));
    check_box_ = std::make_shared<SVUniversalSpotButton>(&background_, difficult_path("/checkbox"),
                                                         quill::kestrel::kCommonPropertyManagerId);
    // What each difficulty means, under its button.
    casual_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, difficult_path("/casual_text"),
                                                            "root/button/difficult/@casual_desc");
    hardcore_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, difficult_path("/hardcore_text"),
                                                              "root/button/difficult/@hardcore_desc");
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    casual_->set_click_handler([this] { choose_difficulty(casual); });
    hardcore_->set_click_handler([this] { choose_difficulty(hardcore); });
    const Game* game = session.game();
    // Ticked beforehand only for a user who has not started the game's current mode; without a
    // user or a game it starts clear.
    check_box_->set_checked(session.user() && game && session.user()->mode_not_started(game->mode_name()));
    control().set_dimensions(session.app_size());
}

SelectDifficultScreen::~SelectDifficultScreen() = default;

void SelectDifficultScreen::choose_difficulty(Difficult difficulty) {
    const bool tutorial = tutorial_checked();
    // Clearing the shown steps lets the tutorial present them again. With the box clear they stay
    // as they are, and only the game's mark is reset.
    if (tutorial && session_->user()) session_->user()->clear_shown_tutorial_steps();
    if (Game* game = session_->game()) {
        game->set_difficulty(static_cast<std::int32_t>(difficulty));
        if (tutorial) game->set_mark(kTutorialFlag);
        else game->reset_mark(kTutorialFlag);
    }
    // Popped before the callback, so that a screen the callback pushes is not the one taken off.
    screen_system().pop_screen();
    if (on_selected_) {
        // Runs from a local copy, so the function object lives on even if the call replaces
        // on_selected_ or lets this screen go.
        const std::function<void()> on_selected = on_selected_;
        on_selected();
    }
}

}  // namespace sun_vale

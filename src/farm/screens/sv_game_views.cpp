// What the running game shows, as the farm's GUI makes it.
#include "farm/screens/sv_game_views.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/game_config_values.h"
#include "farm/hud/flying_text_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/item_stat_control.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/high_scores_screen.h"
#include "farm/screens/global_money_holder_control.h"
#include "farm/screens/mini_game_screens.h"
#include "farm/screens/perks_screen.h"
#include "farm/screens/skill_up_screen.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

// Lets the game rules open screens and make display pieces without knowing the GUI classes. The
// object registers itself on construction, and the rules then call it through the GameViews
// interface. The push methods get the host through views_app, and without a screen system they
// log, return or, for a skill-up, raise the level directly. The screens pushed here are handed
// over to the screen system, so nothing is kept in this object.
SVGameViews::SVGameViews() { set_game_views(this); }

SVGameViews::~SVGameViews() {
    // Clears the registration just when it is still this object's. If a second object registered
    // after this one, destroying the first leaves the second in place.
    if (game_views() == this) set_game_views(nullptr);
}

boost::shared_ptr<FlyingTextSink> SVGameViews::make_flying_text_control(Game& game) {
    return boost::make_shared<FlyingTextControl>(&game);
}

boost::shared_ptr<ItemStatSink> SVGameViews::make_item_stat_control(Game& game) {
    return boost::make_shared<ItemStatControl>(game);
}

std::unique_ptr<quill::kestrel::Control> SVGameViews::make_global_money_holder(Game& game) {
    return std::make_unique<GlobalMoneyHolderControl>(GlobalMoneyHolderControl::kPath, game);
}

namespace {

// Folds two checks into one: a result that is not null has a screen system, so callers use it
// without asking again.
GuiHost* views_app(const Game& game) {
    GuiHost* host = game.session();
    return host && host->screen_system() ? host : nullptr;
}

}  // namespace

// With a screen, the level is raised later, when the player presses OK there; without one it is
// raised here at once. Either way the level is counted through the same two game methods.
void SVGameViews::push_skill_up_screen(Game& game, bool helper) {
    if (GuiHost* host = views_app(game)) {
        host->screen_system()->push_owned_modal_screen(std::make_unique<SkillUpScreen>(host, &game, helper));
        return;
    }
    // Without a screen system the level the player earned is not held back.
    if (helper) game.raise_helper_level();
    else game.raise_level();
}

void SVGameViews::push_perks_screen(Game& game, bool helper) {
    GuiHost* host = views_app(game);
    // The candidates are checked before the screen is made, so a level-up with no perk left to
    // choose leaves a log line and no empty screen.
    if (!host || PerksScreen::candidates(game, helper).empty()) {
        quill::log_info().open() << "No perk to offer" << (helper ? " (helper)" : "") << '\n';
        return;
    }
    host->screen_system()->push_owned_modal_screen(std::make_unique<PerksScreen>(host, &game, helper));
}

void SVGameViews::push_mini_game_screen(Game& game, const std::string& name) {
    GuiHost* host = views_app(game);
    // The factory is a replaceable slot and may be unset, so it is tested before the call.
    if (!host || !MiniGameScreens::make_mini_game) {
        quill::log_info().open() << "No screens for the mini-game: " << name << '\n';
        return;
    }
    // Pushed as an ordinary screen, unlike the level-up and high-score screens, which are modal.
    host->screen_system()->push_owned_screen(MiniGameScreens::make_mini_game(*game.session(), name));
}

void SVGameViews::push_high_scores_screen(Game& game, const std::string& table) {
    GuiHost* host = views_app(game);
    if (!host || !game.session()) return;
    host->screen_system()->push_owned_modal_screen(
        std::make_unique<HighScoresScreen>(*game.session(), table, win_title(game)));
}

// Any mode other than the championship gets the career title. For a championship named "x", the
// name is read from "root/champings/x/@name" and put in place of %name% in the title text.
std::u16string SVGameViews::win_title(const Game& game) {
    if (game.mode_name() != kChampingMode) return quill::kestrel::skin_text("root/highscores/@won_career");
    return quill::kestrel::skin_text(
        "root/highscores/@won_championship",
        {{u"%name%", quill::kestrel::skin_text("root/champings/" + game.championship_name() + "/@name")}});
}

// The completion list is the farm game's own slot, which the loading screen fills.
void SVGameViews::push_hidden_object_screen(Game& game, const std::string& scene,
                                            const boost::shared_ptr<ConditionalActions>& /*complete_actions*/,
                                            const boost::shared_ptr<void>& saved_game) {
    GuiHost* host = views_app(game);
    GuiHost* session = game.session();
    // Unlike the mini-game above, a missing host or factory here returns without a log line.
    if (!host || !session || !MiniGameScreens::make_hidden_object) return;
    host->screen_system()->push_owned_screen(MiniGameScreens::make_hidden_object(*session, game, scene, saved_game));
}

}  // namespace sun_vale

// The mini-game host screen.
#include "farm/minigames/mini_game_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/minigames/mini_game_callback.h"
#include "farm/minigames/mini_game_controls.h"
#include "farm/rules/actions/game_actions.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/mini_game_screens.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/config/config_value.h"
#include "kestrel/mini_games/base_mini_game_control.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Runs one mini-game from its setup to its close. The constructor joins the control, its callback,
// the skip button and the action list; calculate then watches the callback's completed and left
// flags. A skip takes the same way, since the click merely sets the completed flag. The host
// closes from calculate when nothing covers it, and otherwise from on_focus_gained once the
// covering screen has gone.
const quill::kestrel::ConfigValueReadOnly<bool> mini_game_fast_skip_value("debug/@mini_game_fast_skip", false);

// The skip progress's animation, from the host's group "mini_game".
class SVA3dLoader : public BaseA3dLoader {
public:
    // This group is released by the destructor of MiniGameResources, not by the screen.
    boost::shared_ptr<quill::kestrel::a3d::Animation> load_animation(const std::string& name) override {
        return SVResourceManager::instance().get_animation("mini_game", name);
    }
};

quill::kestrel::ScreenSystem& host_screen_system(GuiHost& session) {
    // Thrown while the base class is being initialised, before any member of the screen is built.
    if (!session.screen_system()) throw std::logic_error("The mini-game screen needs the application's screens.");
    return *session.screen_system();
}

}  // namespace

MiniGameScreen::MiniGameScreen(GuiHost& session, const std::string& name)
    : SVBasicScreen(host_screen_system(session), holder_path(name), group_name(name)),
      name_(name),
      properties_(holder_path(name), kManagerId),
      actions_holder_(holder_path(name) + "/actions", kManagerId),
      session_(&session),
      game_(session.game()) {
    skip_time_ = properties_.get_float("skip_time", kDefaultSkipTime);

    control_ = make_farm_mini_game_control(name_);
    control_->set_callback(make_mini_game_callback(game_, name_, &properties_));

    skip_button_ =
        std::make_shared<SVUniversalSpotButton>(control_.get(), holder_path(name_) + "/skip_button", kManagerId, true);
    skip_button_->set_click_handler([this] { on_skip_click(); });
    control().add_child(control_.get());

    skip_progress_ = boost::make_shared<SVProgressA3DButtonSpot>(holder_path(name_) + "/skip_button/spots/progress",
                                                                 kManagerId, boost::make_shared<SVA3dLoader>(), true);
    skip_button_->add_spot(skip_progress_);

    actions_holder_.get_string("compleat_actions", "",
                               quill::properties::make_property_value_updater<const std::string&>(
                                   [this](const std::string& text) { set_complete_actions(text); }));

    skip_progress_->start_countdown(skip_time_);
    const boost::shared_ptr<User> player = game_ ? game_->user() : boost::shared_ptr<User>();
    // Restarting the countdown at zero replaces the wait set just above, so a player who has
    // already won this mini-game can skip it at once.
    if (mini_game_fast_skip_value.value() || (player && player->mini_game_completed(name_)))
        skip_progress_->start_countdown(0.0f);

    // Without a "play_list" value, "flycathcer" plays "data/music/flycathcer_playlist"; an empty
    // value starts no music.
    const std::string playlist = properties_.get_string("play_list", "data/music/" + name_ + "_playlist");
    if (!playlist.empty() && game_) play_music_playlist(playlist, "random", *game_);
}

MiniGameScreen::~MiniGameScreen() {
    // For "flycathcer" this is "mini_games_flycathcer", a different group from the
    // "mini_game_flycathcer" that the callback's resources release.
    if (SVResourceManager::has_instance()) SVResourceManager::instance().release_group(group_name(name_));
}

void MiniGameScreen::set_complete_actions(const std::string& text) {
    Game::describe_actions(text, actions_holder_.name(), kManagerId, complete_actions_);
}

void MiniGameScreen::on_skip_click() {
    if (!skip_progress_->is_done()) return;
    // Nothing ends here: the next calculate sees the flag and pays the reward as for a win.
    control_->callback()->set_completed(true);
    if (game_) game_->set_mark(name_ + "_skipped");
    // Keeps calculate from recording the win, so a skipped mini-game does not shorten the skip
    // wait next time.
    skipped_ = true;
}

void MiniGameScreen::calculate(float /*seconds*/) {
    if (finished_ || !control_ || !control_->callback()) return;
    const auto& callback = control_->callback();
    if (!callback->is_completed() && !callback->is_left()) return;
    // Set before the reward is paid, so neither later frames nor a nested call can pay it twice.
    finished_ = true;
    // Leaving without completing closes the host with no reward; if both flags are set, it counts
    // as a win.
    if (callback->is_completed() && game_) {
        game_->pay_reward_shown_later([this] {
            for (const quill::kestrel_game::logic::Action& action : complete_actions_) {
                // Each condition is tested just before its own action is dispatched, so an earlier
                // action in the list can affect whether a later one runs.
                if (utils::try_condition(action, *game_))
                    game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
            }
        });
        if (!skipped_) {
            if (const boost::shared_ptr<User> player = game_->user()) player->add_completed_mini_game(name_);
        }
    }
    // No action put a screen over the host: nothing would bring it back on top to close it.
    if (screen_system().no_pending_changes() && is_top_screen(*this)) close(true);
}

void MiniGameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    const std::string group = group_name(name_);
    if (SVResourceManager::has_instance() && !SVResourceManager::instance().is_group_loaded(group)) {
        SVResourceManager::instance().load_group(group, SVResourceManager::kPriorityCritical);
        // This runs again when the loading screen pops itself.
        screen_system().push_owned_screen(std::make_unique<LoadingScreen>(screen_system(), group, true, nullptr));
        // A finished host whose group is missing does not close on this pass; it waits for the
        // focus to return with the group loaded.
        return;
    }
    // Reached when a screen opened by the complete actions has gone and the host is on top again.
    if (finished_) close(true);
}

void MiniGameScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    if (SVResourceManager::has_instance())
        SVResourceManager::instance().load_group(group_name(name_), SVResourceManager::kPriorityCritical);
}

std::unique_ptr<quill::screens::Screen> make_mini_game_screen(GuiHost& session, const std::string& name) {
    return std::make_unique<MiniGameScreen>(session, name);
}

}  // namespace sun_vale

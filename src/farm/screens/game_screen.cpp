// The game screen.
#include "farm/screens/game_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <set>

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/app/sv_resource_manager.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/hud/item_stat_control.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/pests/skills.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/continue_day_screen.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/location_screen_loading_screen.h"
#include "farm/screens/front_end/pause_screen.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "farm/shop/change_capacity_obj.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/music_player.h"

namespace sun_vale {

namespace {

constexpr int kGameScreenSpaceKey = 32;

// The field's rectangle holders edit on the game screen while it is on top.
void game_screen_holders(bool on) {
    ObstacleRectanglePropertyHolder::set_game_screen_shown(on);
    RidgeRectangleHolder::set_game_screen_shown(on);
    ChangeCapacityRectanglePropertyHolder::set_game_screen_flag(on);
}

}  // namespace

GameScreen::InputHandler::InputHandler(quill::kestrel::Control* parent, App* app)
    : Control(parent, "", quill::kestrel::kLangPropertyManagerId), app_(app) {}

quill::kestrel::VotingResult GameScreen::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult GameScreen::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!event.handler() && key && key->key_code() == kGameScreenSpaceKey) app_->set_pause_requested(true);
    return false;
}

void GameScreen::Updater::on_update(float seconds) { screen_->update(seconds); }

GameScreen::SkillUpControl::SkillUpControl(Skills& skills, const std::string& name, float amount)
    : Control(kSkinPath, quill::kestrel::kLangPropertyManagerId), skill_(name) {
    progress_before_ = skills.k_progress(name);
    skills.add_k(name, amount);
    progress_after_ = skills.k_progress(name);
    quill::kestrel::KestrelPropertyHolder holder(kSkinPath, quill::kestrel::kLangPropertyManagerId);
    show_time_ = holder.get_float("show_time", 2.0f);
    hold_ = show_time_;
    show_accel_ = holder.get_float("show_accel", 1.25f);
}

void GameScreen::SkillUpControl::advance(float seconds) {
    if (alpha_ < 1.0f && !shown_) {
        alpha_ += show_accel_ * seconds;
        if (alpha_ >= 1.0f) {
            alpha_ = 1.0f;
            shown_ = true;
        }
    }
    if (shown_ && hold_ != 0.0f) {
        hold_ -= seconds;
        if (hold_ < 0.0f) hold_ = 0.0f;
    }
    if (hold_ != 0.0f) return;
    alpha_ -= show_accel_ * seconds;
    if (alpha_ < 0.0f) {
        alpha_ = 0.0f;
        finished_ = true;
    }
}

GameScreen::GameScreen(GameSession* session)
    : SVBasicScreen(*session->app()->screen_system(), "root/game_screen", kName),
      session_(session),
      app_(session->app()),
      game_(session->game()),
      farm_(game_ ? game_->current_farm().get() : nullptr),
      updater_(*this) {
    input_handler_ = std::make_shared<InputHandler>(&control(), app_);
    control().add_child(&updater_);
    const std::string location = farm_ ? farm_->location() : std::string();
    ambient_player_ = std::make_unique<AmbientAudioPlayer>("root/locations/" + location + "/farm/ambient",
                                                           "ambients_farm_" + location);
    control().set_dimensions({app_->GetAppWidth(), app_->GetAppHeight()});
    pause_pending_ = app_->pause_requested();
    app_->set_pause_requested(false);
    if (farm_) farm_->create_controls(&control());
    ambient_player_->start();
}

GameScreen::~GameScreen() {
    // The field control goes with the screen; the farm lives on with the game. A game replaced
    // meanwhile (a loaded save) took this farm with it.
    if (game_ && session_->game() == game_ && farm_) farm_->destroy_field_control();
    ambient_player_.reset();
    updater_.detach_from_parent();
    skill_up_queue_.clear();
    input_handler_.reset();
}

ItemStatControl* GameScreen::stat_panel() const {
    return game_ ? dynamic_cast<ItemStatControl*>(game_->item_stat_control().get()) : nullptr;
}

void GameScreen::open_game_menu() {
    game_menu_screen_ = std::make_unique<GameMenuScreen>(*session_);
    screen_system().push_modal_screen(game_menu_screen_.get());
}

void GameScreen::check_pause() {
    if (app_->pause_requested() && is_top_screen(*this)) {
        const boost::shared_ptr<SVDialogManager> tutorial =
            game_ ? game_->tutorial_manager().find_dialog_manager() : boost::shared_ptr<SVDialogManager>();
        const bool dialog_runs = tutorial && tutorial->dialog_control();
        if (!dialog_runs && screen_system().no_pending_changes())
            screen_system().push_owned_modal_screen(std::make_unique<PauseScreen>(app_));
    }
    if (pause_pending_) {
        app_->set_pause_requested(true);
        pause_pending_ = false;
    }
}

void GameScreen::update_skill_up_queue(float seconds) {
    if (!skill_up_queue_.empty()) {
        skill_up_queue_.front()->advance(seconds);
        if (skill_up_queue_.front()->is_finished()) {
            skill_up_queue_.pop_front();
            if (!skill_up_queue_.empty()) control().add_child(skill_up_queue_.front().get());
        }
    }
    const boost::shared_ptr<User> user = game_ ? game_->user() : boost::shared_ptr<User>();
    if (!user) return;
    std::map<std::string, float> raised;
    if (!user->skill_events().take_skill_ups(raised)) return;
    for (const auto& [name, amount] : raised) {
        auto notice = std::make_shared<SkillUpControl>(user->skills(), name, amount);
        if (skill_up_queue_.empty()) control().add_child(notice.get());
        skill_up_queue_.push_back(std::move(notice));
    }
}

void GameScreen::update(float seconds) {
    if (!is_top_screen(*this)) return;
    if (drawn_) check_pause();
    if (continue_day_screen_ || game_menu_screen_ || quill::kestrel::visual_holders_editing()) return;
    if (!is_top_screen(*this) || !game_ || !farm_) return;
    ambient_player_->update(seconds);
    if (farm_->menu_requested()) {
        farm_->clear_menu_request();
        open_game_menu();
        return;
    }
    farm_->update(seconds);
    if (game_->has_upgrade_vegetation()) {
        upgrade_screen_ = std::make_unique<UpgradeVegetationScreen>(app_, game_);
        screen_system().push_modal_screen(upgrade_screen_.get());
        return;
    }
    update_skill_up_queue(seconds);
    if (!day_over_ && farm_->is_time_up()) end_day();
}

void GameScreen::end_day() {
    skill_up_queue_.clear();
    game_->events().day_ended();
    game_->refresh_inventories();
    day_over_ = true;
    continue_day_screen_ = std::make_unique<ContinueDayScreen>(session_);
    screen_system().push_modal_screen(continue_day_screen_.get());
    farm_->prepare_day();
    count_full_farm_day();
}

void GameScreen::count_full_farm_day() {
    const boost::shared_ptr<User> user = game_->user();
    if (!user || !farm_->not_installed_ridges().empty()) return;
    quill::kestrel_game::logic::Action& counters = user->statistics();
    for (const Farm::RidgePtr& ridge : farm_->ridges()) {
        if (!ridge->vegetation()) {
            counters.set_int(kFullFarmCounter, 0);
            return;
        }
    }
    std::int32_t days = 0;
    if (counters.get_int(kFullFarmCounter, days)) ++days;
    counters.set_int(kFullFarmCounter, days);
}

void GameScreen::load_creatures() {
    std::set<std::string> names = farm_->bug_arriver().all_bug_names();
    bool needed = false;
    for (const std::string& name : names) {
        if (!name.empty() && !Bug::animations_cached(name)) needed = true;
    }
    const boost::shared_ptr<Helper>& helper = game_->helper();
    if (helper && !Bug::animations_cached("helper")) {
        names.insert("helper");
        needed = true;
    }
    const boost::shared_ptr<BossBug> boss = farm_->boss_bug();
    if (boss && !boss_bug_animations_loaded(boss->name())) {
        names.insert(boss->name());
        needed = true;
    }
    SVResourceManager& resources = SVResourceManager::instance();
    const std::string& location = farm_->location();
    if (resources.current_location() == location && !needed) return;
    screen_system().push_owned_screen(std::make_unique<LocationScreenLoadingScreen>(
        screen_system(), location, names, resources.current_location() == location, std::string()));
    resources.set_current_location(location);
    if (!needed) return;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (name == "helper" && helper) {
            helper->load_animations();
        } else if (boss && boss->name() == name) {
            boss->load_animations();
        } else {
            // A pest of the kind that only loads its animations.
            Bug probe(farm_);
            probe.set_type(name);
            probe.load_animations();
        }
    }
}

void GameScreen::on_activate() {
    SVBasicScreen::on_activate();
    if (game_ && farm_) {
        load_creatures();
        game_->set_location_changed(false);
    }
    quill::kestrel::MusicPlayer& music = app_->music_player();
    if (music.playlist_name() != kPlaylist) {
        music.load_playlist(kPlaylist);
        music.set_order_mode(1);
        music.play();
    }
}

void GameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    if (ItemStatControl* panel = stat_panel()) {
        control().add_child(panel);
        panel->set_mode(ItemStatControl::kFieldMode);
    }
    game_screen_holders(true);
    if (session_->pending_adventure_slot() != -1) return;
    continue_day_screen_.reset();
    game_menu_screen_.reset();
    day_over_ = false;
    if (continue_day_on_focus_) {
        continue_day_on_focus_ = false;
        continue_day_screen_ = std::make_unique<ContinueDayScreen>(session_);
        screen_system().push_modal_screen(continue_day_screen_.get());
        return;
    }
    if (session_->end_game_pending()) pop_self(*this);
}

void GameScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    game_screen_holders(false);
}

void GameScreen::draw(Brio::Graphics& /*g*/) { drawn_ = true; }

}  // namespace sun_vale

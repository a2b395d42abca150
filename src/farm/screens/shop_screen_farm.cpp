// The farm shop screen.
#include "farm/screens/shop_screen_farm.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "farm/base/user_options.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/item_stat_control.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/buy_vegetation_screen.h"
#include "farm/screens/buy_water_screen.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/trophy_screen.h"
#include "farm/shop/change_capacity_obj.h"
#include "farm/shop/decoration.h"
#include "farm/towns/town.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/music_player.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Runs the farm shop between two days, from which the player goes back to town or starts the next
// day. Each frame calculate() advances the farm and turns requests left by other objects, such as
// a selected ridge or a wanted menu, into modal screens. Those screens report back indirectly:
// they leave flags or answers behind, and on_focus_gained() acts on them when this screen is on
// top again. A start-day request therefore may span a warning screen, its recorded answer and the
// next focus gain before start_day() runs. Both exits go through pop_self(), whose result decides
// whether the follow-up happens.
constexpr float kShopButtonFadeSeconds = 0.2f;

// The field's rectangle holders edit on the shop screen while it is on top.
void shop_screen_holders(bool on) {
    // These are static switches shared by all holders of each class, so they must go on and off
    // together: on with the focus gained, off with the focus lost.
    ObstacleRectanglePropertyHolder::set_shop_screen_shown(on);
    RidgeRectangleHolder::set_shop_screen_shown(on);
    ChangeCapacityRectanglePropertyHolder::set_shop_screen_flag(on);
}

std::string lower_case(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values other than EOF,
    // which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The root covers the window, so the shop's field under it takes the whole window.
quill::kestrel::Control* window_sized_root(ShopScreenFarm& screen, GuiHost* host) {
    // Called from the constructor's initialiser list, so the size is set before ShopControl is
    // built on this root.
    screen.control().set_dimensions(host->app_size());
    return &screen.control();
}

boost::shared_ptr<Farm> shop_farm(GuiHost* session) {
    Game* game = session->game();
    return game ? game->current_farm() : boost::shared_ptr<Farm>();
}

}  // namespace

quill::kestrel::VotingResult ShopScreenFarm::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::events::CursorEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult ShopScreenFarm::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    // Only a press counts as activity; moving the cursor leaves both waits running. Returning
    // false in every case lets the event travel on.
    if (dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        screen_->postpone_hint();
        screen_->level_offer_wait().restart();
    }
    return false;
}

// A game must already exist, since shop_control_ takes a reference to it. The farm may be absent,
// in which case the location is an empty string.
ShopScreenFarm::ShopScreenFarm(GuiHost* session, std::function<void()> start_day)
    : SVBasicScreen(*session->screen_system(), "root/shop_screen_farm", kName),
      session_(session),
      shop_control_(window_sized_root(*this, session), *session->game()),
      to_town_button_(&control(), "root/shop_screen_farm/to_town", quill::kestrel::kCommonPropertyManagerId,
                      std::string("root/button/to_town_from_shop/@label"), false, -1, false),
      start_day_button_(&control(), "root/shop_screen_farm/start_day", quill::kestrel::kCommonPropertyManagerId,
                        std::string("root/button/start_new_day/@label"), false, -1, false),
      start_day_callback_(std::move(start_day)) {
    input_handler_ = std::make_shared<InputHandler>(*this);
    const boost::shared_ptr<Farm> farm = shop_farm(session);
    const std::string location = farm ? farm->location() : std::string();
    ambient_player_ = std::make_unique<AmbientAudioPlayer>("root/locations/" + location + "/farm/ambient",
                                                           "ambients_farm_" + location);
    control().add_child(input_handler_.get());
    // The fade belongs to the button, so the plain set_visible() calls in calculate() and
    // on_focus_gained() use it.
    for (SVStringButton* button : {&to_town_button_, &start_day_button_})
        button->set_visibility_effect(
            std::make_shared<FaderControlVisibilityChangeEffect>(button, kShopButtonFadeSeconds));
    to_town_button_.set_click_handler([this] { leave_to_town(); });
    start_day_button_.set_click_handler([this] { request_start_day(); });
    ambient_player_->start();
    // Published last, when every member is built, and withdrawn first in the destructor, so
    // scripts do not reach a half-made screen.
    ScreenScriptGlobal<ShopScreenFarm>::publish(*this);
}

ShopScreenFarm::~ShopScreenFarm() {
    ScreenScriptGlobal<ShopScreenFarm>::withdraw(*this);
    ambient_player_.reset();
    buy_vegetation_screen_.reset();
    warning_screen_.reset();
    game_menu_screen_.reset();
    input_handler_.reset();
}

void ShopScreenFarm::postpone_hint() {
    // Exactly 0 means the hint is switched off and stays so. Any other value starts over: with 3.2
    // seconds left, a click puts it back to 10.
    if (hint_countdown_ != 0.0f) hint_countdown_ = hint_delay_;
}

void ShopScreenFarm::leave_to_town() {
    // Only this screen's pop: a second request in one frame never pops the town beneath.
    if (pop_self(*this)) closed_to_town_ = true;
}

void ShopScreenFarm::on_escape() {
    // While a tutorial dialog is up in this screen, Escape does not leave the shop.
    if (tutorial_dialog_in(session_->game(), control())) return;
    leave_to_town();
}

void ShopScreenFarm::start_day() {
    Game* game = session_->game();
    if (game) game->compleate_tutorial("start_day");
    // The order of the tests matters: without a callback the screen is not popped at all, and when
    // the pop is refused the callback does not run, so a day cannot start twice.
    if (!start_day_callback_ || !pop_self(*this)) return;
    start_day_callback_();
}

void ShopScreenFarm::request_start_day() {
    session_->set_pause_requested(false);
    // The actions run although the day may be refused: the shop's conditions may look at what
    // they did.
    shop_control_.run_start_day_actions();
    if (!shop_control_.can_start_day()) return;
    Game* game = session_->game();
    if (!game) return;
    const bool low_water = game->low_water();
    const bool low_storage = game->low_storage();
    const bool full_storage = game->full_storage();
    // Full storage takes no part in this test. It only changes the text and kind of a warning that
    // low water or low storage has already called for.
    if (!game_warnings_option() || (!low_water && !low_storage)) {
        start_day();
        return;
    }
    std::string text_key;
    if (low_water) {
        warning_kind_ = kLowWaterWarning;
        text_key = "root/farm_warning/@low_water";
    } else {
        warning_kind_ = kStorageWarning;
        text_key = "root/farm_warning/@low_storage_capacity";
    }
    // Full storage outranks the others. Low water with full storage gives the storage kind and the
    // full-storage text, while low water with merely low storage stays a low-water warning.
    if (full_storage) {
        warning_kind_ = kStorageWarning;
        text_key = "root/farm_warning/@full_storage";
    }
    // Cleared for each new warning, so closing it without an answer counts as a no and an earlier
    // yes is not reused.
    warning_confirmed_ = false;
    // The answer is only recorded by the callback. on_focus_gained() acts on it after the message
    // has gone, and takes the existence of warning_screen_ as the sign that one was shown.
    warning_screen_ =
        std::make_unique<MessageScreen>(session_, MessageScreen::yes, text_key,
                                        [this](MessageScreen::ButtonType answer) { on_warning_answer(answer); });
    screen_system().push_modal_screen(warning_screen_.get());
}

void ShopScreenFarm::calculate(float seconds) {
    quill::ProfileScope profile("ShopScreenFarm::on_calculate()");
    SVBasicScreen::calculate(seconds);
    // The farm, the sounds and the waits run on the session's step, not on the seconds passed in;
    // only the base class gets those.
    step_ = session_->step_seconds();
    const bool on_top = is_top_screen(*this);
    if (on_top) {
        ambient_player_->update(step_);
    } else {
        // Under another screen the buttons fade out. The visibility test keeps the fade from being
        // requested again every frame.
        for (SVStringButton* button : {&to_town_button_, &start_day_button_})
            if (button->is_visible()) button->set_visible(false);
    }
    Game* game = session_->game();
    if (!game) return;
    const boost::shared_ptr<Town> town = game->find_town(game->current_location());
    const bool town_update = town && town->pending_farm_update();
    // The town wants this screen gone, for example after a declined storage warning.
    // closed_to_town_ is left alone, because the player did not choose to leave.
    if (town_update) pop_self(*this);
    SVTutorialManager& tutorials = game->tutorial_manager();
    const boost::shared_ptr<SVDialogManager> dialogs = tutorials.find_dialog_manager();
    // True only when the player is looking at an undisturbed shop: on top, no dialog or tutorial,
    // no screen change queued and no pop asked for by the town.
    const bool hint_time = on_top && !(dialogs && dialogs->dialog_control()) && !tutorials.have_tutorials() &&
                           screen_system().no_pending_changes() && !town_update;
    // Called every frame, also with a false hint_time, so that the wait learns of each
    // disturbance.
    const bool level_time = level_offer_wait_.ready(hint_time, step_);
    if (hint_time) {
        // Counts only through day 14 and after the first plant. Being covered pauses the countdown
        // without resetting it, and once the hint has been started the full delay is set again, so
        // it can return.
        if (hint_countdown_ != 0.0f && game->day() <= 14 && game->has_mark("first_vegetation")) {
            hint_countdown_ -= step_;
            if (hint_countdown_ < 0.0f) {
                game->start_tutorial("start_day_tutor");
                hint_countdown_ = hint_delay_;
            }
        }
        // When levels were raised, the rest of the frame is skipped, including the farm's step and
        // any other screen that might be pushed.
        if (level_time && game->level_up_all()) return;
    }
    // Runs whether or not another screen covers the shop, so the farm behind a modal window keeps
    // moving.
    update_field(step_);
    if (on_top) {
        // Each push ends the frame, so at most one of these screens opens at a time, and a
        // selected ridge goes before the menu. The screen system gets a bare pointer; the member
        // keeps ownership.
        if (Ridge* ridge = game->selected_ridge()) {
            buy_vegetation_screen_ = std::make_unique<BuyVegetationScreen>(session_, game, ridge->center_position());
            screen_system().push_modal_screen(buy_vegetation_screen_.get());
            return;
        }
        if (shop_control_.game_menu_requested()) {
            // Cleared before the push, so one request opens one menu.
            shop_control_.clear_game_menu_request();
            game_menu_screen_ = std::make_unique<GameMenuScreen>(*session_);
            screen_system().push_modal_screen(game_menu_screen_.get());
            return;
        }
        // The refill asked for by on_focus_gained() waits for a frame in which the shop is on top
        // and has opened nothing.
        if (refresh_items_) {
            refresh_items_ = false;
            shop_control_.fill_entries();
        }
    }
    raise_flying_texts(game, control());
    show_ready_trophy_screen(*this, *session_);
}

void ShopScreenFarm::update_field(float step) {
    const boost::shared_ptr<Farm> farm = shop_farm(session_);
    if (!farm) return;
    // A step may change the farm's lists (a plant dies, an upgrade replaces an entry): walk copies.
    const std::vector<boost::shared_ptr<Decoration>> decorations = farm->decorations();
    for (const auto& decoration : decorations)
        if (decoration) decoration->update(step);
    const Farm::RidgeList ridges = farm->ridges();
    for (const Farm::RidgePtr& ridge : ridges) {
        ridge->update(step);
        // The plant is fetched after the ridge's own update, so one that has just been removed is
        // not stepped.
        if (const boost::shared_ptr<Vegetation> plant = ridge->vegetation()) plant->in_shop_update(step);
    }
}

void ShopScreenFarm::on_attached() {
    SVBasicScreen::on_attached();
    // Tied to being on the stack and not to the focus, so opening a menu or warning above the shop
    // does not end the shop state.
    if (Game* game = session_->game()) game->set_in_shop(true);
}

void ShopScreenFarm::on_detached() {
    SVBasicScreen::on_detached();
    if (Game* game = session_->game()) game->set_in_shop(false);
}

// Runs when the shop first appears and again whenever a screen above it has closed, so each step
// here must bear being repeated.
void ShopScreenFarm::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    quill::kestrel::MusicPlayer& music = *session_->music_player();
    // Reloading would start the music over, so a list that is already loaded is left playing.
    // kPlaylist is all lower case, which is why the player's name is lowered for the comparison.
    if (lower_case(music.playlist_name()) != kPlaylist) {
        music.load_playlist(kPlaylist);
        music.set_order_mode(1);
        music.play();
    }
    Game* game = session_->game();
    if (game) {
        // The panel belongs to the game and not to this screen, so it is attached and put into
        // shop mode at each focus gain.
        if (auto* panel = dynamic_cast<ItemStatControl*>(game->item_stat_control().get())) {
            control().add_child(panel);
            panel->set_mode(ItemStatControl::kShopMode);
        }
    }
    for (SVStringButton* button : {&to_town_button_, &start_day_button_})
        if (!button->is_visible()) button->set_visible(true);
    shop_screen_holders(true);
    // With either slot other than -1 everything below is put off: the menu and warning screens are
    // kept and no refill is requested.
    if (session_->pending_adventure_slot() != -1 || session_->pending_championship_slot() != -1) return;
    game_menu_screen_.reset();
    if (const boost::shared_ptr<Farm> farm = shop_farm(session_)) farm->product_storage().release_bouquets_screen();
    if (session_->end_game_pending()) {
        pop_self(*this);
        return;
    }
    if (warning_screen_) {
        // Dropped before the answer is used, so a later focus gain does not handle the same
        // warning again.
        warning_screen_.reset();
        if (warning_confirmed_) {
            start_day();
            return;
        }
        // A declined warning leads to the remedy. Low water opens the water screen; a storage
        // warning marks the town's pending farm update, and the next calculate() sees that mark
        // and pops the shop.
        if (warning_kind_ == kLowWaterWarning && game) {
            screen_system().push_owned_modal_screen(std::make_unique<BuyWaterScreen>(screen_system(), *game, nullptr));
        } else if (warning_kind_ == kStorageWarning && game) {
            if (const boost::shared_ptr<Town> town = game->find_town(game->current_location()))
                town->set_pending_farm_update(true);
        }
    }
    refresh_items_ = true;
    update_town_quests(game);
    if (game && game->shop_screen_flag()) {
        // Cleared before the start, so the flag starts one day. This way in calls start_day()
        // directly and passes by the start-day actions and warnings of request_start_day().
        game->set_shop_screen_flag(false);
        start_day();
    }
}

void ShopScreenFarm::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    shop_screen_holders(false);
}

}  // namespace sun_vale

// The town screen.
#include "farm/screens/travel/town_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <set>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/hud/button_spot_loaders.h"
#include "farm/hud/farm_tooltip.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/plants/product.h"
#include "farm/rules/game.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/location_screen_loading_screen.h"
#include "farm/screens/quest_dialog_screen.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/screens/travel/select_quest_screen.h"
#include "farm/screens/travel/town_quest_holders.h"
#include "farm/screens/trophy_screen.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/control_visibility_change_effect.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/music_player.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;

namespace {

// Runs a visited town as a screen, from its buttons and quest givers to the farm shop and the way
// back to the map. Most handlers only set flags or push a screen. refresh, called when focus
// returns and after a holder is clicked, reads those flags in order of priority and rebuilds the
// holders; calculate advances the town each frame and serves requests that need it on top. Stack
// changes are queued, so several steps first check that none is waiting. current_holder_ and
// replaced_holder_ are raw pointers into holders_ and must be cleared when their holder goes.
constexpr int kTownNormalCursor = 1;
constexpr int kTownTalkCursor = 9;
constexpr int kTownExitCursor = 17;
constexpr float kTownButtonFadeSeconds = 0.2f;
constexpr char kTownPlaylist[] = "data/music/global_map_town_shop_list.txt";

bool town_select_press(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr;
}

bool town_position_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

// A task of the quest: its quest path is the quest's or the quest's root's.
bool town_task_of_quest(const quill::kestrel::properties_tasks::PropertiesBaseTask& task,
                        const pq::PropertiesBaseQuest& quest) {
    const pq::PropertiesBaseQuest* root = &quest;
    while (root->parent()) root = root->parent();
    // A task owned by the top-level quest counts for the quests below it, but a task owned by a
    // sibling quest does not.
    return task.owner_path() == quest.path() || task.owner_path() == root->path();
}

std::string town_lower_text(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Shows a button that a covering screen hid. A covering screen that closes within the button's
// fade (a loading screen that finds its groups loaded) would otherwise leave the fade-out running,
// and showing a control while it hides changes nothing: the button would end hidden for good.
void show_town_button(quill::kestrel::Control& button) {
    const std::shared_ptr<quill::kestrel::ControlVisibilityChangeEffect> effect = button.visibility_effect();
    if (effect && effect->hiding) effect->start_show();
    else if (!button.is_visible()) button.set_visible(true);
}

}  // namespace

quill::kestrel::VotingResult TownScreen::InputHandler::consumes_event(const quill::kestrel::events::Event& event) {
    return town_select_press(event) || town_position_event(event);
}

quill::kestrel::HandlingResult TownScreen::InputHandler::on_event(const quill::kestrel::events::Event& event) {
    // Every press counts, also one a button of the town took.
    if (town_select_press(event)) screen_->level_offer_wait().restart();
    // A press has already been counted above; beyond this point only events that no control took
    // matter.
    if (event.handler()) return false;
    if (town_position_event(event)) {
        CursorManager* cursors = screen_->game().cursor_manager();
        // A pointer move that nobody took is over no holder, so the talk cursor a holder set is
        // put back. Other cursors are left alone, and the exit cursor is reset by the exit region.
        if (cursors && cursors->kind() == kTownTalkCursor) cursors->set_cursor(kTownNormalCursor);
        return true;
    }
    // The press only puts off the hint and stays unhandled.
    if (town_select_press(event)) screen_->restart_hint_timer();
    return false;
}

// town_ is taken once as a raw pointer and does not follow later changes of the current town, so
// that town must outlive the screen. Without a game it is null, and the steps that need a town
// check for that.
TownScreen::TownScreen(GuiHost& session, std::function<void()> go_to_farm, std::function<void()> release_farm_screen)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      game_(session.game()),
      town_(session.game() ? session.game()->current_town().get() : nullptr),
      go_to_farm_(std::move(go_to_farm)),
      release_farm_screen_(std::move(release_farm_screen)) {
    const std::string town_name = town_ ? town_->name() : std::string();
    global_map_button_ = std::make_shared<SVStringButton>(
        nullptr, std::string(kPath) + "/to_global_map", quill::kestrel::kCommonPropertyManagerId,
        quill::kestrel::skin_text("root/button/town_to_global_map/@label"));
    farm_shop_button_ = std::make_shared<SVUniversalSpotButton>(nullptr, std::string(kPath) + "/shop_screen_farm",
                                                                quill::kestrel::kCommonPropertyManagerId);
    exit_region_ = std::make_unique<quill::kestrel::Control>("root/locations/" + town_name + "/town/to_global_map",
                                                             quill::kestrel::kCommonPropertyManagerId);
    input_handler_ = std::make_shared<InputHandler>(*this);
    ambient_player_ = std::make_unique<AmbientAudioPlayer>("root/locations/" + town_name + "/town/ambient",
                                                           "ambients_town_" + town_name);
    // The effect is given a raw pointer to the button that owns it. show_town_button later asks
    // this effect whether a hide is still running.
    global_map_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(global_map_button_.get(), kTownButtonFadeSeconds));
    farm_shop_button_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(farm_shop_button_.get(), kTownButtonFadeSeconds));

    control().add_child(input_handler_.get());
    control().set_dimensions(session.app_size());
    // The handler copies the screen's size, so this must follow set_dimensions above; it then
    // covers the whole town.
    input_handler_->set_dimensions(control().dimensions());
    if (town_) town_->build_scene(&control());

    control().add_child(global_map_button_.get());
    control().add_child(farm_shop_button_.get());
    global_map_button_->set_hand_cursor(true);
    farm_shop_button_->set_hand_cursor(true);
    global_map_button_->set_click_handler([this] { leave_to_global_map(); });
    farm_shop_button_->set_click_handler([this] { on_farm_shop_button(); });
    farm_shop_button_->set_enabled(game_ && game_->is_farm_enabled(game_->current_location()));

    const std::string location = game_ ? game_->current_location() : std::string();
    farm_shop_button_->add_spot(boost::make_shared<SVTextButtonSpot>(
        quill::kestrel::skin_text("root/button/shop_screen_farm/" + location + "/@label"),
        std::string(kPath) + "/shop_screen_farm/text", quill::kestrel::kLangPropertyManagerId,
        boost::make_shared<SVUniversalSpotButton::SVFontLoader>(), true, farm_shop_button_.get(), -1));
    active_spot_ = boost::make_shared<SVA3DButtonSpot>(std::string(kPath) + "/shop_screen_farm/active_a3d",
                                                       quill::kestrel::kCommonPropertyManagerId,
                                                       boost::make_shared<SVUniversalSpotButton::SVA3dLoader>());
    farm_shop_button_->add_spot(active_spot_);

    rebuild_quest_holders();
    ambient_player_->start();
    ScreenScriptGlobal<TownScreen>::publish(*this);
    // After a change of location a loading screen may be pushed on activation. The first refresh
    // that reaches this flag uses it up and stops, leaving the decisions about shop, farm and
    // quests to the next one.
    if (game_ && game_->location_changed()) skip_refresh_ = true;

    // The region is a plain control, so its behaviour is supplied by these two functions. Both
    // capture this screen, which owns the region and detaches it in the destructor.
    exit_region_->set_event_filter([this](const quill::kestrel::events::Event& event, const quill::kestrel::Control&) {
        return exit_region_vote(event);
    });
    exit_region_->set_event_handler([this](const quill::kestrel::events::Event& event, quill::kestrel::Control&) {
        return exit_region_event(event);
    });
    control().add_child(exit_region_.get());
    exit_region_->set_solid(true);
}

TownScreen::~TownScreen() {
    ambient_player_->stop();
    ScreenScriptGlobal<TownScreen>::withdraw(*this);
    // The screens this town owns go first, while the controls and the session data they were
    // opened from still exist.
    select_quest_screen_.reset();
    menu_screen_.reset();
    farm_shop_screen_.reset();
    large_holder_.reset();
    holders_.clear();
    // These controls were added to the root by raw pointer, so they leave it before their owners
    // free them.
    exit_region_->detach_from_parent();
    global_map_button_->detach_from_parent();
    farm_shop_button_->detach_from_parent();
    input_handler_->detach_from_parent();
}

quill::kestrel::VotingResult TownScreen::exit_region_vote(const quill::kestrel::events::Event& event) const {
    return town_select_press(event) || town_position_event(event);
}

quill::kestrel::HandlingResult TownScreen::exit_region_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return false;
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    const bool inside = exit_region_->hit_test(cursor->position());
    CursorManager* cursors = game_ ? game_->cursor_manager() : nullptr;
    if (town_position_event(event)) {
        if (inside) {
            if (cursors) cursors->set_cursor(kTownExitCursor);
            return true;
        }
        // Only the exit cursor is put back, so a talk cursor set by a holder survives. Returning
        // false leaves the move to the other controls.
        if (cursors && cursors->kind() == kTownExitCursor) cursors->set_cursor(kTownNormalCursor);
        return false;
    }
    // A press outside the region is not taken, even though the region voted for it.
    if (town_select_press(event) && inside) {
        leave_to_global_map();
        return true;
    }
    return false;
}

bool TownScreen::no_stack_change_queued() const { return screen_system().no_pending_changes(); }

void TownScreen::leave_to_global_map() {
    // The map, shown again, finds the player out of the town and does not send them back in.
    game_->leave_town();
    screen_system().pop_screen();
    current_holder_ = nullptr;
}

void TownScreen::open_farm_shop() {
    // The shop gets a callback that only sets flags; the town acts on them when it is refreshed
    // after the shop.
    farm_shop_screen_ = std::make_unique<ShopScreenFarm>(session_, [this] { on_start_day(); });
    screen_system().push_screen(farm_shop_screen_.get());
    current_holder_ = nullptr;
}

void TownScreen::on_farm_shop_button() {
    open_farm_shop();
    if (game_) game_->compleate_tutorial("go_to_town");
}

void TownScreen::on_start_day() {
    // Nothing is opened from inside the shop's callback. The next refresh on top sees the flag,
    // calls go_to_farm_ and sets day_finished_ for the return.
    start_day_requested_ = true;
    current_holder_ = nullptr;
}

// Creates the shop screen without pushing it and opens the farm's bouquets screen instead. The
// next refresh on top drops that shop. Unless closed_to_town cancels it, day_finished_ then leads
// to run_sale_decision once more, and with the new-day flag cleared on the town's farm the
// ordinary shop opens rather than a second sale.
void TownScreen::open_sale_screens() {
    farm_shop_screen_ = std::make_unique<ShopScreenFarm>(session_, [this] { on_start_day(); });
    if (game_)
        if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
            farm->product_storage().open_bouquets_screen();
            farm->set_new_day_flag(false);
        }
    current_holder_ = nullptr;
    day_finished_ = true;
}

void TownScreen::on_activate() {
    SVBasicScreen::on_activate();
    // Nothing is loaded here when the location has not changed or the player is in the farm.
    if (!game_ || !game_->location_changed() || game_->location().in_farm) return;
    // A new game's fresh town loads its whole groups; otherwise the critical requests suffice.
    if (game_->is_new_game() && town_ && town_->is_fresh())
        screen_system().push_owned_screen(std::make_unique<LocationScreenLoadingScreen>(
            screen_system(), town_->name(), std::set<std::string>(), false, "common;" + town_->name()));
    else screen_system().push_owned_screen(std::make_unique<CriticalGroupLoadingScreen>(screen_system(), false));
    // Cleared once the loading screen is queued, so activating the town again does not push
    // another.
    game_->set_location_changed(false);
    if (town_) town_->set_fresh(false);
}

void TownScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    // Only the finished dialog screens go: one still on the stack must outlive its place there.
    if (town_) town_->remove_finished_dialog_screens();
    // The quest choice is freed only when it is neither on top nor anywhere in the stack. The
    // stack holds a raw pointer to it, which would dangle if the screen were destroyed earlier.
    if (select_quest_screen_ && !is_top_screen(*select_quest_screen_) &&
        std::find(screen_system().stack().begin(), screen_system().stack().end(), select_quest_screen_.get()) ==
            screen_system().stack().end())
        select_quest_screen_.reset();
    refresh();
}

void TownScreen::on_escape() {
    // This only records the request; calculate opens the menu on a frame when the town is on top.
    if (town_) town_->request_menu();
}

// The steps run by priority, and an early return leaves the remaining flags set for the next call.
// Leaving the town comes before the farm and shop decisions, those come before the holders are
// rebuilt, and music and level offers come last. Moving a step across one of the returns changes
// when its flag is used up.
void TownScreen::refresh() {
    if (!game_ || !town_) return;
    if (auto* panel = dynamic_cast<ItemStatControl*>(game_->item_stat_control().get())) panel->set_mode(0);
    show_town_button(*global_map_button_);
    show_town_button(*farm_shop_button_);
    // While an adventure or championship slot is pending, the town only shows its buttons.
    // skip_refresh_ is tested after this, so it is not used up meanwhile.
    if (session_->pending_adventure_slot() != -1 || session_->pending_championship_slot() != -1) return;
    if (skip_refresh_) {
        skip_refresh_ = false;
        return;
    }
    const bool on_top = is_top_screen(*this);
    if (on_top && game_->has_mark("win") && !game_->has_mark("highscored")) {
        leave_to_global_map();
        return;
    }
    // With another screen on top the farm shop may still be in use, so it is neither freed nor
    // followed by a new decision.
    if (farm_shop_screen_ && !on_top) return;
    menu_screen_.reset();
    if (farm_shop_screen_) {
        // The answer has to be read before the shop is destroyed. When it is true, the end of the
        // day is cancelled and the player stays in the town.
        if (farm_shop_screen_->closed_to_town()) day_finished_ = false;
        farm_shop_screen_.reset();
    }
    if (session_->end_game_pending() && no_stack_change_queued()) {
        screen_system().pop_screen();
        return;
    }
    // A town just opened: the map shows it, once the screens the same click queued (the quest's
    // farewell and its reward) have had their turn; a pop now would take theirs.
    if (game_->new_location_opened() && on_top && no_stack_change_queued()) {
        leave_to_global_map();
        return;
    }
    // Releasing the farm screen takes two refreshes: the one that finds the player in the farm
    // sets the flag, and the next one to get here calls the callback.
    if (release_farm_screen_pending_) {
        release_farm_screen_pending_ = false;
        if (release_farm_screen_) release_farm_screen_();
    } else if (game_->location().in_farm) {
        release_farm_screen_pending_ = true;
    }
    // The table of holders is emptied and the quest manager updated before rebuild_quest_holders
    // reads it, so references into the table must not be kept across these two calls.
    town_->clear_quest_holders();
    if (town_->quest_manager()) town_->quest_manager()->update();
    // After the quests: one that becomes active here may have opened the farm.
    farm_shop_button_->set_enabled(game_->is_farm_enabled(game_->current_location()));
    // The end of the day runs only on top: under another screen it would push beneath it.
    if (on_top) {
        // One branch runs per refresh. A day normally takes two: the first finds
        // start_day_requested_, goes to the farm and sets day_finished_, and the second, back in
        // the town, finds day_finished_ and makes the sale decision.
        if (day_finished_) {
            day_finished_ = false;
            const bool reopen = reopen_farm_shop_ && farm_shop_button_->is_enabled();
            // Cleared whether or not the shop can open, so a request to reopen does not carry over
            // to another day.
            reopen_farm_shop_ = false;
            if (reopen) open_farm_shop();
            else run_sale_decision();
        } else if (start_day_requested_) {
            start_day_requested_ = false;
            if (go_to_farm_) go_to_farm_();
            // On the way back the release above comes first and the sale decision after it, in the
            // same refresh.
            release_farm_screen_pending_ = true;
            day_finished_ = true;
        } else if (town_->pending_farm_update()) {
            // The farm's update leads to the bouquets screen directly, and the sale decision
            // follows on a later refresh.
            town_->set_pending_farm_update(false);
            if (const boost::shared_ptr<Farm> farm = game_->current_farm())
                farm->product_storage().open_bouquets_screen();
            day_finished_ = true;
        }
    }
    rebuild_quest_holders();
    // A large figure without a current holder, as after leaving for the shop, is kept for now and
    // judged in the next calculate with the town on top. After a click current_holder_ is normally
    // set, so the choice is made at once.
    if (!current_holder_ && large_holder_) {
        choose_pending_ = true;
    } else {
        choose_pending_ = false;
        choose_large_quest_holder();
    }
    if (current_holder_) current_holder_->set_visible(true);
    if (large_holder_) large_holder_->set_visible(true);
    if (farm_shop_button_->is_enabled() && active_spot_) {
        // The animation on the shop button runs only while no large figure is shown. Visibility is
        // set only when it differs, so repeated refreshes do not set it again.
        const bool active = !large_holder_;
        if (active_spot_->is_visible() != active) active_spot_->set_visible(active);
    }
    if (on_top && no_stack_change_queued()) {
        quill::kestrel::MusicPlayer& music = *session_->music_player();
        // The name is compared in lower case, so kTownPlaylist must itself be written in lower
        // case. A match leaves the music playing instead of starting it over on each refresh.
        if (town_lower_text(music.playlist_name()) != kTownPlaylist) {
            music.load_playlist(kTownPlaylist);
            music.set_order_mode(1);
            music.play();
        }
    }
    // A quest dialog waiting for the town speaks first: the thanks and the reward come before the
    // level they bring.
    if (on_top && !town_->dialog_waits_for(kName) && no_stack_change_queued()) {
        // No dialog is left to give what the display holds back (one that could not open).
        game_->release_held_reward();
        // The level's screens wait for the town to stand still (calculate).
        if (!game_->tutorial_manager().have_tutorials() && !tutorial_dialog_in(game_, control()))
            level_offer_requested_ = true;
    }
}

// Two farms count here. The current farm supplies the products that could be sold, while the farm
// named after the town supplies the new-day flag and the request to stay in town; either may be
// missing.
void TownScreen::run_sale_decision() {
    const boost::shared_ptr<Farm> current = game_->current_farm();
    const boost::shared_ptr<Farm> town_farm = game_->find_farm(town_->name());
    bool task_ready = false;
    // One task that can be completed is enough to keep the player in the town with nobody's screen
    // opened over it.
    for (const auto& task : town_->tasks().tasks())
        if (task.second && task.second->can_complete()) task_ready = true;
    const bool sale_offer = town_farm && town_farm->new_day_flag();
    const bool auto_go = town_farm && town_farm->need_to_go_town();
    bool can_sell_something = false;
    // Products live in the farm's manager (the barn), not the game's own.
    if (current) can_sell_something = can_sell(*game_, game_->inventory_manager(Product()));
    // When no sale can be offered, the current farm's new-day flag is dropped, so the offer does
    // not wait for a later visit.
    if (!can_sell_something || !sale_offer) {
        if (current) current->set_new_day_flag(false);
    }
    const bool offer_now = can_sell_something && sale_offer;
    // Without a finished task or a request to stay, goods plus a new day open the sale, and either
    // one alone opens the ordinary shop. With a finished task nothing opens, whatever the goods.
    if (!task_ready && !auto_go) {
        if (offer_now) open_sale_screens();
        else open_farm_shop();
    } else {
        // A game saved in the farm shop comes back here; with nothing opened the player stands in
        // the town, and a save made now must say so.
        game_->set_in_shop(false);
    }
    // The request is used once. The button is disabled here as well because refresh set its state
    // before this decision was made.
    if (auto_go) {
        town_farm->set_need_to_go_town(false);
        game_->disable_farm(game_->current_location());
        farm_shop_button_->set_enabled(false);
    }
}

bool TownScreen::covered_by_dialog_page() const {
    const auto* dialog = dynamic_cast<const QuestDialogScreen*>(screen_system().top_screen());
    // The cast would also accept a screen derived from the dialog, so the name must match too. A
    // null top screen fails the cast and gives false.
    return dialog && dialog->name() == QuestDialogScreen::kName && dialog->front_page_covers_below();
}

void TownScreen::calculate(float seconds) {
    // A dialog page whose animation covers the whole screen: the town is not drawn nor run.
    if (covered_by_dialog_page()) {
        if (control().is_visible()) control().hide();
        // The wait starts over, so time spent under the dialog does not count towards a level
        // offer.
        level_offer_wait_.restart();
        return;
    }
    // Undoes the hide above on the first frame after the dialog stops covering the town.
    if (!control().is_visible()) control().set_visible(true);
    step_seconds_ = seconds;
    SVBasicScreen::calculate(seconds);
    const bool on_top = is_top_screen(*this);
    if (on_top) {
        ambient_player_->update(step_seconds_);
    } else {
        // Hidden once when another screen covers the town; refresh brings both buttons back
        // through show_town_button.
        if (global_map_button_->is_visible()) global_map_button_->hide();
        if (farm_shop_button_->is_visible()) farm_shop_button_->hide();
        level_offer_wait_.ready(false, step_seconds_);
    }
    if (!on_top || !game_ || !town_) return;
    // The script action "start_day" asks for the farm shop; the town takes the request.
    if (game_->shop_screen_flag()) {
        // Cleared before the shop is opened, so one request opens it once. The return keeps the
        // rest of the frame from running after a push.
        game_->set_shop_screen_flag(false);
        open_farm_shop();
        return;
    }
    if (town_->menu_requested()) {
        town_->clear_menu_request();
        menu_screen_ = std::make_unique<GameMenuScreen>(*session_);
        screen_system().push_modal_screen(menu_screen_.get());
        return;
    }
    town_->update(step_seconds_);
    if (large_holder_) large_holder_->advance(step_seconds_);
    for (const auto& holder : holders_) holder->advance(step_seconds_);
    // The choice refresh put off is made here, after the fades have moved on for this frame.
    if (choose_pending_) {
        choose_pending_ = false;
        choose_large_quest_holder();
    }
    offer_waiting_level();
    show_ready_trophy_screen(*this, *session_);
    run_hint_timer();
}

void TownScreen::offer_waiting_level() {
    // The conditions are tested again on each frame because a dialog, a tutorial or a stack change
    // may have begun since refresh made the request.
    const bool settled = is_top_screen(*this) && no_stack_change_queued() && !town_->dialog_waits_for(kName) &&
                         !game_->tutorial_manager().have_tutorials() && !tutorial_dialog_in(game_, control());
    if (!level_offer_wait_.ready(settled && level_offer_requested_, step_seconds_)) return;
    // Cleared first, so a refresh set off by level_up_all can ask for another offer without losing
    // it.
    level_offer_requested_ = false;
    game_->level_up_all();
}

void TownScreen::restart_hint_timer() {
    // Zero means the hint is off, and a press does not switch it on.
    if (hint_timer_ != 0.0f) hint_timer_ = hint_period_;
}

void TownScreen::run_hint_timer() {
    // Time counts only while all of these conditions hold. When one fails the timer pauses at its
    // value and does not start over.
    if (!is_top_screen(*this) || !farm_shop_button_->is_enabled() || hint_timer_ == 0.0f ||
        game_->day() > kLastHintDay || game_->tutorial_manager().have_tutorials() ||
        tutorial_dialog_in(game_, control()) || !no_stack_change_queued())
        return;
    hint_timer_ -= step_seconds_;
    // With 0.1 seconds left, a step of 0.25 gives -0.15: the hint is due and the timer starts
    // again from hint_period_.
    if (hint_timer_ >= 0.0f) return;
    hint_timer_ = hint_period_;
    // A task done comes first: the farm can wait, the one who pays for it stands in the town.
    if (const quill::kestrel::Control* paying = holder_with_task_done()) {
        const auto at = paying->absolute_position();
        const auto size = paying->dimensions();
        game_->set_tutorial_key(kHandInHint);
        // The hint points three quarters across and one sixth down the figure: at (400, 100) with
        // a size of 200 by 300, that is (550, 150). The position is set before the hint is pushed.
        game_->tutorial_manager().set_tutorial_position(SVTutorialManager::tutorial_path(kHandInHint),
                                                        {at.x + size.width * 3 / 4, at.y + size.height / 6});
        game_->tutorial_manager().push_tutorial(kHandInHint, kName);
        return;
    }
    game_->set_tutorial_key("go_to_farm_tutor");
    game_->tutorial_manager().push_tutorial("go_to_farm_tutor", kName);
}

// Searches the quest table for an active task that can be completed and returns the control
// standing for its holder. A holder with no visible control is passed over and the search goes on.
// The result is not owned and is valid only until the holders are rebuilt.
const quill::kestrel::Control* TownScreen::holder_with_task_done() const {
    if (!town_) return nullptr;
    for (const auto& [name, quests] : town_->quest_holders())
        for (const pq::PropertiesBaseQuest* quest : quests) {
            if (!quest) continue;
            for (const auto& task : town_->tasks().tasks()) {
                if (!task.second || !town_task_of_quest(*task.second, *quest) || !task.second->is_active() ||
                    !task.second->can_complete())
                    continue;
                // The large figure where it stands for that person, else the person's own.
                if (large_holder_ && large_holder_->holder_name() == name && large_holder_->is_visible())
                    return large_holder_.get();
                for (const auto& holder : holders_)
                    if (holder->holder_name() == name && holder->is_visible()) return holder.get();
            }
        }
    return nullptr;
}

void TownScreen::order_holders() {
    // Sorts by lower edge, highest on the screen first: y 100 with height 80 (180) comes before y
    // 120 with height 100 (220). Sorting a std::list moves no elements in memory and keeps equal
    // edges in their order.
    holders_.sort([](const std::shared_ptr<QuestHolderControl>& a, const std::shared_ptr<QuestHolderControl>& b) {
        const int edge_a = a->position().y + a->dimensions().height;
        const int edge_b = b->position().y + b->dimensions().height;
        return edge_a < edge_b;
    });
}

void TownScreen::drop_large_holder() {
    if (large_holder_) large_holder_->detach_from_parent();
    large_holder_.reset();
}

void TownScreen::rebuild_quest_holders() {
    if (!town_) return;
    std::set<std::string> names;
    // The set starts as the wanted names, and each existing holder strikes out its own. With
    // holders a and b and a table of b and c, a is removed, b is kept with its fade state, and c
    // is left over to be created.
    for (const auto& entry : town_->quest_holders()) names.insert(entry.first);
    order_holders();
    for (auto it = holders_.begin(); it != holders_.end();) {
        QuestHolderControl* holder = it->get();
        if (names.erase(holder->holder_name())) {
            ++it;
            continue;
        }
        // Both raw pointers are cleared before the erase, which may free the holder they point to.
        if (replaced_holder_ == holder) replaced_holder_ = nullptr;
        if (current_holder_ == holder) current_holder_ = nullptr;
        holder->detach_from_parent();
        it = holders_.erase(it);
    }
    for (const std::string& name : names)
        holders_.push_back(std::make_shared<QuestHolderControl>(
            *this, town_->name(), name, [this](const std::string& clicked) { on_quest_holder_clicked(clicked); }));
    // New holders were appended at the end, so the list is sorted again before it sets the order
    // in which they are added. The large figure follows them, and the town's foreground comes
    // last.
    order_holders();
    for (const auto& holder : holders_) control().add_child(holder.get());
    if (large_holder_) control().add_child(large_holder_.get());
    // With nobody offering quests there is no one for the large figure to stand for.
    if (holders_.empty()) drop_large_holder();
    town_->attach_foreground(&control());
}

void TownScreen::replace_large_holder(const std::string& name) {
    drop_large_holder();
    large_holder_ = std::make_shared<LargeQuestHolderControl>(
        *this, town_->name(), name, [this](const std::string& clicked) { on_quest_holder_clicked(clicked); });
    large_holder_->set_tooltip(make_farm_tooltip("root/tooltip", "quest_tooltip", "root/characters/@" + name));
    // Starting from 0 with a positive speed, the figure fades in as calculate advances it. One
    // with an animation takes no clicks until its alpha reaches 1.
    large_holder_->set_alpha(0.0f);
    large_holder_->set_fade_speed(std::abs(large_holder_->fade_speed()));
    control().add_child(large_holder_.get());
}

// Picks who is shown large. A holder qualifies through an active task that can be completed, or
// through an active quest that has no tasks at all. A holder may be listed more than once, which
// does not alter the result.
void TownScreen::choose_large_quest_holder() {
    if (holders_.empty() || !town_) return;
    std::vector<std::string> candidates;
    for (const auto& entry : town_->quest_holders()) {
        for (const pq::PropertiesBaseQuest* quest : entry.second) {
            if (!quest) continue;
            bool has_task = false;
            for (const auto& task : town_->tasks().tasks()) {
                if (!task.second || !town_task_of_quest(*task.second, *quest)) continue;
                has_task = true;
                if (task.second->is_active() && task.second->can_complete()) {
                    candidates.push_back(entry.first);
                    break;
                }
            }
            if (!has_task && quest->status() == quill::kestrel::properties_quests::QuestStatus::active)
                candidates.push_back(entry.first);
        }
    }
    QuestHolderControl* chosen = nullptr;
    // The loop does not stop at a match, so the last candidate with a control wins: for a and c,
    // it is c.
    for (const std::string& name : candidates)
        for (const auto& holder : holders_)
            if (holder->holder_name() == name) chosen = holder.get();
    if (!chosen) {
        drop_large_holder();
        // Nobody qualifies any more, so the large figure goes and the current holder's small
        // picture fades back in.
        if (current_holder_) {
            current_holder_->fade_in();
            current_holder_->set_visible(true);
        }
        current_holder_ = nullptr;
    } else if (chosen != current_holder_) {
        // A figure that already shows this person is kept, since replacing it would start its fade
        // from 0 again.
        if (!large_holder_ || large_holder_->holder_name() != chosen->holder_name()) {
            replace_large_holder(chosen->holder_name());
            chosen->fade_out();
            // The small picture hidden for the previous figure returns, while the one now shown
            // large fades out.
            if (replaced_holder_ && replaced_holder_ != chosen) {
                replaced_holder_->set_visible(true);
                replaced_holder_->fade_in();
            }
            replaced_holder_ = chosen;
        }
        large_holder_->set_visible(true);
        current_holder_ = chosen;
    }
    // Attached again after the figure was added, as in rebuild_quest_holders.
    town_->attach_foreground(&control());
}

void TownScreen::on_quest_holder_clicked(const std::string& name) {
    if (!town_) return;
    const auto found = town_->quest_holders().find(name);
    if (found != town_->quest_holders().end()) {
        // Copied: selecting a quest may refill the table.
        const std::vector<pq::PropertiesBaseQuest*> quests = found->second;
        pq::PropertiesBaseQuest* selected = nullptr;
        // A lone quest is selected without looking at its tasks. Among several, the first one with
        // a finished task or with no tasks is taken; if all have unfinished tasks, the player
        // chooses on a separate screen.
        if (quests.size() == 1) {
            selected = quests.front();
        } else {
            for (pq::PropertiesBaseQuest* quest : quests) {
                if (!quest) continue;
                bool has_task = false;
                bool ready = false;
                for (const auto& task : town_->tasks().tasks()) {
                    if (!task.second || !town_task_of_quest(*task.second, *quest)) continue;
                    has_task = true;
                    if (task.second->is_active() && task.second->can_complete()) {
                        ready = true;
                        break;
                    }
                }
                if (ready || !has_task) {
                    selected = quest;
                    break;
                }
            }
        }
        if (selected) {
            selected->select();
        } else if (!quests.empty()) {
            // The earlier choice screen is destroyed before the new one is built.
            select_quest_screen_.reset();
            select_quest_screen_ = std::make_unique<SelectQuestScreen>(*session_, quests, town_->name());
            screen_system().push_modal_screen(select_quest_screen_.get());
        }
        current_holder_ = nullptr;
        // Looked up by name after select(), which may have led to holders_ being rebuilt; a
        // pointer taken earlier could be dangling. If the holder is gone, current_holder_ stays
        // null.
        for (const auto& holder : holders_)
            if (holder->holder_name() == name) {
                current_holder_ = holder.get();
                break;
            }
    }
    // Runs even for an unknown name, so the town catches up with its state after each click.
    refresh();
}

bool TownScreen::large_quest_full_showed() const {
    // alpha reaches exactly 1 through the clamp in step_holder_alpha, so this turns true once the
    // fade-in is complete.
    return large_holder_ && large_holder_->is_visible() && large_holder_->alpha() == 1.0f;
}

bool TownScreen::large_quest_on_top_screen() const { return large_holder_ && large_holder_->is_on_top_screen(); }

quill::math::Point2<int> TownScreen::large_quest_holder_position() const {
    // Without a large figure the origin is returned, which a caller cannot tell from a figure
    // standing at (0, 0).
    return large_holder_ ? large_holder_->position() : quill::math::Point2<int>(0, 0);
}

quill::math::Point2<int> TownScreen::large_quest_holder_dimensions() const {
    if (!large_holder_) return {0, 0};
    return {large_holder_->dimensions().width, large_holder_->dimensions().height};
}

}  // namespace sun_vale

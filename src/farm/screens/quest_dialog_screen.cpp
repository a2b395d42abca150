// The quest dialog screen.
#include "farm/screens/quest_dialog_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/dialogs/sv_quest_results_dialog_spot.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

// Plays a queue of dialog paths one after another through a single dialog manager and closes the
// screen when the queue runs dry. calculate() drives it: each update settles the cursor and help
// line, serves a requested page turn, updates the manager, then starts the next dialog or pops the
// screen. The manager calls back on_dialog_started() and take_snapshot(), while the game's
// page-complete action reaches on_page_complete(), which sets waiting_ and help_countdown_ for the
// next calculate(). Queued dialogs start only while the screen is on top; restart_dialog() starts
// one directly.
const quill::kestrel::ConfigValueReadOnly<bool> can_restart_dialog_value("debug/@can_restart_dialog", false);

namespace {

constexpr int kDialogNormalCursor = 1;
constexpr float kHelpFadeSeconds = 0.2f;
// The countdown that never runs out: the help line is off.
constexpr float kHelpOff = -1.0f;

// The document of the current town's quests, where its dialogs lie.
std::string quest_dialog_document(Game& game) {
    const boost::shared_ptr<Town> town = game.current_town();
    if (town && town->quest_manager()) return town->quest_manager()->property_manager_id();
    return "quests_" + game.current_location();
}

quill::LogChannel& skip_mode_log() {
    static quill::LogChannel* channel = new quill::LogChannel("dialogs", quill::kLogInfo, 0);
    return *channel;
}

bool page_waits_for_player(const quill::kestrel_game::gui::DialogPage& page) {
    // A page with a positive duration does not wait: 3.0 gives false, while 0 or less gives true,
    // provided the page may be skipped.
    return page.can_skip() && page.duration() <= 0.0f;
}

}  // namespace

quill::kestrel::VotingResult QuestDialogScreen::InputHolder::consumes_event(
    const quill::kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!press) return false;
    if (press->key_code() == quill::kestrel::KeyEvent::kEscape) return true;
    return press->key_code() == kRestartKey && can_restart_dialog_value.value();
}

quill::kestrel::HandlingResult QuestDialogScreen::InputHolder::on_event(const quill::kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!press || press->key_code() != kRestartKey || !can_restart_dialog_value.value()) return false;
    if (!screen_->dialog_manager().dialog_control()) return false;
    screen_->restart_dialog(press->is_key_down(quill::kestrel::KeyboardEvent::kControl));
    return false;
}

QuestDialogScreen::QuestDialogScreen(quill::kestrel::ScreenSystem& system, const std::string& dialog_path, Game& game,
                                     const std::string& quest_path)
    : SVBasicScreen(system, "root/dialog_quest_screen", kName),
      game_(&game),
      dialog_path_(dialog_path),
      quest_path_(quest_path),
      manager_([this] { on_dialog_started(); }, &Game::describe_actions,
               quill::kestrel_game::gui::DialogPage::SoundPlayer(), [this] { take_snapshot(); }, &game) {
    input_holder_ = std::make_shared<InputHolder>(*this);
    control().add_child(input_holder_.get());
    spot_factory_ = boost::make_shared<SVDialogSpotFactory>(&Game::describe_actions, &game, this, quest_path);
    manager_.set_spot_factory(spot_factory_);
    help_line_ = std::make_unique<SVStaticTextMarkup>("root/dialog_quest_screen/help_tutor_text",
                                                      quill::kestrel::kLangPropertyManagerId);
    set_shade_alpha(0.0f);
    if (CursorManager* cursors = game.cursor_manager()) cursors->set_cursor(kDialogNormalCursor);
    queue_.push_back(dialog_path);
    set_without_fade(true);
    if (quill::kestrel::Skin* skin = quill::kestrel::skin())
        help_line_->set_text(skin->string_value("root/tutorial/dialog_help/@text"));
    help_line_->hide();
    help_line_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(help_line_.get(), kHelpFadeSeconds));
}

QuestDialogScreen::~QuestDialogScreen() {
    // The panel comes from the game and may still be a child of this control, so it must leave
    // while the control exists.
    give_figures_back();
    // The handler holds a bare pointer to this screen; left connected, a later page-complete
    // action would call into a destroyed object. The value -1 stands for no connection.
    if (page_complete_connection_ != -1) game_->action_dispatcher().disconnect(page_complete_connection_);
    // Members die in reverse order of declaration, so the manager would outlast help_line_ and
    // snapshot_, which its callbacks use. Clearing it here lets the dialogs go while both still
    // exist.
    manager_.clear();
    help_line_->set_visibility_effect(nullptr);
    help_line_->detach_from_parent();
    input_holder_->detach_from_parent();
}

std::string QuestDialogScreen::resource_group() const {
    if (game_->mode_name() == "adventure") return "quests_" + game_->current_location();
    return game_->championship_name();
}

void QuestDialogScreen::decide_waiting(const quill::kestrel_game::gui::DialogPage* page) {
    // No page counts as waiting. A page of 2.0 seconds turns the help off with -1; a skippable
    // page of 0 seconds starts a fresh countdown of 5.0.
    if (page && !page_waits_for_player(*page)) {
        waiting_ = false;
        help_countdown_ = kHelpOff;
    } else {
        waiting_ = true;
        help_countdown_ = kHelpSeconds;
    }
}

void QuestDialogScreen::take_snapshot() {
    const auto& dialog = manager_.dialog_control();
    if (!dialog) return;
    const quill::kestrel::Control::Dimensions size = dialog->dimensions();
    auto picture = std::make_unique<Brio::MemoryImage>();
    // A dialog without area leaves an image on which Create() was never called; it still replaces
    // the old picture, and draw() tests the size before using it.
    if (size.width > 0 && size.height > 0) {
        picture->Create(size.width, size.height);
        Brio::Graphics g(picture.get());
        dialog->draw_at(g, 0, 0);
    }
    snapshot_ = std::move(picture);
}

void QuestDialogScreen::draw(Brio::Graphics& g) {
    if (snapshot_ && snapshot_->GetWidth() > 0 && snapshot_->GetHeight() > 0) g.DrawImage(snapshot_.get(), 0, 0);
}

bool QuestDialogScreen::front_page_covers_below() const {
    const auto& dialog = manager_.dialog_control();
    if (!dialog || dialog->pages().empty()) return false;
    for (const auto& spot : dialog->pages().front()->spots()) {
        const auto* animation = dynamic_cast<const SVDialogPageAnimation3dSpot*>(spot.second.get());
        if (animation && !animation->draw_under_anim()) return true;
    }
    return false;
}

const SVQuestResultsDialogSpot* QuestDialogScreen::front_result_spot() const {
    const auto& dialog = manager_.dialog_control();
    if (!dialog || dialog->pages().empty()) return nullptr;
    for (const auto& spot : dialog->pages().front()->spots())
        if (const auto* results = dynamic_cast<const SVQuestResultsDialogSpot*>(spot.second.get())) return results;
    return nullptr;
}

void QuestDialogScreen::show_figures_over_page() {
    const bool pays = !closed_ && is_top_screen(*this) && front_page_pays();
    if (!pays) {
        give_figures_back();
        return;
    }
    // Already lent: going on would record this very control as the panel's home.
    if (figures_.lock()) return;
    const boost::shared_ptr<ItemStatSink> sink = game_->item_stat_control();
    auto* panel = dynamic_cast<ItemStatControl*>(sink.get());
    if (!panel) return;
    // Read before add_child() below makes this screen the parent. A panel without a parent leaves
    // no home, and give_figures_back() then only detaches it.
    if (panel->parent()) figures_home_.emplace(*panel->parent());
    figures_ = sink;
    control().add_child(panel);
    panel->set_figures_only(true);
}

void QuestDialogScreen::give_figures_back() {
    const boost::shared_ptr<ItemStatSink> sink = figures_.lock();
    // Both fields are emptied before the panel is touched, so a repeated call finds a null sink
    // and stops; calculate(), on_focus_lost() and the destructor may each lead here.
    figures_.reset();
    std::optional<quill::kestrel::ControlGuard> home = std::move(figures_home_);
    figures_home_.reset();
    auto* panel = dynamic_cast<ItemStatControl*>(sink.get());
    if (!panel) return;
    panel->set_figures_only(false);
    // If another control has taken the panel meanwhile, it stays there and only its figures-only
    // mode is undone.
    if (panel->parent() != &control()) return;
    if (quill::kestrel::Control* parent = home ? home->control() : nullptr) parent->add_child(panel);
    else panel->detach_from_parent();
}

void QuestDialogScreen::on_dialog_started() {
    const auto& dialog = manager_.dialog_control();
    if (!dialog) return;
    // The last dialog's picture would show under this one.
    snapshot_.reset();
    control().add_child(dialog.get());
    control().add_child(help_line_.get());
    // Also the answer for a dialog without pages. When the first page waits, help_countdown_ keeps
    // its value, which is 5.0 on a fresh screen.
    waiting_ = true;
    if (!dialog->pages().empty() && !page_waits_for_player(*dialog->pages().front())) {
        waiting_ = false;
        help_countdown_ = kHelpOff;
    }
    // Keeping the previous dialog's handler as well would run on_page_complete() twice for one
    // completed page.
    if (page_complete_connection_ != -1) game_->action_dispatcher().disconnect(page_complete_connection_);
    page_complete_connection_ = game_->action_dispatcher().connect(
        quill::kestrel_game::logic::action_names::dialog_page_complete_action,
        [this](const quill::kestrel_game::logic::BaseAction&) { on_page_complete(); });
    run_skip_mode();
    // Set even if skip mode has already ended the dialog; without it calculate() would never pop
    // the screen.
    started_ = true;
}

void QuestDialogScreen::run_skip_mode() {
    quill::kestrel::KestrelPropertyHolder holder("root/common/dialogs/skip_dialog_mode",
                                                 quill::kestrel::kCommonPropertyManagerId);
    if (!holder.get_bool("skip_dialog_mode", true)) return;
    const auto dialog = manager_.dialog_control();
    if (!dialog) return;
    // Counted before any page is turned, since the loop below needs the full number: three pages
    // take two moves to bring the last to the front.
    int pages = 0;
    bool single_answer = false;
    for (const auto& page : dialog->pages()) {
        ++pages;
        for (const auto& spot : page->spots()) {
            auto* balloon = dynamic_cast<DialogPageButtonsBaloonSpot*>(spot.second.get());
            if (balloon && balloon->has_single_auto_apply_button()) single_answer = true;
        }
    }
    if (!single_answer) return;
    // Said, since the dialog then ends before it is ever drawn.
    skip_mode_log().open() << "dialog " << dialog->dialog_path()
                           << ": skip mode plays it through and gives its automatic answer\n";
    // The list holds the current page first: the last move leaves the dialog on its last page.
    for (int i = 1; i < pages && manager_.dialog_control(); ++i) manager_.dialog_control()->next_page();
    const auto& running = manager_.dialog_control();
    if (!running || running->pages().empty()) return;
    // Only balloons on the page now in front are clicked, though single_answer may have been set
    // by an earlier page.
    for (const auto& spot : running->pages().front()->spots()) {
        auto* balloon = dynamic_cast<DialogPageButtonsBaloonSpot*>(spot.second.get());
        if (balloon && balloon->has_single_auto_apply_button())
            balloon->click_button(static_cast<unsigned>(balloon->auto_apply_button_index()));
    }
}

void QuestDialogScreen::on_page_complete() {
    const auto& dialog = manager_.dialog_control();
    if (dialog && dialog->pages().size() > 1) {
        // The completed page is still at the front here, so its successor decides: with A and B in
        // the list, B does. With A alone, or no dialog, the null below means waiting.
        decide_waiting(std::next(dialog->pages().begin())->get());
        return;
    }
    decide_waiting(nullptr);
}

void QuestDialogScreen::move_dialog_on() {
    if (!manager_.dialog_control()) return;
    manager_.dialog_control()->next_page();
    manager_.update(0.0f);
}

void QuestDialogScreen::start_next_dialog() {
    auto resources = boost::make_shared<SVDialogResources>();
    resources->set_game(game_);
    // The queue must not be empty, as front() on an empty list is undefined: calculate() tests for
    // it and restart_dialog() pushes a path first. dialog_path_ keeps the path so that a restart
    // can queue it again.
    dialog_path_ = queue_.front();
    queue_.pop_front();
    manager_.push_dialog(resources, boost::make_shared<SVDialogPageActionDispatcher>(game_), dialog_path_,
                         quest_dialog_document(*game_));
    manager_.update(0.0f);
}

void QuestDialogScreen::run_to_end() {
    // Bounded: a dialog holds at most kMaxPages pages.
    for (int i = 0; i <= quill::kestrel_game::gui::DialogControl::kMaxPages && manager_.dialog_control(); ++i) {
        manager_.dialog_control()->next_page();
        manager_.update(0.0f);
    }
}

void QuestDialogScreen::restart_dialog(bool from_start) {
    if (!manager_.dialog_control()) return;
    // Read first, because run_to_end() turns pages until the control is gone.
    const int page = manager_.dialog_control()->page_index();
    run_to_end();
    // Goes ahead of dialogs still queued: with B waiting and A restarted, the queue is A, B, and A
    // starts now.
    queue_.push_front(dialog_path_);
    start_next_dialog();
    if (from_start) return;
    // Skip mode may already have ended the new dialog, hence the control test at each turn. Going
    // from page 0 to page 3 takes three turns; the bound stops the loop if the index never gets
    // there.
    for (int i = 0; i <= quill::kestrel_game::gui::DialogControl::kMaxPages && manager_.dialog_control() &&
                    manager_.dialog_control()->page_index() < page;
         ++i)
        manager_.dialog_control()->next_page();
}

void QuestDialogScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (closed_) return;
    if (CursorManager* cursors = game_->cursor_manager()) {
        // Swaps only between the two dialog cursors, so a cursor of another kind set elsewhere is
        // left alone.
        if (waiting_ && cursors->kind() == kDialogNormalCursor) cursors->set_cursor(kSkipCursor);
        if (!waiting_ && cursors->kind() == kSkipCursor) cursors->set_cursor(kDialogNormalCursor);
    }
    step_seconds_ = seconds;
    const bool on_top = is_top_screen(*this);
    if (help_countdown_ > 0.0f || help_countdown_ == kHelpOff) help_line_->hide();
    if (!on_top && help_countdown_ != kHelpOff) {
        help_line_->hide();
        help_countdown_ = kHelpSeconds;
    } else if (on_top && help_countdown_ != kHelpOff) {
        help_countdown_ -= step_seconds_;
        if (help_countdown_ <= 0.0f) help_line_->set_visible(true);
    }
    if (next_page_requested_) {
        // Cleared before the turn, so a request made during next_page() lasts until the next
        // update. Several requests between two updates turn one page.
        next_page_requested_ = false;
        if (manager_.dialog_control()) manager_.dialog_control()->next_page();
    }
    manager_.update(step_seconds_);
    // Comes after the manager's update, so a dialog that ended in it is followed by the next one
    // in the same call.
    if (!manager_.dialog_control() && on_top && !queue_.empty()) start_next_dialog();
    // The control is asked for again because a dialog may just have started. started_ keeps a
    // screen whose dialog never began from closing here.
    if (!manager_.dialog_control() && started_ && on_top && queue_.empty()) {
        screen_system().pop_screen();
        closed_ = true;
        // A dialog without a result page has given what it gives by its end.
        game_->release_held_reward();
    }
    // Also runs in the update that closes the screen: closed_ then sends the panel home, which
    // later updates would not do, as they return early.
    show_figures_over_page();
}

void QuestDialogScreen::on_results_shown() { game_->release_held_reward(); }

void QuestDialogScreen::on_focus_gained() {
    if (game_->session() && game_->session()->end_game_pending()) pop_self(*this);
    SVBasicScreen::on_focus_gained();
    if (manager_.dialog_control()) manager_.dialog_control()->set_visible(true);
}

void QuestDialogScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    give_figures_back();
    if (manager_.dialog_control()) manager_.dialog_control()->hide();
    // A screen merely covered by another has closed_ false and stays unfinished, so its dialogs
    // can go on when it is on top again.
    if (closed_) finished_ = true;
    // Kept alive while the town lets its finished screens go.
    const boost::shared_ptr<QuestDialogScreen> self = weak_from_this().lock();
    if (const boost::shared_ptr<Town> town = game_->find_town(game_->current_location()))
        town->remove_finished_dialog_screens();
}

}  // namespace sun_vale

// The high-score screen.
#include "farm/screens/front_end/high_scores_screen.h"

#include "farm/base/cursor_manager.h"
#include "farm/base/game_config_values.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/high_scores_screen_control.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

namespace {

// Shows high-score tables in a frame, either one fixed table or a list the player can page
// through. Both forms go through build, which makes the table control and hangs it in the frame;
// the list form then adds two paging buttons. The value -1 in table_index_ marks the single table.
// Paging replaces the table control, while calculate keeps the buttons' visibility in step with
// the index and closes the screen when the table asks for it.
constexpr char kHighScoresPath[] = "root/highscores";

std::string high_scores_path(const char* tail) { return std::string(kHighScoresPath) + tail; }

}  // namespace

HighScoresScreen::HighScoresScreen(GuiHost& session, const std::string& table)
    : SVBasicScreen(*session.screen_system(), kHighScoresPath, kName),
      session_(&session),
      frame_(&control(), kHighScoresPath),
      title_back_(&control(), high_scores_path("/back_title"), kLangPropertyManagerId),
      title_(&title_back_, high_scores_path("/title_text"), "root/highscores/@title"),
      table_index_(-1),
      show_fade_(this, session.image_host(), kShowSeconds) {
    build(table);
}

// An empty title keeps the caption of the default key.
HighScoresScreen::HighScoresScreen(GuiHost& session, const std::string& table, const std::u16string& title)
    : HighScoresScreen(session, table) {
    if (title.empty()) return;
    title_.set_text_key(std::string());
    title_.set_text(title);
}

HighScoresScreen::HighScoresScreen(GuiHost& session, std::vector<std::string> tables, int start_index)
    : SVBasicScreen(*session.screen_system(), kHighScoresPath, kName),
      session_(&session),
      frame_(&control(), kHighScoresPath),
      title_back_(&control(), high_scores_path("/back_title"), kLangPropertyManagerId),
      title_(&title_back_, high_scores_path("/title_text"), "root/highscores/@title"),
      tables_(std::move(tables)),
      table_index_(start_index),
      show_fade_(this, session.image_host(), kShowSeconds) {
    // Reads the member, since the parameter has been moved from. The call to at() throws
    // std::out_of_range for a start index outside the list, which includes any index into an empty
    // list.
    build(tables_.at(static_cast<std::size_t>(start_index)));
    // Laid out once, so the buttons go in front of a table that knows its size.
    table_->on_update(0);
    next_ =
        std::make_shared<SVUniversalSpotButton>(&frame_, high_scores_path("/next_button"), kCommonPropertyManagerId);
    previous_ =
        std::make_shared<SVUniversalSpotButton>(&frame_, high_scores_path("/prev_button"), kCommonPropertyManagerId);
    next_->set_flag(true);
    previous_->set_flag(true);
    next_->set_click_handler([this] { show_next_table(); });
    previous_->set_click_handler([this] { show_previous_table(); });
}

void HighScoresScreen::build(const std::string& table) {
    table_ = std::make_shared<HighScoresScreenControl>(*session_, table, HighScoresScreenControl::kScreenPath);
    control().set_dimensions(session_->app_size());
    title_image_ = common_image("data/game/window_title");
    title_back_.set_image(title_image_.get());
    frame_.add_child(table_.get());
}

HighScoresScreen::~HighScoresScreen() {
    // Released here while frame_, their parent, still exists; the members themselves are destroyed
    // only after this body.
    next_.reset();
    previous_.reset();
    table_.reset();
}

void HighScoresScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    session_->cursor_manager()->set_cursor(1);
}

void HighScoresScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // A single-table screen has no buttons to update. Of three tables, index 0 shows only next,
    // index 1 both and index 2 only previous.
    if (table_index_ != -1 && next_ && previous_) {
        const int count = static_cast<int>(tables_.size());
        if (count < 2) {
            next_->set_visible(false);
            previous_->set_visible(false);
        } else {
            previous_->set_visible(table_index_ != 0);
            next_->set_visible(table_index_ != count - 1);
        }
    }
    if (table_->is_exit_requested()) pop_self(*this);
}

// No hide effect: popped at once, and only once.
void HighScoresScreen::on_escape() { pop_self(*this); }

void HighScoresScreen::on_enter() { pop_self(*this); }

// The effect is a member, so the returned pointer is valid only as long as the screen lives and
// must not be deleted by the caller.
quill::kestrel::ScreenEffect* HighScoresScreen::create_show_effect() {
    show_fade_.set_reverse(false);
    return &show_fade_;
}

void HighScoresScreen::show_table(int index) {
    // Stops paging at both ends: next on the last of three tables asks for index 3 and changes
    // nothing. The single form has an empty list, so every index is refused there and the buttons
    // used below are not null.
    if (index < 0 || index >= static_cast<int>(tables_.size()) || index == table_index_) return;
    table_index_ = index;
    // The old table goes with its last reference, after the new one took its place.
    table_ = std::make_shared<HighScoresScreenControl>(*session_, tables_[static_cast<std::size_t>(index)],
                                                       HighScoresScreenControl::kScreenPath);
    frame_.add_child(table_.get());
    // Added again after the new table, so that the buttons keep lying in front of it.
    frame_.add_child(previous_.get());
    frame_.add_child(next_.get());
}

void HighScoresScreen::show_next_table() {
    if (table_index_ != -1) show_table(table_index_ + 1);
}

void HighScoresScreen::show_previous_table() {
    if (table_index_ != -1) show_table(table_index_ - 1);
}

}  // namespace sun_vale

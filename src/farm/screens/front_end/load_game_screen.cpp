// The load screen.
#include "farm/screens/front_end/load_game_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/base/saved_slots.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/saved_games.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/message_screen.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Shows the saves of one mode and turns a chosen row into a pending load. Each step calculate asks
// the list for a selected row and either loads it or keeps it in pending_row_ and pushes a
// question. When focus comes back from the question, on_focus_gained reads the answer and loads or
// drops the row. load_row reads no save itself: it returns to the main menu and leaves the row
// with the session.
std::string load_path(const char* tail) { return std::string(LoadGameScreen::kPath) + tail; }

// A missing table counts as having no saves. The autosave is not looked at here; the constructor
// asks the store for it.
bool any_saved(const SavedSlots* table) {
    if (!table) return false;
    for (std::int32_t i = 0; i < table->size(); ++i)
        if (!table->at(i).empty()) return true;
    return false;
}

}  // namespace

LoadGameScreen::LoadGameScreen(GuiHost& session, const std::string& mode, const std::string& championship)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      background_(&control(), kPath),
      title_image_(&control(), load_path("/title_image"), quill::kestrel::kLangPropertyManagerId),
      back_(&control(), load_path("/back"), quill::kestrel::kCommonPropertyManagerId,
            std::string("root/button/back/@label")),
      show_effect_(this, session.image_host(), kShowSeconds),
      mode_(mode),
      championship_(championship) {
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, load_path("/title_image/title_text"),
                                                      "root/load_game/@title");
    init_farm_text_spot(no_slots_, &control(), load_path("/no_slots_text"), std::string(),
                        quill::kestrel::kLangPropertyManagerId);
    // The store is asked from the session at each call, so the list does not hold on to a pointer
    // taken at construction.
    slots_ = std::make_unique<SavedSlotList>(
        kPath, SavedSlotList::Kind::load, [this] { return session_->saved_games(); }, mode_, championship_);
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    back_.set_click_handler([this] { on_escape(); });
    // The screen's own table and autosave decide, so a championship's saves are not reported
    // missing because the career has none.
    bool empty = false;
    // Without a store empty stays false, so the no-slots text appears only when a store was asked
    // and had nothing.
    if (SavedGames* store = session.saved_games()) {
        const bool autosave = mode_ == kChampingMode ? store->championship_autosave_exists(mode_, championship_)
                                                     : store->autosave_exists(mode_);
        // Either kind of save is enough: no autosave but one filled slot gives false, and only
        // neither gives true. The list must exist by now, as its table is read.
        empty = !autosave && !any_saved(slots_->table());
    }
    // Without a skin the text is empty, though the spot is still made visible when there are no
    // saves.
    no_slots_->text_spot()->set_text(empty ? quill::kestrel::skin()
                                                 ? quill::kestrel::skin()->string_value("root/load_slot/@no_slots")
                                                 : std::u16string()
                                           : std::u16string());
    no_slots_->text_spot()->set_visible(empty);
    control().set_dimensions(session.app_size());
    // Binding the gap builds the rows, the autosave row included when no save is there.
    slots_->attach(&background_);
}

LoadGameScreen::~LoadGameScreen() {
    // Reset by hand so that the list goes before the text spot, while the background it is
    // attached to still exists.
    slots_.reset();
    destroy_farm_text_spot(no_slots_);
}

bool LoadGameScreen::no_slots_shown() const { return no_slots_->text_spot()->is_visible(); }

const std::u16string& LoadGameScreen::no_slots_text() const { return no_slots_->text_spot()->text(); }

void LoadGameScreen::on_escape() { screen_system().pop_screen(); }

void LoadGameScreen::draw(Brio::Graphics& g) {
    if (no_slots_ && no_slots_->text_spot()->is_visible()) no_slots_->text_spot()->draw(g);
}

void LoadGameScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    const int row = slots_->selected_row();
    if (row >= 0) {
        if (skip_confirmation_) {
            load_row(row);
        } else {
            // Kept before the question is pushed, because the selection is cleared at the end of
            // this step and the answer comes later.
            pending_row_ = row;
            question_ =
                std::make_unique<MessageScreen>(session_, MessageScreen::yes, "root/load_slot/@confirm", nullptr);
            // The screen system gets a plain pointer; question_ keeps ownership until
            // on_focus_gained has read the answer.
            screen_system().push_modal_screen(question_.get());
        }
    }
    // Makes a click count once. A selection left standing would push another question or load
    // again at the next step.
    slots_->clear_selection();
}

void LoadGameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    if (!question_) return;
    // Starts as no, and a question closed without an answer loads nothing either.
    MessageScreen::ButtonType answer = MessageScreen::no;
    if (question_->answer(answer) && answer == MessageScreen::yes) load_row(pending_row_);
    // Row and question are dropped whatever the answer, so a later return of focus cannot repeat
    // the load.
    pending_row_ = -1;
    question_.reset();
}

void LoadGameScreen::load_row(int row) {
    GuiHost& session = *session_;
    session.return_to_main_menu();
    if (mode_ == kAdventureMode) {
        session.set_pending_adventure_slot(row);
    } else if (mode_ == kChampingMode) {
        // The row alone does not tell which championship it belongs to, so the name is left
        // pending with it. A mode other than these two leaves nothing pending and just ends at the
        // main menu.
        session.set_pending_championship(championship_);
        session.set_pending_championship_slot(row);
    }
}

}  // namespace sun_vale

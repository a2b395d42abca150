// The save screen.
#include "farm/screens/front_end/save_game_screen.h"

#include "farm/base/saved_slots.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/message_screen.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"
#include "platform/text/conversion.h"

namespace sun_vale {

namespace {

// Saves the running game into the slot the player picks. Each frame calculate takes the selected
// row from the list: an empty slot is written at once, while a used one first opens a yes or no
// question. The row waits in pending_slot_ until the focus returns and on_focus_gained reads the
// answer. Saving pops this screen whether or not it worked, and a failure puts a notice on top.
std::string save_path(const char* tail) { return std::string(SaveGameScreen::kPath) + tail; }

std::string running_mode(GuiHost& session) {
    const Game* game = session.game();
    return game ? game->mode_name() : std::string();
}

std::string running_championship(GuiHost& session) {
    const Game* game = session.game();
    return game ? game->championship_name() : std::string();
}

}  // namespace

SaveGameScreen::SaveGameScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      session_(&session),
      background_(&control(), kPath),
      title_image_(&control(), save_path("/title_image"), quill::kestrel::kLangPropertyManagerId),
      back_(&control(), save_path("/back"), quill::kestrel::kCommonPropertyManagerId,
            std::string("root/button/back/@label")),
      show_effect_(this, session.image_host(), kShowSeconds) {
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, save_path("/title_image/title_text"),
                                                      "root/save_game/@title");
    // The list gets a function rather than the store itself, so it can ask the session for the
    // current one. The mode and championship are read just once, here, and are empty when no game
    // is running.
    slots_ = std::make_unique<SavedSlotList>(
        kPath, SavedSlotList::Kind::save, [this] { return session_->saved_games(); }, running_mode(session),
        running_championship(session));
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    control().set_dimensions(session.app_size());
    back_.set_click_handler([this] { on_escape(); });
    // Binding the gap builds the rows: one for every slot of the table.
    slots_->attach(&background_);
}

// The list goes while background_, to which it is attached, still exists.
SaveGameScreen::~SaveGameScreen() { slots_.reset(); }

void SaveGameScreen::on_escape() { screen_system().pop_screen(); }

// A missing store counts as a failed save, with an empty path in the notice. Members are still
// used after the pop, so popping must not destroy this screen before the function returns.
void SaveGameScreen::save_into(int slot) {
    SavedGames* store = session_->saved_games();
    saved_ = store && store->save_slot(slot);
    screen_system().pop_screen();
    if (!saved_) {
        // The player is told, over the menu that stays open; the stack keeps the notice.
        save_failed_ = true;
        const std::string failed = store ? store->failed_path() : std::string();
        screen_system().push_owned_modal_screen(std::make_unique<MessageScreen>(
            session_, MessageScreen::ok, "root/save_slot/@failed",
            quill::kestrel::Skin::WideReplacements{{u"%file%", platform::text::narrow_to_wide(failed)}}, nullptr));
    }
}

void SaveGameScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    const int row = slots_->selected_row();
    // Cleared in the same frame it is read, so one click acts once and not again on the next
    // frame.
    slots_->clear_selection();
    // The negative test comes first, because -1 cast to size_t would be a huge number.
    if (row < 0 || static_cast<std::size_t>(row) >= slots_->row_count()) return;
    const SavedSlots* table = slots_->table();
    if (!table || row >= table->size()) return;
    if (table->at(row).empty()) {
        save_into(row);
        return;
    }
    pending_slot_ = row;
    // Opened without a handler, so the answer stays in the message until it is asked for. The
    // stack gets a bare pointer, and question_ keeps ownership.
    question_ = std::make_unique<MessageScreen>(session_, MessageScreen::yes, "root/save_slot/@confirm", nullptr);
    screen_system().push_modal_screen(question_.get());
}

void SaveGameScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    if (!question_) return;
    // Starts as no, so a question closed without an answer overwrites nothing. The row and the
    // store are checked again because time has passed since the click.
    MessageScreen::ButtonType answer = MessageScreen::no;
    if (question_->answer(answer) && answer == MessageScreen::yes && pending_slot_ >= 0 &&
        static_cast<std::size_t>(pending_slot_) < slots_->row_count() && session_->saved_games())
        save_into(pending_slot_);
    // Forgotten after either answer, so a later return of the focus cannot save a second time.
    pending_slot_ = -1;
    question_.reset();
}

}  // namespace sun_vale

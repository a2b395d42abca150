// The select-user screen.
#include "farm/screens/front_end/select_user_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/hud/gui_host.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/new_user_screen.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Shows the player profiles as a scrolling column of buttons and hands the chosen one to the
// session. A click only stores pending_selection_; calculate applies it, swapping the buttons
// concerned and enabling OK and Delete. slot_names_ and slot_buttons_ run in parallel, and
// selection_ indexes both. Gaining focus drives the rest: the first time it may ask for a new name
// or log in by itself, later it refreshes the list unless a delete question has just been
// answered. Once the session has a user, gaining focus closes the screen.
constexpr char kSelectUserPath[] = "root/select_user";

std::string select_user_path(const char* tail) { return std::string(kSelectUserPath) + tail; }

}  // namespace

SelectUserScreen::SelectUserScreen(GuiHost& session, bool auto_login)
    : SVBasicScreen(*session.screen_system(), kSelectUserPath, kName),
      session_(&session),
      frame_(&control(), kSelectUserPath),
      ok_button_(&frame_, select_user_path("/ok"), kCommonPropertyManagerId, std::string("root/button/ok/@label")),
      new_button_(&frame_, select_user_path("/new"), kCommonPropertyManagerId,
                  std::string("root/button/new_user/@label")),
      delete_button_(&frame_, select_user_path("/delete"), kCommonPropertyManagerId,
                     std::string("root/button/delete/@label")),
      auto_login_(auto_login),
      title_back_(&control(), select_user_path("/back_title"), kLangPropertyManagerId),
      title_text_(&title_back_, select_user_path("/title_text"), "root/titles/@select_user"),
      list_layout_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(select_user_path("/slots"),
                                                                           kCommonPropertyManagerId)) {
    control().set_dimensions(session.app_size());
    // The handle is kept in a member because the control is given only the bare pointer.
    title_back_image_ = common_image("data/game/window_title");
    title_back_.set_image(title_back_image_.get());
    ok_button_.set_click_handler([this] { confirm_selection(); });
    new_button_.set_click_handler([this] { open_new_user_screen(); });
    delete_button_.set_click_handler([this] { ask_delete(); });
    list_panel_.make_default_images();
    list_panel_.set_content(&list_content_);
    list_panel_.set_position(list_layout_->get_point("position", quill::kestrel::Control::Point(0, 0)));
    list_panel_.set_dimensions(
        list_layout_->get_dimensions("dimensions", quill::kestrel::Control::Dimensions(200, 200)));
    frame_.add_child(&list_panel_);
    // Bound last, when the panel and its content are in place, because the updater rebuilds the
    // slots. The gap arrives through the updater alone; the returned value is not used.
    list_layout_->get_int("slots_offset_y", 5, quill::properties::make_property_value_updater<int>([this](int gap) {
                              set_slots_offset(gap);
                          }));
}

// The layout goes first so that a gap change can no longer rebuild the slots, and the buttons go
// before the content control they were made on.
SelectUserScreen::~SelectUserScreen() {
    list_layout_.reset();
    child_.reset();
    slot_buttons_.clear();
    list_panel_.detach_from_parent();
}

void SelectUserScreen::set_slots_offset(int gap) {
    slot_gap_ = gap;
    rebuild_slots();
}

// The selected look is another skin path, so changing a slot's state means making a new button.
// The caption is read from slot_names_, which must already hold the index. The handlers keep the
// index by value, so buttons go stale when an earlier name is removed.
std::shared_ptr<SVStringButton> SelectUserScreen::make_slot(int index, bool selected) {
    const std::string path = select_user_path(selected ? "/users/user_slot_selected" : "/users/user_slot");
    auto button = std::make_shared<SVStringButton>(&list_content_, path, kCommonPropertyManagerId,
                                                   slot_names_[static_cast<std::size_t>(index)], true);
    // A click on the slot already selected confirms it, just as a double click does.
    if (selected) button->set_click_handler([this, index] { select_and_confirm(index); });
    else button->set_click_handler([this, index] { select_slot(index); });
    button->set_double_click_handler([this, index] { select_and_confirm(index); });
    return button;
}

// Lays the buttons out from the user list, each in its unselected form. With buttons 30 high and a
// gap of 5 they stand at 0, 35 and 70, and the content is 100 high, with no gap after the last.
void SelectUserScreen::rebuild_slots() {
    slot_buttons_.clear();
    slot_names_.clear();
    int y = 0;
    int index = 0;
    for (const std::u16string& name : session_->users().names()) {
        // The name goes in before make_slot, which reads it back by index.
        slot_names_.push_back(name);
        auto button = make_slot(index, false);
        button->set_position({0, y});
        const quill::kestrel::Control::Dimensions size = button->dimensions();
        list_content_.set_dimensions({size.width, y + size.height});
        y += size.height + slot_gap_;
        slot_buttons_.push_back(button);
        ++index;
    }
}

void SelectUserScreen::calculate(float /*seconds*/) {
    if (session_->users().names().empty()) {
        ok_button_.set_enabled(false);
        delete_button_.set_enabled(false);
    }
    // -1 means that no choice is waiting, so most of the work is skipped on such a frame.
    if (pending_selection_ == -1) return;
    const int slots = static_cast<int>(slot_buttons_.size());
    // A choice outside the list clears the selection, which also covers index 0 on an empty list.
    if (pending_selection_ < 0 || pending_selection_ >= slots) {
        selection_ = -1;
    } else if (pending_selection_ != selection_) {
        // Only two buttons are remade: going from slot 0 to slot 2 gives 0 the plain look and 2
        // the selected one. Each takes over its predecessor's position, which must be read before
        // the assignment because old refers to the vector's own entry.
        const auto replace = [this](int index, bool selected) {
            const auto& old = slot_buttons_[static_cast<std::size_t>(index)];
            auto button = make_slot(index, selected);
            button->set_position(old->position());
            slot_buttons_[static_cast<std::size_t>(index)] = button;
        };
        if (selection_ >= 0 && selection_ < slots) replace(selection_, false);
        selection_ = pending_selection_;
        replace(selection_, true);
    }
    ok_button_.set_enabled(selection_ != -1);
    delete_button_.set_enabled(selection_ != -1);
    pending_selection_ = -1;
}

// Deferred to calculate, which replaces buttons; done here, it would replace the clicked button
// inside its own handler.
void SelectUserScreen::select_slot(int index) { pending_selection_ = index; }

// The index goes into pending_selection_ and takes effect at the next calculate, while
// confirm_selection reads selection_. An enabled OK button stands for a slot being selected.
void SelectUserScreen::select_and_confirm(int index) {
    pending_selection_ = index;
    if (ok_button_.is_enabled()) confirm_selection();
}

void SelectUserScreen::confirm_selection() {
    // confirmed_ is never cleared, so a second confirmation neither loads a user nor pops the
    // screen again.
    if (confirmed_ || selection_ < 0 || selection_ >= static_cast<int>(slot_names_.size())) return;
    confirmed_ = true;
    const std::u16string name = slot_names_[static_cast<std::size_t>(selection_)];
    Users& users = session_->users();
    // This is the name preselect_last_user looks for.
    users.set_last_logged_user(name);
    session_->set_user(boost::static_pointer_cast<User>(users.load_user(name)));
    pop_self(*this);
}

void SelectUserScreen::open_new_user_screen() {
    // The screen system gets a bare pointer, so child_ has to keep the new screen alive; assigning
    // it destroys the child before it.
    child_ = std::make_unique<NewUserScreen>(screen_system(), *session_);
    screen_system().push_modal_screen(child_.get());
}

void SelectUserScreen::ask_delete() {
    if (selection_ < 0 || selection_ >= static_cast<int>(slot_names_.size())) return;
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const std::u16string& name = slot_names_[static_cast<std::size_t>(selection_)];
    // Without a skin the question is just the profile's name.
    const std::u16string text =
        skin ? skin->string_value_or("root/delete_confirmation/@text", {{u"%name%", name}}) : name;
    child_ = std::make_unique<MessageScreen>(session_, MessageScreen::yes, text,
                                             [this](MessageScreen::ButtonType answer) { on_delete_answer(answer); });
    screen_system().push_modal_screen(child_.get());
}

// Acts only on Yes with a valid selection; any other answer leaves the list as it is.
void SelectUserScreen::on_delete_answer(int answer) {
    if (answer == MessageScreen::yes && selection_ >= 0 && selection_ < static_cast<int>(slot_names_.size())) {
        // Copied, because the erase below destroys the string while remove_user still needs it.
        const std::u16string name = slot_names_[static_cast<std::size_t>(selection_)];
        slot_names_.erase(slot_names_.begin() + selection_);
        slot_buttons_.erase(slot_buttons_.begin() + selection_);
        selection_ = -1;
        ok_button_.set_enabled(false);
        delete_button_.set_enabled(false);
        // The user must be gone before the rebuild, which reads the names from the user list
        // again.
        session_->users().remove_user(name);
        rebuild_slots();
    }
    // Set for either answer; on_focus_gained uses it once and clears it.
    skip_rebuild_ = true;
}

// Falls back to the first slot when the last name is not in the list. On an empty list the 0 is
// out of range and calculate turns it into no selection.
void SelectUserScreen::preselect_last_user() {
    const std::u16string last = session_->users().last_logged_user();
    pending_selection_ = 0;
    for (std::size_t i = 0; i < slot_names_.size(); ++i) {
        if (slot_names_[i] == last) {
            pending_selection_ = static_cast<int>(i);
            break;
        }
    }
}

void SelectUserScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    // With a user already set there is nothing to choose: the name is recorded as the last one and
    // the screen leaves.
    if (session_->has_user()) {
        session_->users().set_last_logged_user(session_->user()->name());
        pop_self(*this);
        return;
    }
    if (!skip_rebuild_) rebuild_slots();
    if (first_resume_) {
        first_resume_ = false;
        if (slot_names_.empty()) {
            open_new_user_screen();
        } else if (auto_login_) {
            // A list to choose from, no name prompt: what was typed over the logos goes.
            screen_system().take_type_ahead();
            // A single profile is taken whatever the last name was.
            if (slot_names_.size() == 1) pending_selection_ = 0;
            else preselect_last_user();
            // Called by hand because confirm_selection needs selection_, which only calculate
            // derives from the pending choice.
            calculate(0);
            confirm_selection();
        } else {
            screen_system().take_type_ahead();
            preselect_last_user();
        }
    } else if (!skip_rebuild_) {
        // Back from the delete question the choice stays as the answer left it: unchanged after
        // No, none after Yes until a slot is clicked.
        preselect_last_user();
    }
    skip_rebuild_ = false;
}

}  // namespace sun_vale

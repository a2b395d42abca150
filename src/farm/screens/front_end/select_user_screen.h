// The list of player profiles: choose one, make a new one or delete one (after a question). With
// auto-login it decides alone when it can: the only profile, or the last logged one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/panels/scrollable_panel.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class GuiHost;
class MessageScreen;

class SelectUserScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "select_user_screen";

    SelectUserScreen(GuiHost& session, bool auto_login);
    ~SelectUserScreen() override;

    void on_focus_gained() override;
    // Applies a slot chosen by input.
    void calculate(float seconds) override;

    void select_slot(int index);
    void select_and_confirm(int index);
    void confirm_selection();
    void open_new_user_screen();
    void ask_delete();
    void on_delete_answer(int answer);
    void set_slots_offset(int gap);
    void rebuild_slots();

    int selection() const { return selection_; }
    const std::vector<std::u16string>& slot_names() const { return slot_names_; }
    const std::vector<std::shared_ptr<SVStringButton>>& slot_buttons() const { return slot_buttons_; }
    SVStringButton& ok_button() { return ok_button_; }
    SVStringButton& delete_button() { return delete_button_; }
    quill::screens::Screen* child_screen() const { return child_.get(); }

private:
    std::shared_ptr<SVStringButton> make_slot(int index, bool selected);
    void preselect_last_user();

    GuiHost* session_;
    ScreenBackGroundControl frame_;
    SVStringButton ok_button_;
    SVStringButton new_button_;
    SVStringButton delete_button_;
    std::unique_ptr<quill::screens::Screen> child_;
    bool auto_login_;
    bool first_resume_ = true;
    bool confirmed_ = false;
    bool skip_rebuild_ = false;
    quill::kestrel::Control list_content_;
    quill::kestrel::ScrollablePanel list_panel_;
    std::vector<std::shared_ptr<SVStringButton>> slot_buttons_;
    std::vector<std::u16string> slot_names_;
    quill::kestrel::StaticImage title_back_;
    StaticTextSpotPropFarm title_text_;
    int selection_ = -1;
    int pending_selection_ = -1;
    int slot_gap_ = 0;
    ImageHandle title_back_image_;
    // Declared last: it goes first, with the gap's updater bound to this screen.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> list_layout_;
};

}  // namespace sun_vale

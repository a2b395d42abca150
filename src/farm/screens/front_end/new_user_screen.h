// The modal screen in which the player types the name of a new profile: OK is enabled only for a
// name that is not blank and not taken (compared exactly, case and spaces counting).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/edit_box.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class GuiHost;

class NewUserScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "new_user_screen";

    NewUserScreen(quill::kestrel::ScreenSystem& system, GuiHost& session);
    ~NewUserScreen() override;

    // The edit box takes the keyboard.
    void on_focus_gained() override;
    void calculate(float seconds) override;
    void on_escape() override { on_cancel(); }
    void on_enter() override { on_ok(); }

    void on_ok();
    void on_cancel();
    void update_ok_button();
    // The profile is made the session's player; the screen pops.
    void create_user(const std::u16string& name);
    // Not blank and no profile of exactly that name.
    static bool acceptable_name(const std::u16string& name, const std::set<std::u16string>& taken);

    quill::kestrel::EditBox& edit_box() { return *edit_; }
    SVStringButton& ok_button() { return ok_button_; }

private:
    void read_edit_properties();
    void set_edit_position(const quill::kestrel::Control::Point& position);
    void set_edit_dimensions(const quill::kestrel::Control::Dimensions& dimensions);
    void set_edit_font(const std::string& name);

    GuiHost* session_;
    ScreenBackGroundControl frame_;
    std::unique_ptr<quill::kestrel::EditBox> edit_;
    SVStringButton ok_button_;
    SVStringButton cancel_button_;
    quill::kestrel::StaticImage edit_back_;
    quill::kestrel::StaticImage title_back_;
    StaticTextSpotPropFarm title_text_;
    ImageHandle edit_back_image_;
    ImageHandle title_back_image_;
    FontHandle edit_font_;
    // Declared last: they go first, with the updaters bound to this screen.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> screen_properties_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> edit_layout_;
};

}  // namespace sun_vale

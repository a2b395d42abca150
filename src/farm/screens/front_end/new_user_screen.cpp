// The new-user screen.
#include "farm/screens/front_end/new_user_screen.h"

#include <algorithm>

#include "farm/base/game_config_values.h"
#include "farm/hud/gui_host.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "framework/graphics/color.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Turns a typed name into a new profile and makes it the session's player. The constructor lays
// out an edit box from skin properties through updaters that call back into this screen. Each
// frame the text is tested against the existing names and the result is kept as the enabled state
// of the OK button. Click and Enter both end in on_ok, which repeats the test before it creates
// anything, and accepting or cancelling pops the screen once.
constexpr char kNewUserPath[] = "root/new_user";

std::string new_user_path(const char* tail) { return std::string(kNewUserPath) + tail; }

}  // namespace

// Members are built in their declared order, and some need an earlier one: the edit box goes into
// the widget of frame_, and the title text hangs on title_back_.
NewUserScreen::NewUserScreen(quill::kestrel::ScreenSystem& system, GuiHost& session)
    : SVBasicScreen(system, kNewUserPath, kName),
      session_(&session),
      frame_(&control(), kNewUserPath),
      edit_(std::make_unique<quill::kestrel::EditBox>(static_cast<Brio::Widget*>(frame_.impl()))),
      ok_button_(&control(), new_user_path("/ok"), kCommonPropertyManagerId, std::string("root/button/ok/@label")),
      cancel_button_(&control(), new_user_path("/cancel"), kCommonPropertyManagerId,
                     std::string("root/button/cancel/@label")),
      edit_back_(&frame_, new_user_path("/back_edit_img"), kLangPropertyManagerId),
      title_back_(&control(), new_user_path("/back_title"), kLangPropertyManagerId),
      title_text_(&title_back_, new_user_path("/title_text"), "root/headers/@enter_new_user_name"),
      screen_properties_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(kNewUserPath, kLangPropertyManagerId)),
      edit_layout_(
          std::make_unique<quill::kestrel::KestrelPropertyHolder>(new_user_path("/edit"), kCommonPropertyManagerId)) {
    // Without a process host there is no application size to take, and the root keeps the
    // dimensions it has.
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (host) control().set_dimensions({host->GetAppWidth(), host->GetAppHeight()});
    edit_back_image_ = common_image("data/game/edit_box");
    edit_back_.set_image(edit_back_image_.get());
    title_back_image_ = common_image("data/game/window_title");
    title_back_.set_image(title_back_image_.get());
    // The field lies on its plate: the plate, made after it, would hide the text and the caret,
    // and the field's own white box and black border would hide the plate.
    frame_.impl()->BringToFront(edit_.get());
    edit_->set_background_color(Brio::Color(0, 0, 0, 0));
    edit_->set_border_color(Brio::Color(0, 0, 0, 0));
    // Needs both edit_ and edit_layout_, since the updaters bound here write straight into the
    // edit box.
    read_edit_properties();
    ok_button_.set_click_handler([this] { on_ok(); });
    cancel_button_.set_click_handler([this] { on_cancel(); });
}

NewUserScreen::~NewUserScreen() {
    // The holders go while edit_ still exists, because their updaters reach it through this
    // screen.
    edit_layout_.reset();
    screen_properties_.reset();
}

// Each property is asked for with a fallback, such as 180 for max_width, and an updater that
// passes the value on to the edit box. The updaters capture this screen, so the holder must not
// outlive it.
void NewUserScreen::read_edit_properties() {
    using quill::properties::make_property_value_updater;
    using Point = quill::kestrel::Control::Point;
    using Dimensions = quill::kestrel::Control::Dimensions;
    quill::kestrel::KestrelPropertyHolder& layout = *edit_layout_;
    layout.get_point("position", Point(0, 0),
                     make_property_value_updater<Point>([this](Point position) { set_edit_position(position); }));
    layout.get_dimensions(
        "dimensions", Dimensions(50, 50),
        make_property_value_updater<Dimensions>([this](Dimensions size) { set_edit_dimensions(size); }));
    layout.get_int("max_width", 180,
                   make_property_value_updater<int>([this](int pixels) { edit_->set_max_width(pixels); }));
    layout.get_color("text_color", Brio::Color(255, 255, 255, 255),
                     make_property_value_updater<Brio::Color>([this](Brio::Color c) { edit_->set_text_color(c); }));
    layout.get_color("highlight_color", Brio::Color(0, 0, 0, 255),
                     make_property_value_updater<Brio::Color>([this](Brio::Color c) { edit_->set_hilite_color(c); }));
    layout.get_color(
        "highlight_text_color", Brio::Color(255, 255, 255, 255),
        make_property_value_updater<Brio::Color>([this](Brio::Color c) { edit_->set_hilite_text_color(c); }));
    layout.get_string("font", std::string(),
                      make_property_value_updater<std::string>([this](std::string name) { set_edit_font(name); }));
}

// Resize wants the whole rectangle, so the current size is passed back unchanged. Position and
// size can therefore arrive in either order: a 50 by 50 box moved to (20, 30) stays 50 by 50, and
// a later size of 200 by 40 leaves it at (20, 30).
void NewUserScreen::set_edit_position(const quill::kestrel::Control::Point& position) {
    edit_->Resize(position.x, position.y, edit_->width, edit_->height);
}

void NewUserScreen::set_edit_dimensions(const quill::kestrel::Control::Dimensions& dimensions) {
    edit_->Resize(edit_->x, edit_->y, dimensions.width, dimensions.height);
}

// The box gets a bare pointer, so the handle is kept in edit_font_ for as long as the font is in
// use. With no resource manager the font is left alone.
void NewUserScreen::set_edit_font(const std::string& name) {
    if (!SVResourceManager::has_instance()) return;
    edit_font_ = SVResourceManager::instance().get_font(name);
    edit_->set_font(edit_font_.get());
}

void NewUserScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    edit_->set_focus();
    // What the player typed while the logos gave way to this prompt begins the name: printable
    // characters only, and no blank in front (a space may have skipped the logos).
    if (!screen_system().keeps_type_ahead()) return;
    // The emptiness test reads the box anew for each character, so only leading spaces are
    // dropped: a space, Enter, then "Ann Lee" gives "Ann Lee", with the inner space kept.
    for (const char16_t c : screen_system().take_type_ahead()) {
        if (c < u' ' || c == u'\x7F' || (c == u' ' && edit_->text().empty())) continue;
        edit_->KeyChar(c);
    }
}

// The button follows the text by being updated every frame, so no change handler on the edit box
// is needed.
void NewUserScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    update_ok_button();
}

// all_of is true for an empty range, so an empty name is refused along with one made only of
// spaces. Nothing is trimmed: with "Ann" taken, " Ann" still passes.
bool NewUserScreen::acceptable_name(const std::u16string& name, const std::set<std::u16string>& taken) {
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' '; })) return false;
    return taken.count(name) == 0;
}

void NewUserScreen::update_ok_button() {
    ok_button_.set_enabled(acceptable_name(edit_->text(), session_->users().names()));
}

void NewUserScreen::on_ok() {
    // The name is checked here too: Enter may come before a frame has updated the button.
    update_ok_button();
    if (!ok_button_.is_enabled()) return;
    create_user(edit_->text());
}

void NewUserScreen::on_cancel() { pop_self(*this); }

// Does no checking of its own: the name must already have passed acceptable_name. The cast to User
// is unchecked and relies on the session's user list creating that type.
void NewUserScreen::create_user(const std::u16string& name) {
    const auto user = boost::static_pointer_cast<User>(session_->users().create_user(name));
    session_->set_user(user);
    // One pop: the select-user screen below closes itself when it sees the new player.
    pop_self(*this);
}

}  // namespace sun_vale

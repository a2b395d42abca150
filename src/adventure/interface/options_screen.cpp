// The adventure's options screen.
#include "adventure/interface/options_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/options_values.h"
#include "adventure/interface/game_menu_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/slidebar.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Builds the options panel and moves six settings between widgets, stored values and the running
// application. The constructor refreshes the stored display options from the application, then
// sets the boxes and sliders from the stored values, which stay the reference for the rest of the
// screen's life. Sliders and the cursor box act on the application at once without storing
// anything, and each step compares widgets with stored values to enable OK. Confirming writes the
// values first and configures the application from them, while cancelling applies the stored
// values again. Both paths end by popping the screen.
constexpr char kOptionsNode[] = "root/gui/options";
constexpr float kOptionsFadeSeconds = 0.25f;
// Indexes into box_images_; the order must fit that array's four slots.
enum OptionsBoxImage { kBoxNormal, kBoxActive, kBoxCheckedNormal, kBoxCheckedActive };

// Gives null when there is no game session, so the constructor guards its image lookups against
// it.
boost::shared_ptr<kestrel_game::GameResources> options_resources(kestrel_game::gui::GameScreenSystem& system) {
    const auto& session = system.game_session();
    return session ? session->resources() : nullptr;
}

// The suffix brings its own slash: "/ok" gives "root/gui/options/ok".
std::string options_node(const char* suffix) { return std::string(kOptionsNode) + suffix; }

// A label: its rectangle and text settings in the language document, its text under the key.
struct OptionsLabel {
    const char* node;
    const char* text;
};

std::shared_ptr<kestrel::TextSpotProp::FontLoader> options_text_fonts(kestrel_game::gui::GameScreenSystem& system) {
    return std::make_shared<kestrel_game::gui::GameResourcesTextFontLoader>(options_resources(system));
}

// The string is built on the first call and then shared, so the returned reference stays valid for
// every box. The %state% marker is passed on unreplaced.
const std::string& options_checkbox_sound_pattern() {
    static const std::string pattern = "data/sounds/options_checkbox_%state%";
    return pattern;
}

// The slider's position as the whole percent the options keep (rounded as the slider rounds, so
// a stored volume set on the slider reads back unchanged).
int slider_percent(const kestrel::Slidebar& slider) { return kestrel::impl::whole_percent(slider.value); }

}  // namespace

// The expansion uses the constructor's system parameter and the base's control(), so it works only
// in this initializer list. The suffix is used twice because a label's rectangle and its text
// settings sit under the same node.
#define OPTIONS_LABEL(member, suffix, key)                                                                     \
    member(&control(), kestrel::kLangPropertyManagerId, options_text_fonts(system), key, options_node(suffix), \
           options_node(suffix))

// The order of steps matters here: the box pictures are loaded before the boxes take pointers to
// them, the thumb before the sliders, and the widgets get their starting values before OK is first
// compared.
OptionsScreen::OptionsScreen(kestrel_game::gui::GameScreenSystem& system)
    : BasicScreen(system, ""),
      game_system_(&system),
      OPTIONS_LABEL(title_, "/title", "root/screens/options/@title"),
      OPTIONS_LABEL(sfx_text_, "/sfx_text", "root/screens/options/@sfx"),
      OPTIONS_LABEL(music_text_, "/music_text", "root/screens/options/@music"),
      OPTIONS_LABEL(full_screen_text_, "/full_screen_text", "root/screens/options/@full_screen"),
      OPTIONS_LABEL(acceleration_3d_text_, "/acceleration_3d_text", "root/screens/options/@acceleration_3d"),
      OPTIONS_LABEL(wide_screen_text_, "/wide_screen_text", "root/screens/options/@wide_screen"),
      OPTIONS_LABEL(custom_cursor_text_, "/custom_cursor_text", "root/screens/options/@custom_cursor"),
      ok_(&control(), options_node("/ok"), kestrel::kCommonPropertyManagerId),
      cancel_(&control(), options_node("/cancel"), kestrel::kCommonPropertyManagerId),
      show_effect_(this, &system, kOptionsFadeSeconds) {
    const boost::shared_ptr<kestrel_game::GameResources> resources = options_resources(system);
    // Without resources each lookup yields an empty pointer, and the screen is still built, just
    // without those pictures.
    const auto image = [&resources](const char* name) {
        return resources ? resources->image(name) : boost::shared_ptr<Brio::Image>();
    };
    background_ = image("options/background");
    // The root takes the background's size; with no background it keeps the size it had.
    if (background_) control().set_dimensions({background_->GetWidth(), background_->GetHeight()});
    box_images_[kBoxNormal] = image("buttons/checkbox_normal");
    box_images_[kBoxActive] = image("buttons/checkbox_active");
    box_images_[kBoxCheckedNormal] = image("buttons/checkbox_checked_normal");
    box_images_[kBoxCheckedActive] = image("buttons/checkbox_checked_active");
    // The last argument asks for an immediate effect, which only the cursor box has. The other
    // three boxes wait for OK.
    make_check_box(full_screen_, "/full_screen", false);
    make_check_box(acceleration_3d_, "/acceleration_3d", false);
    make_check_box(wide_screen_, "/wide_screen", false);
    make_check_box(custom_cursor_, "/custom_cursor", true);

    // The stored display options follow the running application first.
    kestrel_game::gui::App* application = system.app();
    if (application) {
        // The application reports windowed mode and the option holds full screen, hence the
        // negation: a windowed game stores false. These writes are not undone by Cancel.
        full_screen_value.set(!application->IsWindowed());
        acceleration_3d_value.set(application->Is3D());
        wide_screen_value.set(application->IsWideScreenSize());
    }
    // Set from the values just refreshed, so the boxes start equal to their stored options and do
    // not enable OK by themselves.
    full_screen_.box->set_checked(full_screen_value.get());
    acceleration_3d_.box->set_checked(acceleration_3d_value.get());
    wide_screen_.box->set_checked(wide_screen_value.get());
    custom_cursor_.box->set_checked(custom_cursor_value.get());

    thumb_ = image("options/slider");
    make_slider(sfx_, "/sfx_volume");
    make_slider(music_, "/music_volume");
    // Stored volumes are percents and the slider works in fractions: 65 becomes 0.65.
    sfx_.slider->set_value(static_cast<float>(sfx_volume_value.get() / 100.0));
    music_.slider->set_value(static_cast<float>(music_volume_value.get() / 100.0));
    // Attached after the starting positions are set, so placing the sliders cannot reach the
    // volume handlers.
    sfx_.slider->set_value_action([this](int percent) { on_sfx_volume(percent); });
    music_.slider->set_value_action([this](int percent) { on_music_volume(percent); });

    for (kestrel_game::gui::StringPushButtonProp* button : {&ok_, &cancel_}) {
        button->set_font_loader(boost::make_shared<kestrel_game::gui::GameResourcesButtonFontLoader>(resources));
        button->set_sound(menu_button_sound_pattern());
    }
    ok_.set_click_handler([this]() { on_ok(); });
    cancel_.set_click_handler([this]() { on_cancel(); });

    // The box is hidden but still takes part in changed() and on_ok(). It holds the application's
    // current 3D state, so confirming other options passes that state through unaltered.
    acceleration_3d_.box->hide();
    acceleration_3d_text_.text_spot()->set_visible(false);
}

#undef OPTIONS_LABEL

OptionsScreen::~OptionsScreen() {
    // The sliders leave the root's widget before the root goes.
    music_ = SliderRecord();
    // The sliders hold the thumb picture as a raw pointer, and thumb_ is declared last, so
    // automatic destruction would release it ahead of them. Emptying the records here lets the
    // sliders go while thumb_ is still held.
    sfx_ = SliderRecord();
}

// Creates the box, gives it its pictures and sound, then binds it to its property node. The box
// receives raw pointers, so box_images_ must be filled beforehand and keep the pictures while the
// box uses them.
void OptionsScreen::make_check_box(CheckBoxRecord& record, const char* node, bool cursor_box) {
    record.box = std::make_shared<kestrel::ImageCheckButton>(&control(), "");
    kestrel::ImageCheckButton& box = *record.box;
    box.set_normal_image(box_images_[kBoxNormal].get());
    box.set_active_image(box_images_[kBoxActive].get());
    // The selected pictures come from the opposite state: an unticked box gets the ticked active
    // picture here, and a ticked one gets the unticked active picture below.
    box.set_selected_image(box_images_[kBoxCheckedActive].get());
    box.set_checked_normal_image(box_images_[kBoxCheckedNormal].get());
    box.set_checked_active_image(box_images_[kBoxCheckedActive].get());
    box.set_checked_selected_image(box_images_[kBoxActive].get());
    box.set_sound(options_checkbox_sound_pattern());
    if (cursor_box) box.set_check_handler([this](bool checked) { on_custom_cursor_checked(checked); });
    record.holder =
        std::make_shared<kestrel::PropertyControlHolder>(&box, options_node(node), kestrel::kCommonPropertyManagerId);
    // The size follows the normal picture; if it is missing, no size is set here.
    if (const auto& normal = box_images_[kBoxNormal])
        record.holder->set_dimensions({normal->GetWidth(), normal->GetHeight()});
}

// Builds a slider and a separate spot whose holder reads the rectangle from the node. The two
// updaters carry that rectangle over to the slider, so thumb_ must be loaded before this is
// called.
void OptionsScreen::make_slider(SliderRecord& record, const char* node) {
    record.slider = std::make_shared<kestrel::Slidebar>(control().impl(), nullptr, thumb_.get());
    record.spot = std::make_shared<kestrel::BasicSpot>();
    record.holder = std::make_shared<kestrel::PropertySpotHolder>(record.spot.get(), &control(), options_node(node),
                                                                  false, kestrel::kCommonPropertyManagerId);
    // A plain pointer for the updaters, so that the holder's callbacks do not keep the slider
    // alive.
    kestrel::Slidebar* slider = record.slider.get();
    using Point = math::Point2<int>;
    using Vector = math::Vector2<int>;
    // Each edit of the rectangle in the property editor moves or resizes the slider at once.
    record.holder->get_point("position", Point(0, 0),
                             properties::make_property_value_updater<Point>(
                                 [slider](Point at) { slider->Resize(at.x, at.y, slider->width, slider->height); }));
    // Each updater keeps the half it does not own: a new size of 200 by 20 for a slider at (40,
    // 60) calls Resize(40, 60, 200, 20).
    record.holder->get_vector("dimensions", Vector(0, 0),
                              properties::make_property_value_updater<Vector>(
                                  [slider](Vector size) { slider->Resize(slider->x, slider->y, size.x, size.y); }));
}

// Volumes are compared as whole percents, so a slider move too small to alter the percent does not
// count as a change.
bool OptionsScreen::changed() const {
    return full_screen_.box->is_checked() != full_screen_value.get() ||
           acceleration_3d_.box->is_checked() != acceleration_3d_value.get() ||
           wide_screen_.box->is_checked() != wide_screen_value.get() ||
           custom_cursor_.box->is_checked() != custom_cursor_value.get() ||
           slider_percent(*sfx_.slider) != static_cast<int>(sfx_volume_value.get()) ||
           slider_percent(*music_.slider) != static_cast<int>(music_volume_value.get());
}

void OptionsScreen::calculate(float seconds) {
    BasicScreen::calculate(seconds);
    // Compared anew on each step, so moving a slider from 70 to 80 and back to 70 disables OK
    // again.
    ok_.set_enabled(changed());
}

void OptionsScreen::draw(Brio::Graphics& g) {
    if (background_) {
        // Colourising is switched off so that the current colour does not tint the background,
        // then put back for whatever is drawn next.
        const bool colourised = g.GetColorizeImages();
        g.SetColorizeImages(false);
        g.DrawImage(background_.get(), 0, 0);
        g.SetColorizeImages(colourised);
    }
    // Drawn after the background, which would otherwise cover them.
    for (const kestrel::TextSpotProp* label : {&title_, &sfx_text_, &music_text_, &full_screen_text_,
                                               &acceleration_3d_text_, &wide_screen_text_, &custom_cursor_text_})
        if (label->text_spot()->is_visible()) label->text_spot()->draw(g);
}

// Turns the percent into a fraction, 35 into 0.35, and leaves the stored volume alone so that
// Cancel can return to it.
void OptionsScreen::on_sfx_volume(int percent) {
    if (kestrel_game::gui::App* application = game_system_->app()) application->ApplySoundVolume(percent / 100.0);
}

void OptionsScreen::on_music_volume(int percent) {
    if (kestrel_game::gui::App* application = game_system_->app()) application->ApplyMusicVolume(percent / 100.0);
}

// Changes the application only; the stored choice waits for OK.
void OptionsScreen::on_custom_cursor_checked(bool checked) {
    if (kestrel_game::gui::App* application = game_system_->app()) application->SetCustomCursorsEnabled(checked);
}

void OptionsScreen::on_ok() {
    // The Enter key calls this without looking at the button's enabled state, so the unchanged
    // case has to be handled here too.
    if (!changed()) {
        on_cancel();
        return;
    }
    // All six values are stored before the application is touched, because the block below reads
    // the stored values and not the widgets.
    acceleration_3d_value.set(acceleration_3d_.box->is_checked());
    wide_screen_value.set(wide_screen_.box->is_checked());
    full_screen_value.set(full_screen_.box->is_checked());
    custom_cursor_value.set(custom_cursor_.box->is_checked());
    store_volume(sfx_volume_value, slider_percent(*sfx_.slider));
    store_volume(music_volume_value, slider_percent(*music_.slider));
    if (kestrel_game::gui::App* application = game_system_->app()) {
        // The keep-4:3 flag: a narrow game area centred on a wide screen.
        application->screen.forceNarrow = !wide_screen_value.get();
        // Windowed and full screen are opposites, so they match when they differ: windowed true
        // with full screen false is a match. A change of volume or cursor alone therefore causes
        // no mode switch.
        const bool display_matches = application->IsWideScreenSize() == wide_screen_value.get() &&
                                     application->IsWindowed() != full_screen_value.get() &&
                                     application->Is3D() == acceleration_3d_value.get();
        if (!display_matches)
            application->ChangeScreenMode(!full_screen_value.get(), acceleration_3d_value.get(), true);
        application->SetCustomCursorsEnabled(custom_cursor_value.get());
    }
    // Popping comes last; no member is used after it.
    screen_system().pop_screen();
}

// Writes no stored option. The display boxes need no undoing, since ticking them has no effect
// until OK. Without an application the screen still closes.
void OptionsScreen::on_cancel() {
    if (kestrel_game::gui::App* application = game_system_->app()) {
        application->ApplySoundVolume(volume_fraction(sfx_volume_value));
        application->ApplyMusicVolume(volume_fraction(music_volume_value));
        application->SetCustomCursorsEnabled(custom_cursor_value.get());
    }
    screen_system().pop_screen();
}

}  // namespace quill::wander_trail

// The options screen.
#include "farm/screens/front_end/options_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/base/user_options.h"
#include "farm/hud/gui_host.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/credits_screen.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/sound/music_player.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Shows the stored options on sliders and check boxes and writes them back. The constructor fills
// the controls first and binds their handlers afterwards. From then on a slider move only changes
// the volume being heard, while a bound check box or a close request goes through store_and_apply,
// which reads every control, stores, applies and saves. The test sound and test music are started
// by the sliders and remembered by number, with -1 for none.
constexpr char kOptionsPath[] = "root/options";
constexpr char kOptionsGroup[] = "options";
constexpr char kInterfaceGroup[] = "common_interface";
constexpr char kCheckBoxSound[] = "data/sounds/checkbox_button/button_%state%";

std::string options_path(const char* tail) { return std::string(kOptionsPath) + tail; }

// Gives an empty handle when there is no resource manager, so the screen can still be built
// without pictures.
ImageHandle options_image(const std::string& group, const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_image(group, name) : ImageHandle();
}

}  // namespace

// Most controls start without a parent and join the root in the body, while frame_ and title_back_
// attach to it at once. The three check box layouts keep the address of their box, so the boxes
// must be declared before them.
OptionsScreen::OptionsScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kOptionsPath, kName),
      session_(&session),
      sound_bar_(nullptr, options_path("/sound_back_image"), kLangPropertyManagerId),
      music_bar_(nullptr, options_path("/music_back_image"), kLangPropertyManagerId),
      full_screen_(nullptr, options_path("/fullscreen")),
      custom_cursor_(nullptr, options_path("/custom_cursor")),
      game_warnings_(nullptr, options_path("/game_warnings")),
      ok_(nullptr, options_path("/ok"), kCommonPropertyManagerId, std::string("root/button/ok/@label")),
      credits_(nullptr, options_path("/credits"), kCommonPropertyManagerId, std::string("root/button/credits/@label")),
      music_label_(nullptr, options_path("/music_volume_text"), "root/options/@music"),
      sound_label_(nullptr, options_path("/sound_volume_text"), "root/options/@sound"),
      full_screen_label_(nullptr, options_path("/fullscreen_text"), "root/options/@fullscreen"),
      custom_cursor_label_(nullptr, options_path("/custom_cursor_text"), "root/options/@custom_cursor"),
      game_warnings_label_(nullptr, options_path("/game_warnings_text"), "root/options/@game_warnings"),
      close_fade_(this, session.image_host(), kCloseSeconds),
      screen_properties_(kOptionsPath, kLangPropertyManagerId),
      full_screen_layout_(&full_screen_, options_path("/check_fullscreen"), std::string(kLangPropertyManagerId)),
      custom_cursor_layout_(&custom_cursor_, options_path("/check_custom_cursor"), std::string(kLangPropertyManagerId)),
      game_warnings_layout_(&game_warnings_, options_path("/check_game_warnings"), std::string(kLangPropertyManagerId)),
      frame_(&control(), kOptionsPath),
      title_back_(&control(), options_path("/back_title"), kLangPropertyManagerId) {
    GuiHost& host = session;
    // The sliders receive only the bare image pointer, so thumb_ has to hold the picture for as
    // long as they live.
    thumb_ = options_image(kOptionsGroup, "data/options/thumb");
    auto* root_widget = static_cast<Brio::Widget*>(control().impl());
    music_slider_ = std::make_unique<quill::kestrel::Slidebar>(root_widget, nullptr, thumb_.get());
    sound_slider_ = std::make_unique<quill::kestrel::Slidebar>(root_widget, nullptr, thumb_.get());
    // The images are set before the boxes join the root, and again nothing here depends on whether
    // a box is checked: both sets are supplied.
    skin_check_box(full_screen_);
    skin_check_box(custom_cursor_);
    skin_check_box(game_warnings_);
    control().set_dimensions(host.app_size());
    for (quill::kestrel::Control* child : std::initializer_list<quill::kestrel::Control*>{
             &ok_, &credits_, &sound_bar_, &music_bar_, &music_label_, &sound_label_, &full_screen_label_,
             &custom_cursor_label_, &game_warnings_label_, &full_screen_, &custom_cursor_, &game_warnings_})
        control().add_child(child);
    credits_.set_visible(false);
    // The sliders went into the root's widget when they were made, beneath the controls added
    // since: they come to the front, or the bars drawn over them would hide the knobs and take
    // their clicks.
    root_widget->BringToFront(music_slider_.get());
    root_widget->BringToFront(sound_slider_.get());
    bar_image_ = options_image(kInterfaceGroup, "data/options/sound_progress_bar");
    sound_bar_.set_image(bar_image_.get());
    music_bar_.set_image(bar_image_.get());
    title_image_ = options_image(kInterfaceGroup, "data/game/window_title");
    title_back_.set_image(title_image_.get());
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_back_, options_path("/title_text"), "root/options/@title");

    // The box shows the mode the application runs in, whatever was stored.
    set_full_screen_option(!host.image_host()->IsWindowed());
    music_slider_->set_percent(music_volume_option());
    sound_slider_->set_percent(sound_volume_option());
    full_screen_.set_checked(full_screen_option());
    custom_cursor_.set_checked(custom_cursor_option());
    game_warnings_.set_checked(game_warnings_option());
    for (quill::kestrel::ImageCheckButton* box : {&full_screen_, &custom_cursor_, &game_warnings_})
        box->set_sound(kCheckBoxSound);

    // Bound only now, so the values shown above trigger nothing.
    full_screen_.set_check_handler([this](bool) { on_option_toggled(); });
    // The game warnings box has no handler of its own. Its state is stored when one of the other
    // two boxes is toggled or when the screen closes.
    custom_cursor_.set_check_handler([this](bool) { on_option_toggled(); });
    credits_.set_click_handler([this] { show_credits(*session_); });
    ok_.set_click_handler([this] { on_options_ok(); });
    music_slider_->set_value_action([this](int percent) { on_music_slider(percent); });
    sound_slider_->set_value_action([this](int percent) { on_sound_slider(percent); });

    // The sliders are made without a layout path, so each takes the rectangle of its bar. Both
    // share the root as parent, which lets the bar's coordinates be used as they are. The copy is
    // made once: a bar moved later would leave its slider behind.
    const quill::kestrel::Control::Point sound_at = sound_bar_.position();
    const quill::kestrel::Control::Dimensions sound_size = sound_bar_.dimensions();
    sound_slider_->Resize(sound_at.x, sound_at.y, sound_size.width, sound_size.height);
    const quill::kestrel::Control::Point music_at = music_bar_.position();
    const quill::kestrel::Control::Dimensions music_size = music_bar_.dimensions();
    music_slider_->Resize(music_at.x, music_at.y, music_size.width, music_size.height);
}

OptionsScreen::~OptionsScreen() {
    // The test music is this screen's registration: it goes with the screen.
    if (test_music_ != -1) {
        // Playback stops before the music is unloaded, so nothing is playing from a registration
        // that is gone.
        quill::kestrel::stop_music(test_music_);
        quill::kestrel::unload_music(test_music_);
    }
    // Left to the declaration order, thumb_ would be released before the sliders that point at its
    // image. Resetting them here makes them go first.
    music_slider_.reset();
    sound_slider_.reset();
}

// One picture serves the four unchecked states and another the four checked ones, so the box looks
// the same whether idle, active, selected or disabled. The box gets bare pointers, and the handles
// in images_ keep the pictures alive.
void OptionsScreen::skin_check_box(quill::kestrel::ImageCheckButton& box) {
    Brio::Image* normal = cached_image("data/options/normal-normal").get();
    box.set_normal_image(normal);
    box.set_active_image(normal);
    box.set_selected_image(normal);
    box.set_disabled_image(normal);
    Brio::Image* checked = cached_image("data/options/checked-normal").get();
    box.set_checked_normal_image(checked);
    box.set_checked_active_image(checked);
    box.set_checked_selected_image(checked);
    box.set_checked_disabled_image(checked);
}

// operator[] adds an empty handle for a new name, which is then filled in place. The three boxes
// ask six times in all but load just two pictures; a handle that stays empty is tried again on the
// next call.
ImageHandle OptionsScreen::cached_image(const std::string& name) {
    ImageHandle& image = images_[name];
    if (!image) image = options_image(kInterfaceGroup, name);
    return image;
}

// An empty result means no sound, either because there is no skin or because the path has no
// value. Both slider handlers test for it before they play or load.
std::string OptionsScreen::slider_sound_path() {
    quill::kestrel::Skin* main = quill::kestrel::skin();
    return main ? main->path_value("root/sounds/slider") : std::string();
}

// The setters must run before apply_user_options, which is handed only the image host and no
// values. As all five controls are read, toggling one box also stores the sliders as they stand.
void OptionsScreen::store_and_apply() {
    set_music_volume_option(music_slider_->percent());
    set_sound_volume_option(sound_slider_->percent());
    set_full_screen_option(full_screen_.is_checked());
    set_custom_cursor_option(custom_cursor_.is_checked());
    set_game_warnings_option(game_warnings_.is_checked());
    apply_user_options(*session_->image_host());
    // Stored as soon as the player confirms them, not only at exit, so a crash cannot lose them.
    session_->save_settings();
}

// Every way of closing comes through here. The flag is raised before any work, so a second key or
// click during the fade neither stores nor closes again. A disabled OK button blocks Enter and
// Escape too.
void OptionsScreen::close_stored() {
    if (closing_ || !ok_.is_enabled()) return;
    closing_ = true;
    store_and_apply();
    close(true);
}

void OptionsScreen::on_options_ok() { close_stored(); }

void OptionsScreen::on_escape() { close_stored(); }

void OptionsScreen::on_enter() { close_stored(); }

void OptionsScreen::on_option_toggled() { store_and_apply(); }

// Dividing by 100.0 keeps the fraction: 35 becomes 0.35, where whole-number division would give 0
// for everything below 100. The new volume is applied but not stored yet.
void OptionsScreen::on_sound_slider(int percent) {
    session_->image_host()->ApplySoundVolume(percent / 100.0);
    // While the last test sound is still playing no other is started, so dragging the knob does
    // not pile up copies.
    if (test_sound_ != -1 && quill::kestrel::is_sound_playing(test_sound_)) return;
    const std::string sound = slider_sound_path();
    if (!sound.empty()) test_sound_ = quill::kestrel::play_sound_by_name(sound, false, false);
}

void OptionsScreen::on_music_slider(int percent) {
    GuiHost& host = *session_;
    host.image_host()->ApplyMusicVolume(percent / 100.0);
    const quill::kestrel::MusicPlayer& player = *host.music_player();
    // Music that is already audible lets the player hear the new volume by itself. A suspended
    // player counts as silent, and then the test music is needed.
    if (player.is_playing() && !player.is_suspended()) return;
    // Registered once for the screen's life, even when the file is missing.
    if (!test_music_tried_) {
        // Set before the load, so a failed load or an empty path is not tried again on each move
        // of the knob.
        test_music_tried_ = true;
        const std::string sound = slider_sound_path();
        if (!sound.empty()) test_music_ = quill::kestrel::load_music(sound + ".ogg");
    }
    // Started only when it is not already playing, so a drag does not throw it back to the
    // beginning.
    if (test_music_ != -1 && !quill::kestrel::is_music_playing(test_music_))
        quill::kestrel::play_music(test_music_, 0, true);
}

// The root's own visibility effect is removed first, or it would run along with the fade of the
// whole screen. The effect returned is a member, so the screen must stay alive until the fade is
// over.
quill::kestrel::ScreenEffect* OptionsScreen::create_hide_effect() {
    control().set_visibility_effect(nullptr);
    close_fade_.set_reverse(true);
    return &close_fade_;
}

}  // namespace sun_vale

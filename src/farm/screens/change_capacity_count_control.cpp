// The counter panel.
#include "farm/screens/change_capacity_count_control.h"

#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Shows a value text with either an information look or a buy button, and can replace the live
// controls with a fading picture of themselves. set_mode() picks which children are visible, while
// on_update() swaps the two buy buttons to match the money, hides the panel under a covering
// screen and runs the fade timer. fade_out() takes the picture and on_draw() paints it with
// falling opacity. When the timer has run out, on_update() restores the earlier mode but hides the
// panel as a whole.
std::string count_control_path(const std::string& prefix, const char* part) {
    return prefix + "/info_count_control" + part;
}

}  // namespace

ChangeCapacityCountControl::ChangeCapacityCountControl(const std::string& prefix)
    : prefix_(prefix),
      buy_button_(this, count_control_path(prefix, "/button"), quill::kestrel::kCommonPropertyManagerId),
      no_money_button_(this, count_control_path(prefix, "/button_not_enjoy_money"),
                       quill::kestrel::kCommonPropertyManagerId),
      background_(this, count_control_path(prefix, "/holder_bg"), quill::kestrel::kLangPropertyManagerId),
      value_(this, count_control_path(prefix, "/value_text"), ""),
      icon_(this, count_control_path(prefix, "/icon"), quill::kestrel::kLangPropertyManagerId) {
    // Brings the children in line with mode_, which starts as hidden; set_mode(hidden) would
    // return early and leave them visible.
    hide_children();
    layout_holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        this, count_control_path(prefix, ""), std::string(quill::kestrel::kCommonPropertyManagerId));
    background_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        count_control_path(prefix, "/holder_bg"), quill::kestrel::kLangPropertyManagerId);
    icon_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(count_control_path(prefix, "/icon"),
                                                                           quill::kestrel::kLangPropertyManagerId);
    // The updater receives the image name from the skin property and captures this, so the holder
    // must not outlive the panel's members.
    background_holder_->get_string(
        "path", "", quill::properties::make_property_value_updater<const std::string&>([this](const std::string& name) {
            // set_image() gets only a raw pointer, so the handle is stored in a member to keep the
            // image alive.
            background_image_ = common_image(name);
            background_.set_image(background_image_.get());
        }));
    icon_holder_->get_string(
        "path", "", quill::properties::make_property_value_updater<const std::string&>([this](const std::string& name) {
            icon_image_ = common_image(name);
            icon_.set_image(icon_image_.get());
        }));
}

ChangeCapacityCountControl::~ChangeCapacityCountControl() {
    // Dropped here, ahead of the automatic member destruction, which would release the image
    // handles first while the holders' updaters still refer to them.
    background_holder_.reset();
    icon_holder_.reset();
}

void ChangeCapacityCountControl::hide_children() {
    background_.hide();
    buy_button_.hide();
    no_money_button_.hide();
    value_.hide();
    icon_.hide();
}

void ChangeCapacityCountControl::set_mode(int mode) {
    // A repeated mode does nothing. Code that has to force a mode after a fade therefore sets
    // mode_ to hidden first.
    if (mode == mode_) return;
    mode_ = mode;
    switch (mode) {
    case hidden:
    case fading: hide_children(); break;
    case buy:
        background_.hide();
        icon_.hide();
        // Releases any fade picture, because on_update() keeps the buy button hidden as long as
        // one exists.
        snapshot_.reset();
        (not_enough_money_ ? no_money_button_ : buy_button_).set_visible(true);
        value_.set_visible(true);
        break;
    case information:
        buy_button_.hide();
        no_money_button_.hide();
        background_.set_visible(true);
        icon_.set_visible(true);
        value_.set_visible(true);
        break;
    default: break;
    }
}

void ChangeCapacityCountControl::set_value_text(const std::u16string& text) {
    if (text == value_text_) return;
    value_text_ = text;
    value_.set_text(text);
}

void ChangeCapacityCountControl::enable_buttons() {
    buy_button_.set_enabled(true);
    no_money_button_.set_enabled(true);
}

void ChangeCapacityCountControl::disable_buttons() {
    buy_button_.set_enabled(false);
    no_money_button_.set_enabled(false);
}

// During a fade only the button changes; the background and icon stay hidden so they do not appear
// beneath the picture.
void ChangeCapacityCountControl::show_button(bool b) {
    (not_enough_money_ ? no_money_button_ : buy_button_).set_visible(b);
    if (mode_ == fading) return;
    background_.set_visible(!b);
    icon_.set_visible(!b);
}

void ChangeCapacityCountControl::fade_out() {
    snapshot_.reset();
    if (!parent()) return;
    // The picture has to be taken before hide_children(), or it would show an empty panel.
    snapshot_ = quill::kestrel_game::render_control_to_image(*this);
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // The fade lasts one second when there is no skin or the skin gives no time.
    hide_time_ = skin ? skin->float_value("root/common/in_game_progress", "hide_time", 1.0f) : 1.0f;
    fade_timer_ = hide_time_;
    mode_before_fading_ = mode_;
    if (mode_ != fading) {
        mode_ = fading;
        hide_children();
    }
}

void ChangeCapacityCountControl::show_again() {
    if (mode_ == fading) {
        // Leaving fading by way of hidden lets set_mode() see a change and show the children
        // again. If the earlier mode was hidden, it returns early and they rightly stay hidden.
        mode_ = hidden;
        set_mode(mode_before_fading_);
    }
    set_visible(true);
    snapshot_.reset();
}

void ChangeCapacityCountControl::set_shown(bool shown) {
    hidden_off_top_ = false;
    set_visible(shown);
}

void ChangeCapacityCountControl::on_update(float seconds) {
    if (!is_on_top_screen()) {
        // The flag is set only if the panel was visible, so one its owner had already hidden does
        // not reappear when the screen is uncovered.
        if (is_visible()) {
            hide();
            hidden_off_top_ = true;
        }
        return;
    }
    if (hidden_off_top_) {
        hidden_off_top_ = false;
        set_visible(true);
        return;
    }
    // Tested before the timer is lowered, so the end comes one update after zero is reached. With
    // a hide time of 1.0 and updates of 0.5, the timer goes to 0.5, then 0, and the third update
    // finishes the fade.
    if (fade_timer_ == 0.0f && mode_ == fading) {
        mode_ = hidden;
        set_mode(mode_before_fading_);
        snapshot_.reset();
        // The children are visible again in the restored mode but the panel is not, so a later
        // set_shown(true) brings it back as it was.
        hide();
    }
    if (fade_timer_ > 0.0f) {
        fade_timer_ -= seconds;
        if (fade_timer_ < 0.0f) fade_timer_ = 0.0f;
    }
    // The casts give the braced list one element type, which the loop needs because the children
    // are of different classes.
    for (quill::kestrel::Control* child :
         {static_cast<quill::kestrel::Control*>(&background_), static_cast<quill::kestrel::Control*>(&buy_button_),
          static_cast<quill::kestrel::Control*>(&no_money_button_), static_cast<quill::kestrel::Control*>(&icon_),
          static_cast<quill::kestrel::Control*>(&value_)})
        add_child(child);
    // Swaps to the no-money look only while buying is enabled.
    if (buy_button_.is_visible() && not_enough_money_ && buy_button_.is_enabled()) {
        buy_button_.hide();
        no_money_button_.set_visible(true);
    }
    // Goes back when the money suffices or the buttons are disabled, so a disabled panel shows the
    // plain buy button whatever the money.
    if (no_money_button_.is_visible() && (!not_enough_money_ || !buy_button_.is_enabled())) {
        buy_button_.set_visible(true);
        no_money_button_.hide();
    }
    // Comes after the swaps above, which may just have shown the button over the fading picture.
    if (snapshot_) buy_button_.hide();
}

void ChangeCapacityCountControl::on_draw(Brio::Graphics& g) {
    if (!snapshot_) return;
    // The remaining part of the fade: 0.5 seconds left of 2.0 gives 0.25. The guard avoids
    // dividing by a zero hide time.
    const float share = hide_time_ > 0.0f ? fade_timer_ / hide_time_ : 0.0f;
    const Brio::Color saved = g.GetColor();
    // Colourising must be on for the alpha to affect the image; both settings are put back for
    // whatever draws next.
    const bool colourised = g.GetColorizeImages();
    g.SetColorizeImages(true);
    g.SetColor(Brio::Color(255, 255, 255, push_effect_alpha(share)));
    g.DrawImage(snapshot_.get(), 0, 0);
    g.SetColorizeImages(colourised);
    g.SetColor(saved);
}

}  // namespace sun_vale

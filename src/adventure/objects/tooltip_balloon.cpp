// The balloon's settings, picture, fades and life.
#include "adventure/objects/tooltip_balloon.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/controllers/controllers.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Turns a tooltip control into a plain image once and then shows that image as a renderable with
// timed fades. Settings that shape the picture drop it when they change, and the next request for
// it draws it again. show() starts a life and its fade-in, the owner then calls live() to count
// the life down and update() to run the fades. This constant serves both as the length of the
// fade-in and as the remaining time at which the fade-out begins.
constexpr float kBalloonFadeSeconds = 0.5f;

}  // namespace

TooltipBalloon::TooltipBalloon(kestrel_game::logic::BaseGameSession* session, const std::string& node,
                               const std::function<void(kestrel::KestrelPropertyHolder&)>& read_first)
    : session_(session),
      holder_(std::make_unique<kestrel::KestrelPropertyHolder>(node, kestrel::kCommonPropertyManagerId)),
      text_holder_(std::make_unique<kestrel::KestrelPropertyHolder>(node, kestrel::kLangPropertyManagerId)) {
    // Runs before the balloon's own reads, and with the common document's holder, not the language
    // one.
    if (read_first) read_first(*holder_);
    // Dropping the picture is enough to have it drawn anew, since has_picture builds an absent
    // one. A balloon already on the screen was made from the old picture and is not replaced here.
    const auto redraw = [this] { picture_.reset(); };
    holder_->get_float("time_to_hint_remove", 20.0f, properties::make_value_updater(&time_to_hint_remove_));
    remaining_ = time_to_hint_remove_;
    holder_->get_string("tooltip_base", "", properties::make_value_updater(&tooltip_base_, redraw));
    holder_->get_string("font", "", properties::make_value_updater(&font_, redraw));
    holder_->get_string("text_key", "", properties::make_value_updater(&text_key_, redraw));
    holder_->get_color("color", Brio::Color(255, 255, 255, 255), properties::make_value_updater(&color_, redraw));
    holder_->get_int("width", 1024, properties::make_value_updater(&width_, redraw));
    // No redraw is tied to the position: it does not shape the picture and is read at the next
    // show().
    holder_->get_point("position", math::Point2<int>(0, 0), properties::make_value_updater(&position_));
}

TooltipBalloon::~TooltipBalloon() = default;

bool TooltipBalloon::has_picture() {
    if (!picture_) build_picture();
    return picture_ != nullptr;
}

TooltipBalloon::Shown TooltipBalloon::show() {
    if (!has_picture()) return nullptr;
    // Both the flag and the time are reset, so a balloon shown again after a fade-out gets its
    // full life and can fade out once more.
    fading_out_ = false;
    remaining_ = time_to_hint_remove_;
    auto shown = boost::make_shared<kestrel_game::ImageRenderable>(picture_, 0);
    shown->set_position(position_);
    // Made fully transparent before it is handed to the screen, so it cannot appear at full
    // strength ahead of the fade-in.
    shown->set_alpha(0);
    if (session_) session_->action_dispatcher().dispatch(kestrel_game::logic::AddRenderableAction(shown, 1, 0));
    controllers_.add(
        boost::make_shared<kestrel_game::AlphaImageRenderableController>(shown, 0.0f, 1.0f, kBalloonFadeSeconds));
    return shown;
}

// With 0.55 seconds left, a step of 0.1 leaves 0.45 and starts a fade-out of 0.45 seconds, so that
// the fade ends together with the life. A step of 0.6 ends the life at once, without a fade.
bool TooltipBalloon::live(const Shown& shown, float seconds) {
    remaining_ -= seconds;
    if (remaining_ <= 0) return false;
    if (!fading_out_ && remaining_ <= kBalloonFadeSeconds) {
        fading_out_ = true;
        // Starts from the present alpha and not from 1, so a balloon cut short while still fading
        // in does not jump to full strength. The flag above keeps later calls from adding a second
        // fade.
        controllers_.add(
            boost::make_shared<kestrel_game::AlphaImageRenderableController>(shown, shown->alpha(), 0.0f, remaining_));
    }
    return true;
}

void TooltipBalloon::build_picture() {
    // Dropped first, so that leaving early below means there is no picture.
    picture_.reset();
    if (tooltip_base_.empty()) return;
    const auto resources = session_ ? session_->resources() : nullptr;
    kestrel::KestrelPropertyHolder style(tooltip_base_, kestrel::kCommonPropertyManagerId);
    const boost::shared_ptr<Brio::Image> frame =
        resources ? resources->image(style.get_string("frame_image", "")) : nullptr;
    const boost::shared_ptr<Brio::Font> font = resources ? resources->font(font_) : nullptr;
    auto text = std::make_shared<kestrel::StaticText>();
    kestrel::TextSpot* spot = text->text_spot();
    spot->set_align(1);
    spot->set_rect_alignment_hor(1);
    spot->set_rect_alignment_ver(1);
    spot->set_font(font.get());
    spot->set_color(color_);
    spot->set_text(kestrel::skin() ? kestrel::skin()->string_value(text_key_) : std::u16string());
    // The width is the setting and the height starts at 0; fitting to the text follows just when a
    // font was found.
    text->set_dimensions(kestrel::Control::Dimensions(width_, 0));
    if (font) text->fit_to_text();
    kestrel::Tooltip tooltip(tooltip_base_, text, kestrel::kCommonPropertyManagerId);
    // The tooltip takes a std pointer while the resources give a boost one. The deleter frees
    // nothing, but its captured copy of the boost pointer keeps the frame alive until the last std
    // copy is gone.
    if (frame) tooltip.set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    tooltip.update_layout();
    // The control, its text and the style holder are local and end with this call; what stays is
    // the image.
    picture_ = kestrel_game::render_control_to_image(tooltip);
}

}  // namespace quill::wander_trail

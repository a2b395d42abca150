// The game's say-balloon: placement by person, text with the game's placeholders, rendering,
// and the cross-fade of "next_person".
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"

#include <algorithm>

#include "farm/dialogs/dialog_placeholders.h"
#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Builds a speech balloon as one cached image, then draws, hit-tests and cross-fades it. Property
// bindings feed the setters, which store a value and drop the image; the next draw or hit test
// goes through balloon_image(), which renders frame and text afresh. The balloon's place depends
// on its rendered size as well as on the anchor, so both a render and a moved anchor lead to
// place_balloon(). A "next_person" command keeps the old image beside the new balloon, and
// on_update() runs the old image's fade and the delays of both.
constexpr char kDefaultTooltipBaseNode[] = "root/common/default_tooltip_base";
constexpr char kSayBaloon[] = "root/common/tooltips/say_baloon";
constexpr char kCommonBaloonFont[] = "root/common/sv_baloon_common";

}  // namespace

Brio::Font* SVDialogPageBaloonSpotFontLoader::load_font(const std::string& name) {
    if (balloon_) balloon_->invalidate();
    // The caller gets a raw pointer, so font_ holds a reference that keeps the font alive; the
    // next call replaces it.
    font_ = resources_ ? resources_->get_font(name, true) : boost::shared_ptr<Brio::Font>();
    return font_.get();
}

SVDialogPageBaloonSpot::SVDialogPageBaloonSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
    quill::kestrel_game::gui::DialogControl* owner, const std::string& path, const std::string& manager_id,
    bool design_mode, const std::string& location, Game* game)
    : resources_(resources), location_(location), owner_(owner), design_mode_(design_mode), game_(game) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // Both holders use the same path but different documents: one for the spot's own settings, one
    // for what depends on the language.
    own_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, manager_id);
    language_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kLangPropertyManagerId);
    // Made before the bindings below, whose setters push text, font and colour into the overlay
    // when there is one.
    if (design_mode_) {
        const std::string scratch = "for_remove/" + path + "/text_fake";
        design_overlay_ = std::make_unique<quill::kestrel::TextSpotProp>(
            owner, quill::kestrel::kLangPropertyManagerId,
            std::make_shared<SVDialogPageBaloonSpotFontLoader>(resources, this), std::string(), scratch, scratch);
        design_overlay_->text_spot()->set_on_text_changed([this] { invalidate(); });
    }
    quill::kestrel::KestrelPropertyHolder& own = *own_holder_;
    bind_bool(own, "common_resource", true, [this](bool common) { common_resource_ = common; });
    bind_int(own, "deep_level", 0, [this](int level) { set_level(level); });
    bind_bool(*language_holder_, "common_font", true, [this](bool common) { set_common_font(common); });
    bind_text(own, "text_key", "", [this](std::string key) { set_text_key(key); });
    bind_text(own, "person", "", [this](std::string person) { set_person(person); });
    quill::kestrel::KestrelPropertyHolder base_node(kDefaultTooltipBaseNode, quill::kestrel::kLangPropertyManagerId);
    // A language document without this node falls back to the built-in say-balloon base.
    const std::string base = base_node.node() ? base_node.get_string("path", kSayBaloon) : std::string(kSayBaloon);
    bind_text(own, "tooltip_base", base, [this](std::string value) { set_tooltip_base(value); });
    bind_int(own, "die_on_page", 1, [this](int page) { die_on_page_ = static_cast<unsigned>(std::max(page, 0)); });
}

SVDialogPageBaloonSpot::~SVDialogPageBaloonSpot() {
    // image_ is declared after the overlay and so dies before it; a text change reported that late
    // would have invalidate() touch a dead member.
    if (design_overlay_) design_overlay_->text_spot()->set_on_text_changed(nullptr);
    // The holders first: their updaters write into this spot.
    placement_holder_.reset();
    font_holder_.reset();
    language_holder_.reset();
    own_holder_.reset();
}

void SVDialogPageBaloonSpot::set_common_font(bool common) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // Switching between common and own font replaces the whole holder, so font and colour are
    // bound anew to the other node, both in the language document.
    font_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        common ? std::string(kCommonBaloonFont) : own_holder_->name(), quill::kestrel::kLangPropertyManagerId);
    bind_text(*font_holder_, "font", "dialog_text", [this](std::string name) { set_font_name(name); });
    bind_color(*font_holder_, "color", Brio::Color(0, 0, 0, 255), [this](Brio::Color color) {
        text_color_ = color;
        if (design_overlay_) design_overlay_->text_spot()->set_color(color);
        invalidate();
    });
}

void SVDialogPageBaloonSpot::set_font_name(const std::string& name) {
    // font_ owns the font while the overlay and the rendered text get only its raw pointer, so it
    // has to stay set as long as they use it.
    font_ = resources_ ? resources_->get_font(name, common_resource_) : boost::shared_ptr<Brio::Font>();
    if (design_overlay_) design_overlay_->text_spot()->set_font(font_.get());
    invalidate();
}

void SVDialogPageBaloonSpot::set_tooltip_base(const std::string& base) {
    tooltip_base_ = base;
    invalidate();
}

void SVDialogPageBaloonSpot::set_text_key(const std::string& key) {
    text_key_ = balloon_text_key(*own_holder_, key, balloon_parent_path(own_holder_->name()) + "/@text");
    refresh_text();
}

void SVDialogPageBaloonSpot::refresh_text() {
    // Only the overlay needs its text now, because in design mode it is the source the render
    // reads. Otherwise render_balloon() looks the key up itself.
    if (design_overlay_) {
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        design_overlay_->text_spot()->set_text(
            skin ? skin->string_value_or(text_key_, game_text_placeholders(game_, location_)) : std::u16string());
    }
    invalidate();
}

void SVDialogPageBaloonSpot::set_person(const std::string& placement_name) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // A placement "left" is read from "baloons_persons/left" under the location's layout path.
    placement_path_ = placement_name.empty()
                          ? own_holder_->name()
                          : location_layout_path(game_, location_) + "/baloons_persons/" + placement_name;
    // Every placement holder writes into the same anchor_, whose change callbacks move the
    // balloon.
    placement_holder_ = std::make_shared<SVBaloonPropertySpotHolder>(&anchor_, owner_, placement_path_,
                                                                     own_holder_->manager_id(), this);
    quill::kestrel::KestrelPropertyHolder& placement = *placement_holder_;
    bind_int(placement, "min_width", min_width_, [this](int width) {
        min_width_ = width;
        invalidate();
    });
    // The default is the min_width_ bound just before, so the order of the two matters: a
    // placement with "min_width" 150 and no "max_width" gets 150 for both.
    bind_int(placement, "max_width", min_width_, [this](int width) {
        max_width_ = width;
        invalidate();
    });
    bind_balloon_shape(
        placement, flip_horizontal_, flip_vertical_, pointer_offset_, [this] { invalidate(); },
        [this] { place_balloon(); });
    place_balloon();
}

// Uses the size of the last render, 0 by 0 before the first, so after a change of look the place
// is provisional until render_balloon() calls this again.
void SVDialogPageBaloonSpot::place_balloon() {
    set_position(balloon_point(anchor_.position(), anchor_.dimensions(), pointer_offset_, image_size_, flip_horizontal_,
                               flip_vertical_));
}

// Returns a reference to the member, which a later invalidate() empties; whoever needs the image
// longer must copy the pointer, as on_command() does.
const boost::shared_ptr<Brio::MemoryImage>& SVDialogPageBaloonSpot::balloon_image() {
    if (!image_) render_balloon();
    return image_;
}

void SVDialogPageBaloonSpot::render_balloon() {
    image_.reset();
    if (tooltip_base_.empty()) return;
    quill::kestrel::Tooltip tooltip(tooltip_base_, quill::kestrel::kCommonPropertyManagerId);
    frame_balloon_tooltip(tooltip, tooltip_base_, resources_.get(), common_resource_, flip_horizontal_, flip_vertical_);

    const auto text = std::make_shared<quill::kestrel::StaticText>();
    quill::kestrel::TextSpot& spot = *text->text_spot();
    spot.set_rect_alignment_hor(1);
    spot.set_rect_alignment_ver(1);
    text->set_dimensions(Dimensions{max_width_, 0});
    spot.set_font(font_.get());
    spot.set_color(text_color_);
    const quill::kestrel::PlaceholderMap placeholders = game_text_placeholders(game_, location_);
    if (design_overlay_) {
        std::u16string shown = design_overlay_->text_spot()->text();
        // Filled in on a copy, so placeholders typed into the editor stay there as typed.
        quill::kestrel::replace_placeholders(shown, placeholders);
        spot.set_text(shown);
    } else {
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        spot.set_text(skin ? skin->string_value_or(text_key_, placeholders) : std::u16string());
    }
    text->fit_to_text();
    // Widens a short text without touching its height: with a minimum of 120, a text fitted to 80
    // becomes 120 and one of 160 stays.
    if (text->dimensions().width < min_width_) text->set_dimensions(Dimensions{min_width_, text->dimensions().height});

    tooltip.set_content(text);
    // The size is known only once the content is set, and place_balloon() needs it stored first.
    image_size_ = tooltip.dimensions();
    place_balloon();
    const boost::shared_ptr<Brio::MemoryImage> canvas = quill::kestrel_game::gui::make_dialog_canvas(image_size_);
    if (canvas) {
        Brio::Graphics g(canvas.get());
        tooltip.draw_at(g, 0, 0);
    }
    image_ = canvas;
    if (design_overlay_) {
        const Point inside = text->position();
        // Needs the place set above: a spot at (300, 100) with its text at (12, 8) inside puts the
        // editor at (312, 108).
        design_overlay_->spot_holder()->set_position(Point(position().x + inside.x, position().y + inside.y));
        design_overlay_->spot_holder()->set_dimensions(text->dimensions());
    }
}

void SVDialogPageBaloonSpot::on_draw(Brio::Graphics& g) {
    // Comes first because a render may also move the spot, and position() is read below.
    balloon_image();
    if (previous_image_ && previous_alpha_ > 0.0f)
        quill::kestrel::draw_image_with_alpha(previous_image_.get(), &g, previous_point_.x, previous_point_.y,
                                              previous_alpha_, 0);
    if (image_) quill::kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, alpha(), 0);
}

bool SVDialogPageBaloonSpot::contains(const Point& point) {
    if (!balloon_image()) return false;
    return quill::kestrel_game::utils::is_visible_at(*image_, Point(point.x - position().x, point.y - position().y));
}

void SVDialogPageBaloonSpot::on_command(const quill::kestrel_game::logic::Action& command) {
    if (command.name() != "next_person") return;
    const auto person = command.params().find("person_name");
    // Without a person the whole command is ignored, fades included.
    if (person == command.params().end()) return;
    const auto number = [&command](const char* name, float fallback) {
        float value = fallback;
        command.get_float_parameter(name, value);
        return value;
    };
    const float hide_time = number("hide_time", 0.5f);
    const float show_time = number("show_time", 0.5f);
    const float hide_delay = number("hide_delay", 0.0f);
    const float show_delay = number("show_delay", 0.0f);
    const float hide_alpha = number("hide_alpha", 1.0f);
    const float show_alpha = number("show_alpha", 1.0f);

    // Taken before set_person(), which drops the image and may move the spot. The copied pointer
    // keeps the old picture alive, and its point stays fixed from here on.
    previous_image_ = balloon_image();
    previous_point_ = position();
    set_person(person->second);
    // The page's own text: the balloon's node name less its page number, plus the shown page's.
    std::string key = balloon_parent_path(own_holder_->name());
    // With "d/page_2" as the parent path the key becomes "d/page"; page index 2 then gives
    // "d/page_3/@text".
    const std::size_t underscore = key.rfind('_');
    if (underscore != std::string::npos) key = key.substr(0, underscore);
    const int page = owner_ ? owner_->page_index() : 0;
    text_key_ = key + "_" + std::to_string(page + 1) + "/@text";
    refresh_text();

    // Read before set_alpha() overwrites it, so the old image goes on from the opacity the balloon
    // had.
    previous_alpha_ = alpha();
    set_alpha(hide_alpha);
    if (hide_delay <= 0.0f) start_previous_fade(previous_alpha_, hide_alpha, hide_time);
    else events_.push_back(ShowHideEvent{true, hide_delay, hide_time, hide_alpha});
    if (show_delay <= 0.0f) fade_alpha(alpha(), show_alpha, show_time);
    else events_.push_back(ShowHideEvent{false, show_delay, show_time, show_alpha});
}

void SVDialogPageBaloonSpot::start_previous_fade(float from, float to, float seconds) {
    // A fade without length jumps to its end, so a stored fade has a total above 0 and on_update()
    // can divide by it.
    if (seconds <= 0.0f) {
        previous_alpha_ = to;
        previous_fade_.reset();
        return;
    }
    previous_alpha_ = from;
    previous_fade_ = std::make_unique<PreviousFade>(PreviousFade{seconds, seconds, from, to});
}

void SVDialogPageBaloonSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    if (previous_fade_) {
        PreviousFade& fade = *previous_fade_;
        fade.remaining -= seconds;
        if (fade.remaining <= 0.0f) {
            // Ends exactly on the target, free of rounding. The target is read before the reset,
            // which destroys what fade refers to.
            previous_alpha_ = fade.to;
            previous_fade_.reset();
        } else {
            // With a total of 0.5 s, 0.2 s remaining and a fade from 1 to 0, this gives 1 - (1 -
            // 0.4) = 0.4.
            previous_alpha_ = fade.from + (fade.to - fade.from) * (1.0f - fade.remaining / fade.total);
        }
    }
    // Runs after the fades have advanced, so a fade started here is first moved on by the next
    // update.
    for (auto it = events_.begin(); it != events_.end();) {
        // An event fires on the update after its delay has run out: 0.1 s in steps of 0.06 goes to
        // 0.04, then to -0.02, and fires on the third update.
        if (it->delay > 0.0f) {
            it->delay -= seconds;
            ++it;
            continue;
        }
        // Copied because erase() destroys the element; the iterator it returns already points to
        // the next event.
        const ShowHideEvent fired = *it;
        it = events_.erase(it);
        if (fired.previous_image) {
            start_previous_fade(previous_alpha_, fired.target, fired.fade_time);
        } else {
            set_alpha(0.0f);
            fade_alpha(0.0f, fired.target, fired.fade_time);
        }
    }
}

}  // namespace sun_vale

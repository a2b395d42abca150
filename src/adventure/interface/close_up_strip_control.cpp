// The caption over an open close-up's strip.
#include "adventure/interface/close_up_strip_control.h"

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/close_up.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "game_base/logic/base_game.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Each update looks up the open close-up of the current scene, copies its strip rectangle into
// this control's position and size, and shows or hides the control to match. Drawing then fills
// that rectangle and centres the caption in it. Text, font and colours are read once in the
// constructor, so after that only the geometry changes. The node below is read through two
// managers: the common one for the band colour and text key, the language one for the font and
// text colour.
constexpr char kStripNode[] = "root/gui/interface/close_up_strip";

}  // namespace

CloseUpStripControl::CloseUpStripControl(kestrel_game::logic::BaseGame* game)
    : game_(game),
      holder_(std::make_unique<kestrel::KestrelPropertyHolder>(kStripNode, kestrel::kCommonPropertyManagerId)),
      lang_holder_(std::make_unique<kestrel::KestrelPropertyHolder>(kStripNode, kestrel::kLangPropertyManagerId)) {
    band_color_ = holder_->get_color("band_color", band_color_);
    kestrel::Skin* texts = kestrel::skin();
    const std::string key = holder_->get_string("text_key", "root/texts/common/@leave_close_up");
    caption_ = texts ? texts->string_value(key) : std::u16string();
    const auto resources = game_ ? game_->resources() : nullptr;
    const std::string font = lang_holder_->get_string("font", "");
    // With no game, no resources or an empty font id the font stays null, and on_draw then paints
    // the band without a caption.
    font_ = resources && !font.empty() ? resources->font(font) : nullptr;
    text_.set_font(font_.get());
    text_.set_color(lang_holder_->get_color("color", Brio::Color(255, 255, 255, 255)));
    text_.set_text(caption_);
    text_.set_h_align(1);
    set_visible(false);
}

CloseUpStripControl::~CloseUpStripControl() = default;

void CloseUpStripControl::on_update(float /*seconds*/) {
    const auto* game = dynamic_cast<const WanderTrailGame*>(game_);
    const WanderTrailScene* scene = game ? game->current_scene().get() : nullptr;
    const CloseUp* close_up = scene ? find_open_close_up(*scene) : nullptr;
    const math::Box2<int> strip = close_up ? close_up->close_up_strip() : math::Box2<int>();
    const bool shown = strip.width() > 0 && strip.height() > 0;
    // A strip without area counts as no strip, and the last position and size are then left as
    // they were.
    if (shown) {
        // The parent may stand anywhere: the strip is in screen coordinates.
        const Point origin = parent() ? parent()->absolute_position() : Point(0, 0);
        // With the strip's corner at (0, 700) and the parent at (0, 20), the control lies at (0,
        // 680) in its parent.
        set_position(Point(strip.min_x - origin.x, strip.min_y - origin.y));
        set_dimensions(Dimensions(strip.width(), strip.height()));
    }
    if (is_visible() != shown) set_visible(shown);
}

void CloseUpStripControl::on_draw(Brio::Graphics& g) {
    const Dimensions size = dimensions();
    g.SetColor(band_color_);
    g.FillRect(0, 0, size.width, size.height);
    if (!text_.font()) return;
    // The width limit is set before the text is measured, so the centring below uses the size that
    // holds for this band. A 300x24 text in a 1024x68 band lands at (362, 22).
    text_.set_max_width(size.width);
    const Dimensions& text_size = text_.dimensions();
    text_.set_position(Point((size.width - text_size.width) / 2, (size.height - text_size.height) / 2));
    text_.draw(g);
}

bool CloseUpStripControl::hit_test(const Point& /*point*/) const { return false; }

}  // namespace quill::wander_trail

// The farm's string button: its two spots, its layout and sounds, and double clicks.
#include "farm/hud/sv_string_button.h"

#include "game_base/gui/image_button_spot.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

namespace {

// Builds a button from a back image and a caption drawn over it. Both constructors join the parent
// first and then run build, which makes the property holder, the back, the size, the caption and
// the sounds in that order. The caption is held both here and among the button's spots, so a later
// text change reaches the spot that is drawn.
constexpr char kDefaultButtonSounds[] = "data/sounds/buttons/simple_button_%state%";

}  // namespace

SVStringButton::SVStringButton(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id,
                               const std::u16string& caption, bool without_properties, int design_index,
                               bool keep_size) {
    if (parent) parent->add_child(this);
    build(path, manager_id, caption, true, without_properties, design_index, keep_size);
}

SVStringButton::SVStringButton(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id,
                               const std::string& text_key, bool without_properties, int design_index, bool keep_size) {
    if (parent) parent->add_child(this);
    build(path, manager_id, std::u16string(), false, without_properties, design_index, keep_size);
    // The caption was built as non-literal, so it has bound its node's own "text_key"; a non-empty
    // key given here replaces that text.
    caption_->set_text_key(text_key);
}

SVStringButton::~SVStringButton() {
    double_click_handler_ = nullptr;
    caption_.reset();
}

void SVStringButton::build(const std::string& path, const std::string& manager_id, const std::u16string& caption,
                           bool literal, bool without_properties, int design_index, bool keep_size) {
    boost::shared_ptr<quill::kestrel::PropertyControlHolder> holder;
    if (!without_properties) {
        holder.reset(new quill::kestrel::PropertyControlHolder(this, path, manager_id));
        set_property_holder(holder);
    }
    const boost::shared_ptr<quill::kestrel_game::BaseImageLoader> images(new SVImageLoader());
    add_spot(quill::kestrel_game::gui::ImageButtonSpot::create(path + "/back", manager_id, images), 0);
    Dimensions size;
    // Measured before the caption joins the spots, so only the back counts: a 120 x 40 back gives
    // a 120 x 40 button even under a wider caption. If no extent is found, the size stays as it
    // was.
    if (!keep_size && spots_extent(*this, size)) {
        if (holder && holder->node()) holder->set_dimensions(size);
        else set_dimensions(size);
    }
    const boost::shared_ptr<quill::kestrel_game::BaseFontLoader> fonts(new SVFontLoader());
    caption_.reset(new SVTextButtonSpot(caption, path + "/text", manager_id, fonts, literal, this, design_index));
    add_spot(caption_, 0);
    set_sound(holder ? holder->get_string("sounds_path", kDefaultButtonSounds) : kDefaultButtonSounds);
}

SVStringButton::Dimensions SVStringButton::spots_size() const {
    Dimensions extent(0, 0);
    spots_extent(*this, extent);
    return extent;
}

void SVStringButton::on_select_double_click(int x, int y) {
    if (!double_click_handler_) return;
    const Point origin = absolute_position();
    // The click is relative to the button while the hit test takes absolute coordinates: x 5 in a
    // button at 100 is tested as 105.
    if (!hit_test(Point(x + origin.x, y + origin.y))) return;
    // A copy, so the handler may replace itself or destroy the button.
    const std::function<void()> handler = double_click_handler_;
    handler();
}

}  // namespace sun_vale

// The balloon spot: bindings, layout and rendering into an image, placement and flips.
#include "game_base/dialogs/dialog_page_baloon_spot.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_page_baloon_spot_font_loader.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel_game::gui {

// Renders a balloon, a tooltip frame around a text, into an image and draws that image with the
// spot's opacity. Setters and bindings that change its look drop image_, and the next draw, hit
// test or point_at renders it again through rendered_image. Rendering also measures the balloon
// and calls place, which derives the position from the anchor box, the pointer offset and the
// flips. In an editable dialog a text editor supplies the text and is laid over the rendered text
// afterwards.
DialogPageBaloonSpot::DialogPageBaloonSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                                           const std::string& path, const std::string& manager_id, bool editable)
    : resources_(resources), owner_(owner), path_(path) {
    using namespace spot_binding;
    // Made before the bindings below, because set_font, set_color and set_text_key pass their
    // values on to the editor only if it exists. It works on a scratch path of its own:
    // "d/page_1/s" gives "for_remove/d/page_1/s/text_fake".
    if (editable) {
        const std::string scratch = "for_remove/" + path + "/text_fake";
        text_editor_ = std::make_unique<kestrel::TextSpotProp>(
            owner, kestrel::kLangPropertyManagerId, std::make_shared<DialogPageBaloonSpotFontLoader>(resources, this),
            std::string(), scratch, scratch);
        text_editor_->text_spot()->set_on_text_changed([this] { image_.reset(); });
    }
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&anchor_, owner, path, false, manager_id);
    // Font and colour come from the same path but from the language manager, while the other keys
    // are read through manager_id.
    lang_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(path, kestrel::kLangPropertyManagerId);
    kestrel::KestrelPropertyHolder& spot = *spot_holder_;
    bind_page_keys(spot, die_on_page_, &common_resource_, true);
    bind_text(*lang_holder_, "font", "", [this](std::string name) { set_font(name); });
    bind_color(*lang_holder_, "color", Brio::Color(0, 0, 0, 255), [this](Brio::Color color) { set_color(color); });
    bind_text(spot, "text_key", "", [this](std::string key) { set_text_key(key); });
    bind_text(spot, "tooltip_base", "", [this](std::string base) {
        tooltip_base_ = base;
        image_.reset();
    });
    bind_int(spot, "min_width", 200, [this](int width) {
        min_width_ = width;
        image_.reset();
    });
    bind_int(spot, "max_width", 200, [this](int width) {
        max_width_ = width;
        image_.reset();
    });
    // A new offset only moves the balloon, so it calls place and keeps the image; the flips below
    // change the picture itself and drop it.
    if (spot.node()) {
        spot.get_vector("pointer_offset", Vector(0, 0),
                        properties::make_property_value_updater<Vector>([this](Vector o) {
                            pointer_offset_ = o;
                            place();
                        }));
    }
    bind_bool(spot, "flip_horizontal", false, [this](bool flip) {
        flip_horizontal_ = flip;
        image_.reset();
    });
    bind_bool(spot, "flip_vertical", false, [this](bool flip) {
        flip_vertical_ = flip;
        image_.reset();
    });
}

DialogPageBaloonSpot::~DialogPageBaloonSpot() {
    // The callback captures this, so it is removed before the members are torn down.
    if (text_editor_) text_editor_->text_spot()->set_on_text_changed(nullptr);
}

void DialogPageBaloonSpot::set_font(const std::string& name) {
    // font_ keeps the font alive, as the editor and the rendered text receive plain pointers.
    font_ = resources_ ? resources_->get_font(name, common_resource_) : boost::shared_ptr<Brio::Font>();
    if (text_editor_) text_editor_->text_spot()->set_font(font_.get());
    image_.reset();
}

void DialogPageBaloonSpot::set_color(const Brio::Color& color) {
    color_ = color;
    if (text_editor_) text_editor_->text_spot()->set_color(color);
    image_.reset();
}

void DialogPageBaloonSpot::set_text_key(const std::string& key) {
    text_key_ = key;
    if (text_editor_) text_editor_->set_text_key(key);
    image_.reset();
}

void DialogPageBaloonSpot::set_placeholders(const std::shared_ptr<kestrel::PlaceholderMap>& placeholders) {
    placeholders_ = placeholders;
    image_.reset();
}

DialogPageBaloonSpot::Point DialogPageBaloonSpot::anchor_centre() const {
    const Dimensions size = anchor_.dimensions();
    return Point(anchor_.left() + size.width / 2, anchor_.top() + size.height / 2);
}

// Puts the balloon's pointer on the anchor's centre. The offset counts from the left and top
// edges, or from the right and bottom ones when flipped. With centre x 300, offset 40 and width
// 200, x is 260 unflipped and 300 - 200 + 40 = 140 flipped. The flipped case needs balloon_size_,
// so render calls this after measuring.
void DialogPageBaloonSpot::place() {
    const Point c = anchor_centre();
    const Vector& o = pointer_offset_;
    const int x = flip_horizontal_ ? c.x - balloon_size_.width + o.x : c.x - o.x;
    const int y = flip_vertical_ ? c.y - balloon_size_.height + o.y : c.y - o.y;
    set_position(Point(x, y));
}

// Centres the anchor on the point and picks flips that keep the balloon on the screen. With a
// balloon 200 wide on a screen of 800, a corner at 700 flips it (900 > 800), one at 150 unflips it
// (150 - 200 < 0), and one at 400 leaves the flag as it was.
void DialogPageBaloonSpot::point_at(const Point& point) {
    const Dimensions size = anchor_.dimensions();
    anchor_.set_position(Point(point.x - size.width / 2, point.y - size.height / 2));
    const Point c = anchor_centre();
    // The top left corner the balloon would have unflipped, whatever the flags are now.
    const Point u(c.x - pointer_offset_.x, c.y - pointer_offset_.y);
    // Called for its side effect: the tests below need balloon_size_ from a render.
    rendered_image();
    const Dimensions screen = dialog_screen_size();
    // The left edge is tested first, so a balloon too wide for either side stays unflipped.
    if (u.x - balloon_size_.width < 0) flip_horizontal_ = false;
    else if (u.x + balloon_size_.width > screen.width) flip_horizontal_ = true;
    if (u.y - balloon_size_.height < 0) flip_vertical_ = false;
    else if (u.y + balloon_size_.height > screen.height) flip_vertical_ = true;
    image_.reset();
}

const boost::shared_ptr<Brio::MemoryImage>& DialogPageBaloonSpot::rendered_image() {
    if (!image_) render();
    return image_;
}

void DialogPageBaloonSpot::render() {
    image_.reset();
    // Without a base there is no image: drawing and hit tests then do nothing, and balloon_size_
    // keeps its last value.
    if (tooltip_base_.empty()) return;
    kestrel::Tooltip tooltip(tooltip_base_, kestrel::kCommonPropertyManagerId);
    kestrel::KestrelPropertyHolder base(tooltip_base_, kestrel::kCommonPropertyManagerId);
    const std::string frame_name = base.get_string("frame_image", "");
    if (resources_) {
        // The deleter frees nothing itself; its captured copy of the boost pointer keeps the frame
        // image alive for as long as the tooltip's pointer exists.
        if (const boost::shared_ptr<Brio::Image> frame = resources_->get_image(frame_name, common_resource_))
            tooltip.set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    }
    if (flip_horizontal_) tooltip.flip_horizontally();
    if (flip_vertical_) tooltip.flip_vertically();

    const auto text = std::make_shared<kestrel::StaticText>();
    kestrel::TextSpot& spot = *text->text_spot();
    spot.set_rect_alignment_hor(1);
    spot.set_rect_alignment_ver(1);
    text->set_dimensions(Dimensions{max_width_, 0});
    spot.set_font(font_.get());
    spot.set_color(color_);
    std::u16string shown;
    if (text_editor_) {
        // The editor's current text is used, so edits show at once. Placeholders are replaced in
        // this copy, leaving the editor's text untouched.
        shown = text_editor_->text_spot()->text();
        if (placeholders_) kestrel::replace_placeholders(shown, *placeholders_);
    } else if (kestrel::Skin* main = kestrel::skin()) {
        shown = placeholders_ ? main->string_value_or(text_key_, *placeholders_) : main->string_value(text_key_);
    }
    spot.set_text(shown);
    text->fit_to_text();
    // The minimum is applied last and so wins over max_width_: with min 300 and max 200 the text
    // is 300 wide. The fitted height is kept.
    if (text->dimensions().width < min_width_) text->set_dimensions(Dimensions{min_width_, text->dimensions().height});
    // Runs before the tooltip takes the text and is measured, so size changes made here can still
    // count.
    on_text_control_created(*text);

    tooltip.set_content(text);
    // The size is stored before place, which needs it when flipped.
    balloon_size_ = tooltip.dimensions();
    text_offset_ = text->position();
    place();
    const boost::shared_ptr<Brio::MemoryImage> canvas = make_dialog_canvas(balloon_size_);
    // If no canvas could be made, image_ stays null and the next draw or hit test renders again.
    if (canvas) {
        Brio::Graphics g(canvas.get());
        tooltip.draw_at(g, 0, 0);
    }
    image_ = canvas;
    // Lays the editor over the text in dialog coordinates, so place must have run: a text offset
    // of 12 in a balloon at x 260 puts it at 272.
    if (text_editor_) {
        text_editor_->spot_holder()->set_position(Point(text_offset_.x + position().x, text_offset_.y + position().y));
        text_editor_->spot_holder()->set_dimensions(text->dimensions());
    }
}

void DialogPageBaloonSpot::on_draw(Brio::Graphics& g) {
    if (!rendered_image()) return;
    kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, alpha(), 0);
}

bool DialogPageBaloonSpot::contains(const Point& point) {
    if (!rendered_image()) return false;
    // The image already contains the flips, so subtracting the position is enough to find the
    // pixel.
    return utils::is_visible_at(*image_, Point(point.x - position().x, point.y - position().y));
}

}  // namespace quill::kestrel_game::gui

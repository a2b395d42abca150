// The text spot: bindings, rendering into an image, drawing and hit tests.
#include "game_base/dialogs/dialog_page_text_spot.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_manager.h"

namespace quill::kestrel_game::gui {

// Turns a text key, font, colour and box into a cached image and draws that image with the spot's
// opacity. Values arrive from the spot's node and its language node through bindings, whose
// setters pass them to text_ and, in an editable dialog, to the editor as well. Changes to the
// look only drop image_; on_draw and contains call render when they find it empty. Opacity and
// position are applied when the image is drawn, so fading or moving a spot costs no new rendering.
DialogPageTextSpot::DialogPageTextSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                                       const std::string& path, const std::string& manager_id, bool editable)
    : resources_(resources) {
    using namespace spot_binding;
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&text_, owner, path, false, manager_id);
    lang_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(path, kestrel::kLangPropertyManagerId);
    // The editor is made before the bindings below because the setters they call forward the font,
    // colour and key only to an editor that exists.
    if (editable) {
        const std::string scratch = "for_remove/" + path + "/text_fake";
        text_editor_ = std::make_unique<kestrel::TextSpotProp>(owner, kestrel::kLangPropertyManagerId, std::string(),
                                                               scratch, scratch);
        // Typing in the editor reaches none of the setters, so this callback drops the stale
        // image. It captures `this`, which is why the destructor clears it.
        text_editor_->text_spot()->set_on_text_changed([this] { image_.reset(); });
        for (properties::PropertyHolder* holder :
             {static_cast<properties::PropertyHolder*>(text_editor_->spot_holder()),
              static_cast<properties::PropertyHolder*>(text_editor_->text_holder())}) {
            if (holder->node() && holder->manager()) holder->manager()->set_modified();
        }
    }
    // Comes before the "font" binding: set_font looks the font up with common_resource_, which is
    // bound here.
    bind_page_keys(*spot_holder_, die_on_page_, &common_resource_, true);
    bind_text(*lang_holder_, "font", "", [this](std::string name) { set_font(name); });
    bind_color(*lang_holder_, "color", Brio::Color(0, 0, 0, 255), [this](Brio::Color color) { set_text_color(color); });
    bind_text(*spot_holder_, "text_key", "", [this](std::string key) { set_text_key(key); });
    if (spot_holder_->node()) {
        spot_holder_->get_dimensions("dimensions", text_.dimensions(),
                                     properties::make_property_value_updater<math::Dimensions2<int>>(
                                         [this](math::Dimensions2<int> size) { set_box_size(size); }));
    }
    bind_point(*spot_holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
    text_.set_rect_alignment_hor(1);
    text_.set_rect_alignment_ver(1);
}

DialogPageTextSpot::~DialogPageTextSpot() {
    // The editor may still tell of a change while it goes; this spot is no longer there to hear.
    if (text_editor_) text_editor_->text_spot()->set_on_text_changed(nullptr);
}

void DialogPageTextSpot::set_font(const std::string& name) {
    font_ = resources_ ? resources_->get_font(name, common_resource_) : boost::shared_ptr<Brio::Font>();
    // text_ and the editor receive a bare pointer; font_ holds the share that keeps the font alive
    // for them.
    text_.set_font(font_.get());
    if (text_editor_) text_editor_->text_spot()->set_font(font_.get());
    image_.reset();
}

void DialogPageTextSpot::set_text_color(const Brio::Color& color) {
    text_.set_color(color);
    if (text_editor_) text_editor_->text_spot()->set_color(color);
    image_.reset();
}

void DialogPageTextSpot::set_text_key(const std::string& key) {
    text_key_ = key;
    if (text_editor_) text_editor_->set_text_key(key);
    image_.reset();
}

void DialogPageTextSpot::set_box_size(const math::Dimensions2<int>& size) {
    text_.set_dimensions(size);
    image_.reset();
}

void DialogPageTextSpot::set_placeholders(const std::shared_ptr<kestrel::PlaceholderMap>& placeholders) {
    // The map is shared with the caller, but a change made inside it does not drop the image; set
    // it again to have the new values rendered.
    placeholders_ = placeholders;
    image_.reset();
}

void DialogPageTextSpot::render() {
    const boost::shared_ptr<Brio::MemoryImage> canvas = make_dialog_canvas(text_.dimensions());
    // A box without pixels leaves image_ empty, so the next draw or hit test tries again.
    if (!canvas) return;
    Brio::Graphics g(canvas.get());
    const Point box = text_.position();
    // The canvas covers just the box, so the text is drawn at its origin: a box at (300, 40) would
    // fall outside a 200 x 50 canvas. The real position is put back after drawing.
    text_.set_position(Point(0, 0));
    std::u16string shown;
    if (text_editor_) {
        shown = text_editor_->text_spot()->text();
        // Replaces in the local copy, so the editor keeps the raw placeholders for further
        // editing.
        if (placeholders_) kestrel::replace_placeholders(shown, *placeholders_);
    } else if (kestrel::Skin* main = kestrel::skin()) {
        shown = placeholders_ ? main->string_value_or(text_key_, *placeholders_) : main->string_value(text_key_);
    }
    // With neither an editor nor a skin the string is still empty, and the result is cached all
    // the same.
    text_.set_text(shown);
    text_.draw(g);
    text_.set_position(box);
    image_ = canvas;
    if (text_editor_) {
        text_editor_->spot_holder()->set_position(position());
        text_editor_->spot_holder()->set_dimensions(text_.dimensions());
    }
}

void DialogPageTextSpot::on_draw(Brio::Graphics& g) {
    if (!image_) render();
    kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, alpha(), 0);
}

bool DialogPageTextSpot::contains(const Point& point) {
    if (!image_) render();
    if (!image_) return false;
    // The rendered image decides, not the box: with the spot at (100, 50), the point (130, 60)
    // asks about pixel (30, 10). The spot's opacity plays no part.
    return utils::is_visible_at(*image_, Point(point.x - position().x, point.y - position().y));
}

}  // namespace quill::kestrel_game::gui

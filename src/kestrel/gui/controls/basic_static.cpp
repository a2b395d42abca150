// Static images and filled rectangles.
#include "kestrel/gui/controls/basic_static.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel {

// Shows one skin image or one filled rectangle as a control. StaticImage resolves its path through
// the skin, hands the image to its ImageSpot and keeps the spot at the control's size, so drawing
// is left to the spot. With an empty path, as here, or with no skin, load_image leaves the spot as
// it is. StaticFillRect keeps its own rectangle and colour and paints them directly.
StaticImage::StaticImage() { load_image(); }

StaticImage::StaticImage(const std::string& name, const std::string& manager_id)
    : BasicStatic(name, manager_id), image_path_(name) {
    load_image();
}

StaticImage::StaticImage(Control* parent) : BasicStatic(parent, std::string(), kLangPropertyManagerId) { load_image(); }

StaticImage::StaticImage(Control* parent, const std::string& name, const std::string& manager_id)
    : BasicStatic(parent, name, manager_id), image_path_(name) {
    load_image();
}

void StaticImage::load_image() {
    if (image_path_.empty()) return;
    Skin* main = skin();
    if (!main) return;
    Brio::Image* found = nullptr;
    if (const std::shared_ptr<Brio::Image> shared = main->node_image(image_path_)) {
        spot_.set_image(shared);
        found = shared.get();
    } else {
        found = main->load_image(image_path_);
        spot_.set_image(found);
    }
    // Layout ran in the base constructor, where a virtual on_resized could not yet reach this
    // class, so the spot takes its size here.
    spot_.set_dimensions(dimensions());
}

void StaticImage::on_draw(Brio::Graphics& g) {
    BasicStatic::on_draw(g);
    spot_.draw(g);
}

void StaticImage::on_resized() {
    BasicStatic::on_resized();
    spot_.set_dimensions(dimensions());
}

void StaticImage::set_image_path(const std::string& path) {
    if (path == image_path_) return;
    image_path_ = path;
    load_image();
}

void StaticImage::set_image(Brio::Image* image) {
    spot_.set_image(image);
    if (image) set_dimensions(Dimensions{image->GetWidth(), image->GetHeight()});
}

void StaticImage::set_image(const std::shared_ptr<Brio::Image>& image) {
    spot_.set_image(image);
    if (image) set_dimensions(Dimensions{image->GetWidth(), image->GetHeight()});
}

StaticFillRect::StaticFillRect(const std::string& name) : BasicStatic(name, kLangPropertyManagerId) {}

StaticFillRect::StaticFillRect(Control* parent, const std::string& name)
    : BasicStatic(parent, name, kLangPropertyManagerId) {}

StaticFillRect::StaticFillRect(Control* parent) : BasicStatic(parent, std::string(), kLangPropertyManagerId) {}

void StaticFillRect::set_color(const Brio::Color& color) {
    color_ = color;
    mark_dirty();
}

void StaticFillRect::set_rectangle(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // The offset is not part of the size: (10, 5, 100, 20) makes the control 100 wide while the
    // fill covers x from 10 to 109.
    set_dimensions(Dimensions{width, height});
    // set_dimensions returns early for an equal size, so a change of offset alone relies on this
    // call.
    mark_dirty();
}

void StaticFillRect::on_draw(Brio::Graphics& g) {
    g.SetDrawMode(0);
    g.SetColor(color_);
    g.ClearClipRect();
    g.FillRect(x_, y_, width_, height_);
}

}  // namespace quill::kestrel

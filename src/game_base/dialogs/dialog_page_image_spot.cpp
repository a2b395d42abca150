// The image spot: loading, fitting, placing, drawing and hit tests.
#include "game_base/dialogs/dialog_page_image_spot.h"

#include <algorithm>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/animation_spot.h"

namespace quill::kestrel_game::gui {

// Shows one picture from the dialog resources, loaded when a draw or hit test first needs it. Both
// go through loaded_image before place_image, since the alignment needs the picture's size. The
// box supplies the dimensions to align or fit in, while the place starts from the spot's own
// position. A new name drops the held picture, so the next use loads again.
DialogPageImageSpot::DialogPageImageSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                                         const std::string& path, const std::string& manager_id, bool editable)
    : resources_(resources), editable_(editable) {
    using namespace spot_binding;
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&box_, owner, path, false, manager_id);
    bind_bool(*spot_holder_, "unload_resource_on_die", false,
              [this](bool unload) { unload_resource_on_die_ = unload; });
    bind_page_keys(*spot_holder_, die_on_page_, &common_resource_, false);
    // Setting the name loads nothing, so the alignments and the fit flag bound below are in place
    // by the time load reads them.
    bind_text(*spot_holder_, "image", "", [this](std::string name) { set_image_name(name); });
    bind_point(*spot_holder_, "position", Point(0, 0), [this](Point point) { set_position(point); });
    bind_text(*spot_holder_, "h_align", "left", [this](std::string align) { h_align_ = align; });
    bind_text(*spot_holder_, "v_align", "top", [this](std::string align) { v_align_ = align; });
    bind_bool(*spot_holder_, "fit_in_rect", false, [this](bool fit) { fit_in_rect_ = fit; });
    register_spot_alignment_selecters(path, false);
}

DialogPageImageSpot::~DialogPageImageSpot() = default;

void DialogPageImageSpot::set_image_name(const std::string& name) {
    image_name_ = name;
    image_.reset();
}

const DialogPageImageSpot::ImagePtr& DialogPageImageSpot::loaded_image() {
    if (!image_) image_ = load();
    return image_;
}

DialogPageImageSpot::ImagePtr DialogPageImageSpot::load() {
    ImagePtr picture = resources_ ? resources_->get_image(image_name_, common_resource_) : ImagePtr();
    // A failed load leaves the held picture empty, so each later draw or hit test asks the
    // resources again.
    if (!picture) return picture;
    // The fitted picture is as large as the box, so the alignments then move it by nothing.
    if (fit_in_rect_) return fit_image_in_box(*picture, spot_holder_->dimensions());
    // While editing, the box takes the picture's size. The other alignments are left out, as they
    // need a box that differs from the picture to have an effect.
    if (editable_ && h_align_ == "left" && v_align_ == "top")
        spot_holder_->set_dimensions(math::Dimensions2<int>{picture->GetWidth(), picture->GetHeight()});
    return picture;
}

DialogPageImageSpot::Point DialogPageImageSpot::place_image() {
    Point at = position();
    // Without a picture there is no size to align by, and the bare spot position is returned.
    if (!image_) return at;
    const math::Dimensions2<int> box = spot_holder_->dimensions();
    const int w = image_->GetWidth();
    const int h = image_->GetHeight();
    // In a box 100 wide, a picture 40 wide moves by 30 for "center" and by 60 for "right". A
    // picture wider than the box gets a negative shift and sticks out.
    if (h_align_ == "center") at.x += (box.width - w) / 2;
    else if (h_align_ == "right") at.x += box.width - w;
    if (v_align_ == "center") at.y += (box.height - h) / 2;
    else if (v_align_ == "bottom") at.y += box.height - h;
    return at;
}

void DialogPageImageSpot::on_draw(Brio::Graphics& g) {
    if (!loaded_image()) return;
    draw_position_ = place_image();
    kestrel::draw_image_with_alpha(image_.get(), &g, draw_position_.x, draw_position_.y, alpha(), 0);
}

void DialogPageImageSpot::on_page_end() {
    if (unload_resource_on_die_ && resources_) resources_->release_resource(image_name_, common_resource_);
}

bool DialogPageImageSpot::contains(const Point& point) {
    if (!loaded_image()) return false;
    const Point at = place_image();
    // The point is made relative to the picture's corner, so the test is against the picture's own
    // pixels and not the box. The place is worked out anew, as a hit test may come before the
    // first draw.
    return utils::is_visible_at(*image_, Point(point.x - at.x, point.y - at.y));
}

boost::shared_ptr<Brio::Image> fit_image_in_box(Brio::Image& image, const math::Dimensions2<int>& box) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // A picture without pixels has no ratio to scale by.
    if (w <= 0 || h <= 0) return {};
    const boost::shared_ptr<Brio::MemoryImage> fitted = make_dialog_canvas(box);
    if (!fitted) return {};
    const float sx = static_cast<float>(box.width) / static_cast<float>(w);
    const float sy = static_cast<float>(box.height) / static_cast<float>(h);
    // The smaller ratio keeps the whole picture inside. A 200 by 100 picture in a 100 by 100 box
    // has ratios 0.5 and 1, becomes 100 by 50 and is drawn at (0, 25).
    const float s = std::min(sx, sy);
    const int fw = static_cast<int>(static_cast<float>(w) * s + 0.5f);
    const int fh = static_cast<int>(static_cast<float>(h) * s + 0.5f);
    Brio::Graphics g(fitted.get());
    kestrel::draw_image_stretched(&image, &g, (box.width - fw) / 2, (box.height - fh) / 2, fw, fh);
    return fitted;
}

}  // namespace quill::kestrel_game::gui

// The flip-book spot: bindings, building with a grid of its own, drawing and the cell hit test.
#include "game_base/dialogs/dialog_page_animation_spot.h"

#include <algorithm>

#include "framework/graphics/image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/animation_spot.h"
#include "kestrel/resources/animation_data.h"

namespace quill::kestrel_game::gui {

// Plays the cells of one picture as a flip-book. The callbacks of the picture and play settings
// store their value and drop the built animation; the next draw or hit test rebuilds it through
// build_animation, so several changes between two draws cost one rebuild. Until that first build,
// updates advance only the base spot. The animation is handed a plain pointer to the picture,
// which picture_ keeps alive for it.
DialogPageAnimationSpot::DialogPageAnimationSpot(const boost::shared_ptr<DialogResources>& resources,
                                                 kestrel::Control* owner, const std::string& path,
                                                 const std::string& manager_id, bool editable)
    : resources_(resources), editable_(editable) {
    using namespace spot_binding;
    spot_holder_ = std::make_unique<kestrel::PropertySpotHolder>(&box_, owner, path, false, manager_id);
    kestrel::KestrelPropertyHolder& spot = *spot_holder_;
    bind_page_keys(spot, die_on_page_, &common_resource_, false);
    bind_text(spot, "image", "", [this](std::string name) {
        image_name_ = name;
        animation_.reset();
    });
    // A change through this key restarts the flip-book as well. A move by set_position alone does
    // not, because on_draw passes the current position on at each draw.
    bind_point(spot, "position", Point(0, 0), [this](Point point) {
        set_position(point);
        animation_.reset();
    });
    bind_float(spot, "play_time", 1.0f, [this](float seconds) {
        play_time_ = seconds;
        animation_.reset();
    });
    bind_bool(spot, "loop", false, [this](bool loop) {
        loop_ = loop;
        animation_.reset();
    });
    bind_int(spot, "cols", 1, [this](int cols) {
        cols_ = std::max(cols, 1);
        animation_.reset();
    });
    bind_int(spot, "rows", 1, [this](int rows) {
        rows_ = std::max(rows, 1);
        animation_.reset();
    });
}

DialogPageAnimationSpot::~DialogPageAnimationSpot() = default;

void DialogPageAnimationSpot::build_animation() {
    // Dropped before picture_ is replaced, since it was given only a plain pointer to the old
    // picture.
    animation_.reset();
    picture_ = resources_ ? resources_->get_image(image_name_, common_resource_) : boost::shared_ptr<Brio::Image>();
    if (!picture_) return;
    // A cell is at least one pixel: a grid finer than the picture would only make empty frames.
    const int width = picture_->GetWidth();
    const int height = picture_->GetHeight();
    // cols_ and rows_ are at least 1 already, and the inner max keeps the limit at 1 for a picture
    // of zero size. With a picture 64 pixels wide, 100 columns become 64 and 8 stay 8.
    auto frames = std::make_shared<kestrel::AnimationRegularData>(width, height, std::min(cols_, std::max(width, 1)),
                                                                  std::min(rows_, std::max(height, 1)));
    animation_ = std::make_unique<kestrel::AnimationSpot>();
    animation_->set_image(picture_.get(), frames);
    // The designer's frame shows the cell; a dialog that is only played leaves its document alone.
    if (editable_) spot_holder_->set_dimensions(animation_->frame_size());
    animation_->set_loop(loop_);
    animation_->set_play_time(play_time_);
    animation_->play();
}

void DialogPageAnimationSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    if (animation_) animation_->update(seconds);
}

void DialogPageAnimationSpot::on_draw(Brio::Graphics& g) {
    if (!animation_) build_animation();
    // Without a picture nothing is drawn, and the next draw asks the resources again.
    if (!animation_) return;
    animation_->set_position(position());
    animation_->set_alpha(alpha());
    animation_->draw(g);
}

bool DialogPageAnimationSpot::contains(const Point& point) {
    if (!animation_) build_animation();
    if (!animation_) return false;
    // A finished animation still takes the mouse unless it hides when stopped; one that is neither
    // playing nor finished is never hit.
    const bool shown = animation_->is_playing() || (animation_->is_finished() && !animation_->hide_when_stopped());
    if (!shown) return false;
    const math::Dimensions2<int> cell = animation_->frame_size();
    const Point inside(point.x - position().x, point.y - position().y);
    // The far edges are excluded: a cell 32 wide accepts x from 0 to 31. Without this test a point
    // beside the cell would read pixels of a neighbouring cell.
    if (inside.x < 0 || inside.y < 0 || inside.x >= cell.width || inside.y >= cell.height) return false;
    const Brio::Rect& frame = animation_->frame_rectangle();
    // Moves the point from the cell into the whole picture: with the frame at mX 64, column 5 of
    // the cell is column 69 of the picture.
    return utils::is_visible_at(*picture_, Point(frame.mX + inside.x, frame.mY + inside.y));
}

}  // namespace quill::kestrel_game::gui

// The text object's picture and its placement.
#include "adventure/objects/text_scene_object_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/objects/text_scene_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"

namespace quill::wander_trail {

namespace {

// Draws the owner's mark-up into an image of exactly the text's size and shifts that image inside
// the owner's rectangle. The shift is worked out here: a 200 wide box with a 120 wide text gives
// 0, 40 or 80 for alignments 0, 1 and 2, and a text wider than its box gives a negative shift, so
// it sticks out. The position asked for is kept apart from the shifted one, and a new alignment or
// a redraw goes back through set_position_f.
int text_alignment_shift(int align, int box, int text) {
    if (align == 1) return (box - text) / 2;
    if (align == 2) return box - text;
    return 0;
}

}  // namespace

// The owner is kept by plain pointer and read already here for its level, so it must not be null
// and must outlive the use of this renderable.
TextSceneObjectRenderable::TextSceneObjectRenderable(TextSceneObject* owner)
    : SceneObjectRenderable(nullptr, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(), owner->deep_level()),
      owner_(owner) {}

void TextSceneObjectRenderable::set_horizontal_alignment(int align) {
    h_align_ = align;
    // Placing starts from the requested position, so shifts do not add up: with x 10 and shifts of
    // 40 and then 80 the picture lies at 50 and then at 90.
    set_position_f(requested_);
}

void TextSceneObjectRenderable::set_vertical_alignment(int align) {
    v_align_ = align;
    set_position_f(requested_);
}

void TextSceneObjectRenderable::rebuild() {
    kestrel::TextMarkup& markup = owner_->markup();
    const kestrel::TextMarkup::Dimensions size = markup.dimensions();
    if (size.width < 1 || size.height < 1) {
        set_image(nullptr);
    } else {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(size.width, size.height);
        image->Clear();
        // The image holds nothing but the text, so the mark-up is drawn from its corner; the place
        // on the screen comes from the renderable.
        markup.set_position(kestrel::TextMarkup::Point(0, 0));
        Brio::Graphics g(image.get());
        markup.draw(g);
        set_image(image);
    }
    // The new text may differ in size, which changes the shift even though the requested position
    // is the same.
    set_position_f(requested_);
}

void TextSceneObjectRenderable::set_position_f(const PointF& position) {
    requested_ = position;
    const Dimensions box = dimensions();
    const kestrel::TextMarkup::Dimensions text = owner_->markup().dimensions();
    offset_ = Point(text_alignment_shift(h_align_, box.width, text.width),
                    text_alignment_shift(v_align_, box.height, text.height));
    SceneObjectRenderable::set_position_f(
        PointF(position.x + static_cast<float>(offset_.x), position.y + static_cast<float>(offset_.y)));
}

TextSceneObjectRenderable::Dimensions TextSceneObjectRenderable::dimensions() const { return owner_->dimensions(); }

}  // namespace quill::wander_trail

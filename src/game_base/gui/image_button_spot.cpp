// The image button spot: property bindings, alignment about the anchor, scaled drawing and the
// pixel hit test.
#include "game_base/gui/image_button_spot.h"

#include <utility>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/graphics/image_drawing.h"
#include "quill/math/round.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::gui {

namespace {

// Reads one image, anchor and scale per button state and answers the button's calls for drawing,
// size, corner and hit tests for whichever state it passes in. The constructor binds the settings
// to the node, and the setters fill arrays indexed by the state's number. Nothing aligned is
// stored: draw() and inside() both ask position(), which combines the anchor, the scaled size from
// dimensions() and the two alignment words. A designer edit therefore shows at the next call
// without any refresh step.
constexpr int kImageSpotStates = 4;

// The cast needs the button states numbered 0 to 3 in the order of kStatePrefixes, because the
// same number picks the prefix, the image, the anchor and the scale.
ButtonWithSpots::State image_spot_state(int index) { return static_cast<ButtonWithSpots::State>(index); }

}  // namespace

// The bindings run in the body, not the initialiser list, because a setter can be called during
// binding and writes to members that must already exist.
ImageButtonSpot::ImageButtonSpot(const ImagePtr& normal, const ImagePtr& active, const ImagePtr& selected,
                                 const ImagePtr& disabled, const std::string& node_name, std::string manager_id,
                                 const boost::shared_ptr<BaseImageLoader>& image_loader, bool images_given)
    : holder_(node_name, manager_id), image_loader_(image_loader) {
    ProfileScope profile("ImageButtonSpot::ctor");
    using namespace spot_binding;
    // Copied into std::string so that prefixes[i] + "image" joins text; two plain character
    // pointers cannot be added.
    const std::string prefixes[kImageSpotStates] = {kStatePrefixes[0], kStatePrefixes[1], kStatePrefixes[2],
                                                    kStatePrefixes[3]};
    if (images_given) {
        images_[0] = normal;
        images_[1] = active;
        images_[2] = selected;
        images_[3] = disabled;
    } else {
        // Each setter captures i by value since it outlives the loop. For i = 1 the key is
        // "active_image" and the result lands in images_[1].
        for (int i = 0; i < kImageSpotStates; ++i) {
            bind_text(holder_, prefixes[i] + "image", "",
                      [this, i](const std::string& name) { set_image(name, image_spot_state(i)); });
        }
    }
    for (int i = 0; i < kImageSpotStates; ++i) {
        bind_point(holder_, prefixes[i] + "position", Point(0, 0),
                   [this, i](const Point& anchor) { set_position(anchor, image_spot_state(i)); });
    }
    for (int i = 0; i < kImageSpotStates; ++i) {
        // The default of exactly 1 selects the unscaled paths in dimensions() and draw().
        bind_float(holder_, prefixes[i] + "scale", 1.0f, [this, i](float scale) { scales_[i] = scale; });
    }
    bind_text(holder_, "h_align", "left", [this](const std::string& align) { h_align_ = align; });
    bind_text(holder_, "v_align", "top", [this](const std::string& align) { v_align_ = align; });
    bind_bool(holder_, "input_enabled", true, [this](bool enabled) { input_enabled_ = enabled; });
    bind_int(holder_, "deep_level", 0, [this](int order) { set_order(order); });

    // No chooser for "lines_h_align": an image has no lines of text to align.
    register_spot_alignment_selecters(holder_.name(), false);
}

ImageButtonSpot::~ImageButtonSpot() = default;

boost::shared_ptr<ImageButtonSpot> ImageButtonSpot::create(const std::string& node_name, const std::string& manager_id,
                                                           const boost::shared_ptr<BaseImageLoader>& image_loader) {
    // The empty pointers are placeholders; with the last argument false the constructor binds the
    // image names instead of storing them.
    return boost::shared_ptr<ImageButtonSpot>(new ImageButtonSpot(ImagePtr(), ImagePtr(), ImagePtr(), ImagePtr(),
                                                                  node_name, manager_id, image_loader, false));
}

// The given pointers are stored as they are, so an empty one leaves its state without an image:
// size (0, 0), nothing drawn, no hit. The other settings still come from the node.
boost::shared_ptr<ImageButtonSpot> ImageButtonSpot::create(const ImagePtr& normal, const ImagePtr& active,
                                                           const ImagePtr& selected, const ImagePtr& disabled,
                                                           const std::string& node_name, const std::string& manager_id,
                                                           const boost::shared_ptr<BaseImageLoader>& image_loader) {
    return boost::shared_ptr<ImageButtonSpot>(
        new ImageButtonSpot(normal, active, selected, disabled, node_name, manager_id, image_loader, true));
}

void ImageButtonSpot::set_image(const std::string& name, State state) {
    // Images given by the caller need no loader; a missing one leaves the state empty.
    images_[state] = image_loader_ ? image_loader_->load_image(name) : ImagePtr();
}

void ImageButtonSpot::set_position(const Point& anchor, State state) { anchors_[state] = anchor; }

// At scale 1 the size stays in whole numbers; otherwise each side is rounded on its own. An image
// of 15 by 10 at scale 0.5 gives 7.5 by 5, which becomes 8 by 5.
ImageButtonSpot::Dimensions ImageButtonSpot::dimensions(State state) {
    ProfileScope profile("ImageButtonSpot::dimensions");
    Brio::Image* image = images_[state].get();
    if (!image) return Dimensions(0, 0);
    const float scale = scales_[state];
    if (scale == 1.0f) return Dimensions(image->GetWidth(), image->GetHeight());
    return Dimensions(math::round_to_int(static_cast<float>(image->GetWidth()) * scale),
                      math::round_to_int(static_cast<float>(image->GetHeight()) * scale));
}

ImageButtonSpot::Point ImageButtonSpot::position(State state) {
    ProfileScope profile("ImageButtonSpot::position");
    // With the anchor at (100, 50), an image of 40 by 20 at scale 0.5 and the words "right" and
    // "bottom", the size is 20 by 10 and the corner (80, 40).
    return aligned_spot_corner(anchors_[state], dimensions(state), h_align_, v_align_);
}

void ImageButtonSpot::draw(Brio::Graphics& g, State state) {
    ProfileScope profile("ImageButtonSpot::draw");
    Brio::Image* image = images_[state].get();
    if (!image) return;
    const Point p = position(state);
    const float scale = scales_[state];
    if (scale == 1.0f) kestrel::draw_image_opaque(image, &g, p.x, p.y);
    else if (scale > 0.0f) kestrel::draw_image_scaled_with_alpha(image, &g, p.x, p.y, 1.0f, scale, 0);
}

// Disabling input stops only the hit test; the spot is still drawn. The point must be in the same
// coordinates as the anchors. With the corner at (80, 40), the point (85, 42) tests pixel (5, 2),
// and a point left of the corner gives a negative x.
bool ImageButtonSpot::inside(const Point& point, State state) {
    ProfileScope profile("ImageButtonSpot::inside");
    if (!input_enabled_) return false;
    Brio::Image* image = images_[state].get();
    if (!image) return false;
    const Point corner = position(state);
    // The image's own pixel grid: the scale moves the corner but not the hit area's size.
    return utils::is_visible_at(*image, Point(point.x - corner.x, point.y - corner.y));
}

}  // namespace quill::kestrel_game::gui

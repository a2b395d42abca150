// The panel image spot: binding, alignment and drawing.
#include "game_base/gui/spots_panel_image_spot.h"

#include <utility>

#include "framework/graphics/image.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/graphics/image_drawing.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

// Shows one image at its own size, placed around an anchor by two alignment words. The constructor
// binds the node's settings to the members, and draw() works out the corner from them at each
// call, then adds the panel's offset. A changed image or word therefore moves the spot at the next
// draw. The image is either handed over by the caller or loaded by name through the loader.
SpotsPanelImageSpot::SpotsPanelImageSpot(const ImagePtr& image, const std::string& node_name, std::string manager_id,
                                         const ImageLoaderPtr& image_loader, bool image_given)
    : holder_(node_name, std::move(manager_id)), image_loader_(image_loader) {
    using properties::make_property_value_updater;
    using properties::make_value_updater;
    if (image_given) {
        image_ = image;
    } else {
        // The updater calls set_image, which uses image_loader_; the loader is already stored by
        // the initialiser list.
        holder_.get_string("image", "",
                           make_property_value_updater<std::string>([this](std::string name) { set_image(name); }));
    }
    holder_.get_point("position", Point(0, 0),
                      make_property_value_updater<Point>([this](Point anchor) { set_position(anchor); }));
    // These updaters write straight into the strings. A holder without a document calls no
    // updater, so the members' initial "left" and "top" then stand.
    holder_.get_string("h_align", "left", make_value_updater<std::string>(&h_align_));
    holder_.get_string("v_align", "top", make_value_updater<std::string>(&v_align_));
    register_spot_alignment_selecters(holder_.name(), false);
}

SpotsPanelImageSpot::~SpotsPanelImageSpot() = default;

boost::shared_ptr<SpotsPanelImageSpot> SpotsPanelImageSpot::create(const std::string& node_name, std::string manager_id,
                                                                   const ImageLoaderPtr& image_loader) {
    return boost::shared_ptr<SpotsPanelImageSpot>(
        new SpotsPanelImageSpot(ImagePtr(), node_name, std::move(manager_id), image_loader, false));
}

// Only "image" is left unbound here; the position and alignments still come from the node.
boost::shared_ptr<SpotsPanelImageSpot> SpotsPanelImageSpot::create(const ImagePtr& image, const std::string& node_name,
                                                                   std::string manager_id,
                                                                   const ImageLoaderPtr& image_loader) {
    return boost::shared_ptr<SpotsPanelImageSpot>(
        new SpotsPanelImageSpot(image, node_name, std::move(manager_id), image_loader, true));
}

void SpotsPanelImageSpot::set_image(const std::string& name) {
    // A spot built without a loader simply shows nothing.
    image_ = image_loader_ ? image_loader_->load_image(name) : ImagePtr();
}

// The anchor is the aligned point, not the corner: at (100, 50) with a 40 by 20 image, "center"
// for both words gives (80, 40).
SpotsPanel::Point SpotsPanelImageSpot::position() {
    return aligned_spot_corner(anchor_, dimensions(), h_align_, v_align_);
}

SpotsPanel::Dimensions SpotsPanelImageSpot::dimensions() {
    ProfileScope profile("SpotsPanelImageSpot::dimensions");
    if (!image_) return Dimensions(0, 0);
    return Dimensions(image_->GetWidth(), image_->GetHeight());
}

void SpotsPanelImageSpot::draw(Brio::Graphics& g, const Point& offset) {
    ProfileScope profile("SpotsPanelImageSpot::draw");
    if (!image_) return;
    const Point at = position();
    // With a corner of (80, 40) and an offset of (0, -30) the image lands at (80, 10).
    kestrel::draw_image_opaque(image_.get(), &g, offset.x + at.x, offset.y + at.y);
}

}  // namespace quill::kestrel_game::gui

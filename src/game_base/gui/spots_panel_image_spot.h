// The image spot of a spots panel: one image drawn unscaled at an anchor point and aligned
// around it, the anchor and alignments (and the image, unless given) bound to the spot's node.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/gui/spots_panel.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class BaseImageLoader;
}

namespace quill::kestrel_game::gui {

class SpotsPanelImageSpot : public SpotsPanel::BaseSpot {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;
    using ImageLoaderPtr = boost::shared_ptr<BaseImageLoader>;

    // Binds the properties at once; with `image_given` the image is stored and "image" is
    // neither read nor created.
    SpotsPanelImageSpot(const ImagePtr& image, const std::string& node_name, std::string manager_id,
                        const ImageLoaderPtr& image_loader, bool image_given);
    ~SpotsPanelImageSpot() override;

    // The image named by the node's "image".
    static boost::shared_ptr<SpotsPanelImageSpot> create(const std::string& node_name, std::string manager_id,
                                                         const ImageLoaderPtr& image_loader);
    static boost::shared_ptr<SpotsPanelImageSpot> create(const ImagePtr& image, const std::string& node_name,
                                                         std::string manager_id, const ImageLoaderPtr& image_loader);

    // The loader's image of the name; empty without a loader.
    void set_image(const std::string& name);
    void set_position(const Point& anchor) { anchor_ = anchor; }
    const ImagePtr& image() const { return image_; }

    void update(float /*seconds*/) override {}
    void draw(Brio::Graphics& g, const Point& offset) override;
    // Computed afresh at every call from the anchor, the alignments and the size.
    Point position() override;
    // (0, 0) without an image.
    Dimensions dimensions() override;

private:
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    kestrel::KestrelPropertyHolder holder_;
    ImageLoaderPtr image_loader_;
    ImagePtr image_;
    Point anchor_;
};

}  // namespace quill::kestrel_game::gui

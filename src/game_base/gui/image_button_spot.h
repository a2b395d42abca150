// The image spot of a button with spots: an image, anchor and scale per button state, bound to
// the spot's node in the property documents, with a pixel-exact hit test.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/gui/button_with_spots.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class BaseImageLoader;
}

namespace quill::kestrel_game::gui {

class ImageButtonSpot : public ButtonWithSpots::BaseSpot {
public:
    using State = ButtonWithSpots::State;
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    // Everything is read from the node in the manager `manager_id`; the images too, by name
    // through the loader, unless `images_given`.
    ImageButtonSpot(const ImagePtr& normal, const ImagePtr& active, const ImagePtr& selected, const ImagePtr& disabled,
                    const std::string& node_name, std::string manager_id,
                    const boost::shared_ptr<BaseImageLoader>& image_loader, bool images_given);
    ~ImageButtonSpot() override;

    // The images named by the node.
    static boost::shared_ptr<ImageButtonSpot> create(const std::string& node_name, const std::string& manager_id,
                                                     const boost::shared_ptr<BaseImageLoader>& image_loader);
    static boost::shared_ptr<ImageButtonSpot> create(const ImagePtr& normal, const ImagePtr& active,
                                                     const ImagePtr& selected, const ImagePtr& disabled,
                                                     const std::string& node_name, const std::string& manager_id,
                                                     const boost::shared_ptr<BaseImageLoader>& image_loader);

    void update(float /*seconds*/, State /*state*/) override {}
    // The image's top-left corner at the aligned position, its size times the scale. A scale of
    // 0 or less, or no image, draws nothing.
    void draw(Brio::Graphics& g, State state) override;
    // The anchor moved by the alignments and the scaled size, worked out at every call.
    Point position(State state) override;
    // (0, 0) without an image.
    Dimensions dimensions(State state) override;
    // A visible pixel of the unscaled image placed at the aligned position.
    bool inside(const Point& point, State state) override;

    // The loader's image of that name; none without a loader.
    void set_image(const std::string& name, State state);
    void set_position(const Point& anchor, State state);
    const ImagePtr& image(State state) const { return images_[state]; }

    const Point& anchor(State state) const { return anchors_[state]; }
    float scale(State state) const { return scales_[state]; }
    const std::string& h_align() const { return h_align_; }
    const std::string& v_align() const { return v_align_; }
    bool input_enabled() const { return input_enabled_; }

private:
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    kestrel::KestrelPropertyHolder holder_;
    boost::shared_ptr<BaseImageLoader> image_loader_;
    bool input_enabled_ = true;
    ImagePtr images_[4];
    Point anchors_[4];
    float scales_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace quill::kestrel_game::gui

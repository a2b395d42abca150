// The dialog spot of kind "image": one picture from the dialog resources, aligned in the spot's
// box or scaled to fit it, drawn with the spot's opacity.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class DialogResources;

// The picture is loaded on the first draw or hit test and kept until the name or the picture
// is replaced.
class DialogPageImageSpot : public DialogPageSpot {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    // Keys: "position", "dimensions" (the box), "unload_resource_on_die", "die_on_page",
    // "common_resource", "deep_level", "image", "h_align" ("left", "center", "right"),
    // "v_align" ("top", "center", "bottom"), "fit_in_rect".
    DialogPageImageSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                        const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageImageSpot() override;

    void set_image_name(const std::string& name);
    const std::string& image_name() const { return image_name_; }
    // Replaces the picture; the name stays.
    void set_image(const ImagePtr& image) { image_ = image; }
    // Loaded first when there is none.
    const ImagePtr& loaded_image();
    // Where the picture goes: the spot position moved by the alignments inside the box.
    Point place_image();
    const Point& draw_position() const { return draw_position_; }

    void on_page_end() override;
    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    ImagePtr load();

    boost::shared_ptr<DialogResources> resources_;
    bool editable_;
    kestrel::BasicSpot box_;
    unsigned die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_resource_on_die_ = false;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    bool fit_in_rect_ = false;
    Point draw_position_;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
    std::string image_name_;
    ImagePtr image_;
};

// Scales the picture by the smaller of the box's width and height ratios into a transparent
// image of the box's size, centred; a picture or box without pixels gives none.
boost::shared_ptr<Brio::Image> fit_image_in_box(Brio::Image& image, const math::Dimensions2<int>& box);

}  // namespace quill::kestrel_game::gui

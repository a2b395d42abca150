// Rank stars on a circle: `positions` places around the control's centre, stars on the places 0
// to `count` inclusive, the first to the right of the centre and the rest clockwise.
#pragma once

#include <cstdint>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class DrawStarsControl : public quill::kestrel::Control {
public:
    static constexpr char kStarImage[] = "data/perks/rang_star";

    // The star is the image kStarImage of the group "common".
    DrawStarsControl(std::uint32_t positions, std::uint32_t count);
    ~DrawStarsControl() override;

    // The top-left corners of the stars for a star of that size; none without places.
    std::vector<Point> star_corners(int star_width, int star_height) const;

    // Takes the parent's size.
    void on_attached() override;
    void on_draw(Brio::Graphics& g) override;

    void set_star_image(const ImageHandle& image) { star_image_ = image; }
    std::uint32_t positions() const { return positions_; }
    std::uint32_t count() const { return count_; }

private:
    ImageHandle star_image_;
    std::uint32_t positions_;
    std::uint32_t count_;
};

}  // namespace sun_vale

// Rank stars on a circle.
#include "farm/screens/draw_stars_control.h"

#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"

namespace sun_vale {

// Draws copies of one star image at even angles around the control's centre. The control takes its
// parent's size when attached, and each draw computes the corners afresh from that size; without
// an image nothing is drawn.
DrawStarsControl::DrawStarsControl(std::uint32_t positions, std::uint32_t count)
    : positions_(positions), count_(count) {
    if (SVResourceManager::has_instance()) star_image_ = SVResourceManager::instance().get_image("common", kStarImage);
}

DrawStarsControl::~DrawStarsControl() = default;

std::vector<DrawStarsControl::Point> DrawStarsControl::star_corners(int star_width, int star_height) const {
    std::vector<Point> corners;
    // With no places there is no step to turn by.
    if (positions_ == 0) return corners;
    const Dimensions size = dimensions();
    const int cx = size.width / 2;
    const int cy = size.height / 2;
    // A control 100 wide and a star 20 wide give 10 + 25 = 35.
    const int radius = star_width / 2 + size.width / 4;
    // Whole degrees only: 7 places give 51, leaving 54 between the last place and the first.
    const std::uint32_t step = 360u / positions_;
    // Inclusive, so a count of 0 still gives one star.
    for (std::uint32_t i = 0; i <= count_; ++i) {
        const double angle = static_cast<double>(i * step) * 3.1415927 / 180.0;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        corners.push_back(
            Point(static_cast<int>(x + 0.5) - star_width / 2, static_cast<int>(y + 0.5) - star_height / 2));
    }
    return corners;
}

void DrawStarsControl::on_attached() {
    if (parent()) set_dimensions(parent()->dimensions());
}

void DrawStarsControl::on_draw(Brio::Graphics& g) {
    if (!star_image_) return;
    const int width = star_image_->GetWidth();
    const int height = star_image_->GetHeight();
    for (const Point& corner : star_corners(width, height)) g.DrawImage(star_image_.get(), corner.x, corner.y);
}

}  // namespace sun_vale

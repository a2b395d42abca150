// Subject points bound to their property nodes.
#include "game_base/gui/subject_point.h"

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

namespace {

const kestrel::KestrelPropertyHolder::Dimensions kDefaultDimensions{15, 15};

}  // namespace

SubjectPoint::SubjectPoint(std::string name, const std::string& manager_id, const std::string& node_path)
    : name_(std::move(name)),
      rectangle_(
          std::make_unique<kestrel::RectanglePropertyHolder>(node_path, Point(), kDefaultDimensions, manager_id)) {
    // The updater runs at once only when the node's text is a point; the answer always is one.
    on_rect_position_changed(rectangle_->get_point("position", Point(),
                                                   properties::make_property_value_updater<const Point&>(
                                                       [this](const Point& p) { on_rect_position_changed(p); })));
    // The updater keeps the address of deep_level_, one reason why the point must be neither
    // copied nor moved.
    deep_level_ = rectangle_->get_int("deep_level", 100, properties::make_value_updater(&deep_level_));
}

SubjectPoint::SubjectPoint(std::string name, const Point& position) : name_(std::move(name)), position_(position) {}

// Defined here because the unique_ptr needs the complete holder type to delete it. As the last
// member, rectangle_ is destroyed first, before the fields its updaters write.
SubjectPoint::~SubjectPoint() = default;

void SubjectPoint::set_position(const Point& centre) {
    if (!rectangle_ || !rectangle_->node()) {
        position_ = centre;
        return;
    }
    // The corner is worked out with the same integer halves that on_rect_position_changed adds
    // back, so no pixel is lost: centre (107, 57) with 15 x 15 gives corner (100, 50), and 100 + 7
    // is 107 again. position_ is not assigned here; it follows through the bound updater.
    const kestrel::KestrelPropertyHolder::Dimensions size = rectangle_->dimensions();
    rectangle_->set_position(Point(centre.x - size.width / 2, centre.y - size.height / 2));
}

void SubjectPoint::on_rect_position_changed(const Point& corner) {
    const kestrel::KestrelPropertyHolder::Dimensions size =
        rectangle_ && rectangle_->node() ? rectangle_->dimensions() : kDefaultDimensions;
    position_ = Point(corner.x + size.width / 2, corner.y + size.height / 2);
}

}  // namespace quill::kestrel_game::gui

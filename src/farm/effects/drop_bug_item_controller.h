// The fall of a pest's drop (a quest item, a bug item or a prize) along an arc from the pest to
// the cell where it lands.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/base/visuals/interpolator_manager.h"
#include "farm/effects/controller.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class InventoryItem;

// Moves the item itself every step; the farm draws it. Tuned by
// "root/common/drop_item_controller" ("curve", "time", "bias", "tens", "cont", "accel").
class DropBugItemController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    // For the object factory.
    DropBugItemController() = default;
    // The end is kept on the screen: beyond the right or bottom edge it comes 200 inside it,
    // left of or above it, 200 from the edge.
    DropBugItemController(const Point& start, const Point& end, const boost::shared_ptr<InventoryItem>& item);

    void update(float seconds) override;

    const Point& position() const { return position_; }
    const Point& end() const { return end_; }
    const boost::shared_ptr<InventoryItem>& item() const { return item_; }

    // Version 0, the base record, position, end, the item as a shared object. Loading ends the
    // fall with the item at the end point.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    Point position_;
    Point end_;
    boost::shared_ptr<InventoryItem> item_;
    float accel_ = 0.098f;
    InterpolatorManager curve_;
};

// Puts a quest item, a pest's drop or a prize at its field point; other kinds stay where they are.
void place_dropped_item(InventoryItem* item, const quill::math::Point2<int>& point);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DropBugItemController, "class quill::sun_vale::DropBugItemController")

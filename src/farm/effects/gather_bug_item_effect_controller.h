// The flights of a gathered pest drop to the farm's panel: a dropped bug item and a prize.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "quill/math/point2.h"

namespace sun_vale {

class DroppedBugItem;
class DroppedItem;
class Farm;

// So far each keeps what its flight needs (where it starts, the item, the farm) and ends at its
// first step; the flights themselves come with the other effect controllers.
class GatherDroppedBugItemEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    GatherDroppedBugItemEffectController(const Point& start, const boost::shared_ptr<DroppedBugItem>& item, Farm* farm)
        : start_(start), item_(item), farm_(farm) {}

    void update(float /*seconds*/) override { set_finished(); }
    const Point& start() const { return start_; }
    const boost::shared_ptr<DroppedBugItem>& item() const { return item_; }
    Farm* farm() const { return farm_; }

private:
    Point start_;
    boost::shared_ptr<DroppedBugItem> item_;
    Farm* farm_;
};

class GatherBugItemEffectController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    GatherBugItemEffectController(const Point& start, const boost::shared_ptr<DroppedItem>& prize, Farm* farm)
        : start_(start), prize_(prize), farm_(farm) {}

    void update(float /*seconds*/) override { set_finished(); }
    const Point& start() const { return start_; }
    const boost::shared_ptr<DroppedItem>& prize() const { return prize_; }
    Farm* farm() const { return farm_; }

private:
    Point start_;
    boost::shared_ptr<DroppedItem> prize_;
    Farm* farm_;
};

}  // namespace sun_vale

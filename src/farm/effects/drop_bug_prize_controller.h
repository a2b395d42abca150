// A prize's fall kept in older saved games: nothing starts one, a loaded one puts its prize down.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/controller.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class InventoryItem;

// A stored record only: finished from the start, it never moves and draws nothing.
class DropBugPrizeController : public Controller {
public:
    using Point = quill::math::Point2<int>;

    DropBugPrizeController() { set_finished(); }

    void update(float /*seconds*/) override {}

    const Point& position() const { return position_; }
    const Point& end() const { return end_; }
    const boost::shared_ptr<InventoryItem>& prize() const { return prize_; }

    // Version 0, the base record, position, end, the prize as a shared object. Loading puts the
    // prize at the end point.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    Point position_;
    Point end_;
    boost::shared_ptr<InventoryItem> prize_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DropBugPrizeController, "class quill::sun_vale::DropBugPrizeController")

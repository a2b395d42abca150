// A prize's fall kept in older saved games: nothing starts one, a loaded one puts its prize down.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/drop_bug_item_controller.h"
#include "quill/type_name.h"

namespace sun_vale {

// A stored record only, of the same form as a pest drop's fall: finished from the start, it never
// moves and draws nothing; loading puts the prize at the end point.
class DropBugPrizeController : public DropBugItemController {
public:
    DropBugPrizeController() { set_finished(); }
    void update(float /*seconds*/) override {}

    const boost::shared_ptr<InventoryItem>& prize() const { return item(); }
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DropBugPrizeController, "class quill::sun_vale::DropBugPrizeController")

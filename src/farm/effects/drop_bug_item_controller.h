// The fall of a pest's drop (a quest item, a bug item or a prize) from the pest to its cell.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/effects/drop_product_controller.h"
#include "quill/type_name.h"

namespace sun_vale {

class InventoryItem;

// The product's fall, carrying the item that lands; the item lies at its cell from the start,
// so a loaded fall (which never resumes) loses nothing.
class DropBugItemController : public DropProductController {
public:
    // For the object factory: finished at once.
    DropBugItemController() = default;
    DropBugItemController(const Point& from, const Point& to, const boost::shared_ptr<InventoryItem>& item)
        : DropProductController(from, to), item_(item) {}

    const boost::shared_ptr<InventoryItem>& item() const { return item_; }

private:
    boost::shared_ptr<InventoryItem> item_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::DropBugItemController, "class quill::sun_vale::DropBugItemController")

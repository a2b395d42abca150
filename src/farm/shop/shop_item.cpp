// The shop entries' base.
#include "farm/shop/shop_item.h"

#include "farm/plants/inventory_item.h"

namespace sun_vale {

boost::shared_ptr<InventoryItem> ShopItem::granted_item() { return boost::shared_ptr<InventoryItem>(); }

}  // namespace sun_vale

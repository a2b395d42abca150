// The interface's side of the inventory's creator (the adventure's panel, its show controller and
// the plain flight into a slot), which the adventure's wiring hands the inventory.
#pragma once

namespace quill::wander_trail {

class InventoryInterfaceCreator;

// The one creator of the program; it lives for the run.
InventoryInterfaceCreator& wt_inventory_interface_creator();

}  // namespace quill::wander_trail

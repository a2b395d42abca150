// The global inventory item's scene and record.
#include "adventure/objects/global_inventory_item_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/scene_paths.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Binds an inventory item to the common scene, whichever scene its object came from. The scene
// name is fixed by an override, and the record puts a version word of its own before the base
// class's.
QUILL_REGISTER_FACTORY(quill::wander_trail::GlobalInventoryItemGameObject)

namespace quill::wander_trail {

GlobalInventoryItemGameObject::GlobalInventoryItemGameObject(
    const boost::shared_ptr<GlobalInventoryItemSceneObject>& object)
    : InventoryItemGameObject(object) {}

// The new object gets deep level 0, and the base is given the common scene's name along with it.
GlobalInventoryItemGameObject::GlobalInventoryItemGameObject(const std::string& item_name)
    : InventoryItemGameObject(boost::make_shared<GlobalInventoryItemSceneObject>(item_name, 0), common_scene_name()) {}

std::string GlobalInventoryItemGameObject::scene_name() const { return common_scene_name(); }

io::OStream& GlobalInventoryItemGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // The own version goes first and load reads in the same order; swapping them would shift the
    // whole record.
    return InventoryItemGameObject::save(out);
}

io::IStream& GlobalInventoryItemGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return InventoryItemGameObject::load(in);
}

}  // namespace quill::wander_trail

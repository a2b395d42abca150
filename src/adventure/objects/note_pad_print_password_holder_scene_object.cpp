// The note-pad print's record and its password holder.
#include "adventure/objects/note_pad_print_password_holder_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/objects/password_holder_scene_object.h"
#include "game_base/logic/base_scene.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Extends an inventory item so that joining a scene also puts a PasswordHolderSceneObject with the
// printed password there. The page's own record holds only a version and the base record, because
// the password is a constant.
QUILL_REGISTER_FACTORY(quill::wander_trail::NotePadPrintPasswordHolderSceneObject)

namespace quill::wander_trail {

io::OStream& NotePadPrintPasswordHolderSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return InventoryItemSceneObject::save(out);
}

io::IStream& NotePadPrintPasswordHolderSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version must be consumed before the base record, which follows it directly; its value
    // isn't used.
    in.read_int(version);
    return InventoryItemSceneObject::load(in);
}

void NotePadPrintPasswordHolderSceneObject::on_added_to_scene() {
    InventoryItemSceneObject::on_added_to_scene();
    // The holder is a separate object handed to the scene, and this item keeps no reference to it.
    if (scene()) scene()->add_object(boost::make_shared<PasswordHolderSceneObject>(kPrintedPassword));
}

}  // namespace quill::wander_trail

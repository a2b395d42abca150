// The item by name's task settings, title and record.
#include "adventure/objects/item_by_name_scene_object.h"

#include "adventure/core/scene_paths.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/base_scene.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Keeps an item's group, its task lists and its title text. The group has two sources: the "group"
// property, or the value given to change_group, and group_changed_ decides which one counts. Only
// a changed group goes into the record, and the lists are rebuilt from the properties on attach.
QUILL_REGISTER_FACTORY(quill::wander_trail::ItemByNameSceneObject)

namespace quill::wander_trail {

io::OStream& ItemByNameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    TakeableSceneObject::save(out);
    out.write_bool(group_changed_);
    if (group_changed_) out.write_std_string(group_);
    return out;
}

io::IStream& ItemByNameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    TakeableSceneObject::load(in);
    // A version 0 record ends after the base part, so reading on would consume bytes that belong
    // to whatever follows.
    if (version > 0) {
        in.read_bool(group_changed_);
        if (group_changed_) in.read_string(group_);
    }
    return in;
}

void ItemByNameSceneObject::on_game_attached() {
    TakeableSceneObject::on_game_attached();
    const auto& holder = property_holder();
    if (!holder) return;
    if (!group_changed_)
        holder->get_string("group", "default",
                           properties::make_property_value_updater<std::string>([this](const std::string& group) {
                               // Tested again here because the updater may already be bound when
                               // change_group or load sets the flag; a later property value must
                               // not replace the changed group.
                               if (!group_changed_) group_ = group;
                           }));
    const std::string path = property_path() + "/task";
    // A local holder is enough, since the three lists are read here without updaters.
    kestrel::KestrelPropertyHolder task(path, scene()->name());
    const std::string dependencies = task.get_string("dependencies", "");
    const std::string have = task.get_string("have_marks", "");
    const std::string not_have = task.get_string("not_have_marks", "");
    sun_vale::split_semicolon_list(dependencies_, dependencies.c_str());
    std::vector<std::string> pieces;
    sun_vale::split_semicolon_list(pieces, have.c_str());
    have_marks_ = std::set<std::string>(pieces.begin(), pieces.end());
    sun_vale::split_semicolon_list(pieces, not_have.c_str());
    not_have_marks_ = std::set<std::string>(pieces.begin(), pieces.end());
}

void ItemByNameSceneObject::change_group(const std::string& group) {
    group_changed_ = true;
    group_ = group;
}

std::u16string ItemByNameSceneObject::title() {
    kestrel::Skin* texts = kestrel::skin();
    // Without a skin or a scene the text key cannot be looked up, and the title is empty.
    if (!texts || !scene()) return std::u16string();
    return texts->string_value(object_name_text_key(scene()->name(), sub_scene(), name()));
}

}  // namespace quill::wander_trail

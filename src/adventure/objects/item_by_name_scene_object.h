// A takeable object a find-by-name task asks for: the group it is collected in, the objects that
// must have left the scene first, the marks that must and must not be set, and its title.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "adventure/objects/takeable_scene_object.h"

namespace quill::wander_trail {

class ItemByNameSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;

    // Version 1: the takeable record, group_changed and, when set, the group. Version 0 has no
    // group fields.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // "group" is followed until change_group; the "/task" lists are read once per attach.
    void on_game_attached() override;

    // The display name: the main skin's text under the object's name key.
    virtual std::u16string title();

    // From now on the group is saved and the "group" property is not read.
    void change_group(const std::string& group);

    const std::vector<std::string>& dependencies() const { return dependencies_; }
    const std::set<std::string>& have_marks() const { return have_marks_; }
    const std::set<std::string>& not_have_marks() const { return not_have_marks_; }
    const std::string& group() const { return group_; }
    bool group_changed() const { return group_changed_; }

private:
    std::vector<std::string> dependencies_;
    std::set<std::string> have_marks_;
    std::set<std::string> not_have_marks_;
    std::string group_;
    bool group_changed_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ItemByNameSceneObject, "class quill::wander_trail::ItemByNameSceneObject")

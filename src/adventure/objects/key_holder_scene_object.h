// The holder of a scene's own marks (a set of names): the least the scene and its conditions
// need of it so far.
#pragma once

#include <set>
#include <string>

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class KeyHolderSceneObject : public WTSceneObject {
public:
    // A 4-byte version 0, the base record, then the marks.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void add_mark(const std::string& name) { marks_.insert(name); }
    void remove_mark(const std::string& name) { marks_.erase(name); }
    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }

private:
    std::set<std::string> marks_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::KeyHolderSceneObject, "class quill::wander_trail::KeyHolderSceneObject")

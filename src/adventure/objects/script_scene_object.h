// Scene objects run by scripts: the least the scene needs of them so far (their classes, the
// script object's name, and the record that keeps it).
#pragma once

#include <string>

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class ScriptSceneObject : public WTSceneObject {
public:
    // A 4-byte version 0, then the base record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

// The object of one Lua script, known by the script's name.
class LuaScriptSceneObject : public ScriptSceneObject {
public:
    LuaScriptSceneObject() = default;
    explicit LuaScriptSceneObject(const std::string& name) : name_(name) {}

    // A 4-byte version 0, the script object's record, then the name.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ScriptSceneObject, "class quill::wander_trail::ScriptSceneObject")
QUILL_TYPE_NAME(quill::wander_trail::LuaScriptSceneObject, "class quill::wander_trail::LuaScriptSceneObject")

// The marks of one scene (a set of names) that its actions set and clear and its conditions,
// task lists and objects test. Independent of other scenes' marks and of the game's own.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "adventure/objects/wt_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class KeyHolderSceneObject : public WTSceneObject {
public:
    KeyHolderSceneObject();
    ~KeyHolderSceneObject() override;

    // A 4-byte version 0, then the marks as a counted set of strings.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Listens to "custom_action" only while attached: a detached scene ignores "set_mark".
    void on_game_attached() override;
    void on_game_detached() override;

    void add_mark(const std::string& name) { marks_.insert(name); }
    void remove_mark(const std::string& name) { marks_.erase(name); }
    // Exact, case-sensitive comparison.
    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }
    const std::set<std::string>& marks() const { return marks_; }

    // "set_mark" and "reset_mark" with a ';'-separated "name" list (each name trimmed); other
    // actions, and these without "name", change nothing.
    void on_custom_action(const kestrel_game::logic::BaseAction& message);

private:
    std::set<std::string> marks_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::KeyHolderSceneObject, "class quill::wander_trail::KeyHolderSceneObject")

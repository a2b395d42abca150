// An invisible object that waits for its condition block and then runs its actions once, leaving
// its scene right after them. Its lists live under the scene's triggers node, so triggers of one
// name in different scenes are independent.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class TriggerSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    TriggerSceneObject();
    explicit TriggerSceneObject(const std::string& name);
    ~TriggerSceneObject() override;

    // A 4-byte version 0, then the name; the lists are read again at the next attachment.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Fires in the first update where the condition block holds (an empty one holds at once).
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    const std::string& trigger_name() const { return name_; }
    const std::string& name() const { return name_; }
    const std::list<kestrel_game::logic::Action>& trigger_actions() const { return actions_; }
    const kestrel_game::logic::Action& trigger_condition() const { return condition_; }

private:
    std::string name_;
    std::list<kestrel_game::logic::Action> actions_;
    kestrel_game::logic::Action condition_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> actions_holder_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> conditions_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::TriggerSceneObject, "class quill::wander_trail::TriggerSceneObject")

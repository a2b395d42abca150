// A sequence of material objects (stages) that replace one another when the player clicks them:
// only the current stage is in the scene; a click on it puts the next one there, and the last
// stays.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <vector>

#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class DynamicSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    using StagePtr = boost::shared_ptr<kestrel_game::logic::BaseSceneObject>;

    DynamicSceneObject();
    ~DynamicSceneObject() override;

    // A 4-byte version 0, the stages as object references, then the current index. A saved index
    // outside the stages reads as 0.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Puts the current stage into the scene. Without stages the object refuses the scene: it logs
    // a warning and queues its own removal.
    void on_added_to_scene() override;
    void on_game_attached() override;
    void on_game_detached() override;

    // The next stage, after those added before.
    void add_stage(const StagePtr& stage);
    const std::vector<StagePtr>& stages() const { return stages_; }
    std::int32_t current_stage() const { return current_stage_; }

private:
    void on_click(const kestrel_game::logic::BaseAction& message);

    std::vector<StagePtr> stages_;
    std::int32_t current_stage_ = 0;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DynamicSceneObject, "class quill::wander_trail::DynamicSceneObject")

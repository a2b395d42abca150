// The stage object: its stage switch on a click and its record.
#include "adventure/objects/dynamic_scene_object.h"

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_scene.h"
#include "game_base/logic/screen_actions.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/log/log_channel.h"

// Shows one object of an ordered list at a time: joining a scene adds the current stage's object
// to it, and a click on that object replaces it with the next. Clicks arrive through the action
// dispatcher, connected while the game is attached. The saved record keeps the list and the
// current index, so a loaded object joins with the stage it had reached.
QUILL_REGISTER_FACTORY(quill::wander_trail::DynamicSceneObject)

namespace quill::wander_trail {

DynamicSceneObject::DynamicSceneObject() = default;
DynamicSceneObject::~DynamicSceneObject() = default;

io::OStream& DynamicSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, stages_);
    out.write_int(current_stage_);
    return out;
}

io::IStream& DynamicSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, stages_);
    in.read_int(current_stage_);
    // An index outside the list falls back to the first stage: 3 with three stages becomes 0. An
    // empty list also gives 0, which is why joining a scene tests for emptiness before indexing.
    if (current_stage_ < 0 || static_cast<std::size_t>(current_stage_) >= stages_.size()) current_stage_ = 0;
    return in;
}

void DynamicSceneObject::add_stage(const StagePtr& stage) {
    if (stage) stages_.push_back(stage);
}

void DynamicSceneObject::on_added_to_scene() {
    BaseSceneObject::on_added_to_scene();
    kestrel_game::logic::BaseScene* owner = scene();
    if (stages_.empty()) {
        log_warning().open() << "A dynamic object without stages cannot join the scene "
                             << (owner ? owner->name() : std::string()) << '\n';
        // The removal is queued, not made here, while the object's joining is still being handled.
        if (auto* adventure = dynamic_cast<WanderTrailScene*>(owner))
            adventure->queue_removal(owner->find_object(this));
        return;
    }
    if (owner) owner->add_object(stages_[static_cast<std::size_t>(current_stage_)]);
}

void DynamicSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    connections_->connect(kestrel_game::logic::action_names::click_material_object,
                          [this](const kestrel_game::logic::BaseAction& message) { on_click(message); });
}

void DynamicSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // The connected handler captures this object's raw pointer, so the connections must not
    // outlive it.
    connections_.reset();
}

void DynamicSceneObject::on_click(const kestrel_game::logic::BaseAction& message) {
    // The cast is unchecked: it relies on the click message being sent as an object action.
    const auto& click = static_cast<const kestrel_game::logic::ObjectAction&>(message);
    const std::size_t index = static_cast<std::size_t>(current_stage_);
    kestrel_game::logic::BaseScene* owner = scene();
    // The last stage stays: with three stages and index 2, 2 + 1 reaches the size and the click is
    // ignored. Clicks on objects other than the current stage are ignored as well.
    if (!owner || index + 1 >= stages_.size() || click.object.get() != stages_[index].get()) return;
    owner->remove_object(stages_[index].get());
    // The index moves on before the new stage is added, so code run by the addition already finds
    // the new stage current.
    ++current_stage_;
    owner->add_object(stages_[index + 1]);
}

}  // namespace quill::wander_trail

// A hidden-object scene: the adventure scene with the hidden-object input handler and the
// designer's command that shifts every object of the level.
#pragma once

#include <memory>
#include <string>

#include "adventure/core/wander_trail_scene.h"
#include "quill/math/point2.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3Scene : public wander_trail::WanderTrailScene {
public:
    MosaicHunt3Scene();
    explicit MosaicHunt3Scene(const std::string& name);
    ~MosaicHunt3Scene() override;

    // A 4-byte version 0, then the adventure scene's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Connects "custom_action" for the designer's "set_scene_objects_offset".
    void on_game_attached() override;
    void on_game_detached() override;
    ObjectPtr create_input_handler() override;

    // Moves every object of the level document, and every drop action listed beside one, by the
    // offset in the scene's property manager, then restarts the scene; the file is not written.
    // Stops without a change when the designer says no or the document does not load.
    void shift_objects(const math::Point2<int>& offset);

private:
    void handle_custom_action(const logic::BaseAction& message);

    std::unique_ptr<logic::ActionConnections> connections_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Scene,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Scene")

// The camera task's input handler.
#include "adventure/objects/camera_input_handler.h"

#include "adventure/core/scene_object_finders.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::CameraInputHandler)

namespace quill::wander_trail {

CameraInputHandler::CameraInputHandler() = default;
CameraInputHandler::~CameraInputHandler() = default;

io::OStream& CameraInputHandler::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return out;
}

io::IStream& CameraInputHandler::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return in;
}

void CameraInputHandler::on_lb_down(bool handled) {
    if (handled) return;
    const auto* adventure_scene = dynamic_cast<const WanderTrailScene*>(scene());
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!adventure_scene || !dispatcher) return;
    // The topmost object, as the scene's own handler picks: taking the lowest one would let the
    // player find a covered camera by clicking whatever lies over it.
    const boost::shared_ptr<MaterialSceneObject> hit = find_object_at(*adventure_scene, position(), nullptr, false);
    if (!hit) return;
    dispatcher->dispatch(kestrel_game::logic::ObjectAction(
        kestrel_game::logic::action_names::find_camera_mode_click_material_object, hit));
}

}  // namespace quill::wander_trail

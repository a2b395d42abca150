// The placeholder mini-game's control and record.
#include "adventure/minigames/default/default_mini_game_scene_object.h"

#include <cstdint>

#include "adventure/minigames/frame/mini_game_callback.h"
#include "kestrel/mini_games/default_mini_game_control.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::DefaultMiniGameSceneObject)

namespace quill::wander_trail {

DefaultMiniGameSceneObject::DefaultMiniGameSceneObject() = default;

DefaultMiniGameSceneObject::DefaultMiniGameSceneObject(const std::string& name) : BaseMiniGameSceneObject(name) {}

DefaultMiniGameSceneObject::~DefaultMiniGameSceneObject() = default;

io::OStream& DefaultMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return BaseMiniGameSceneObject::save(out);
}

io::IStream& DefaultMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is not used, but it must be taken from the stream so that the base class starts
    // at its own data.
    in.read_int(version);
    return BaseMiniGameSceneObject::load(in);
}

void DefaultMiniGameSceneObject::on_game_attached() {
    BaseMiniGameSceneObject::on_game_attached();
    // Without a scene no control is made, and control_ stays as it was.
    if (!scene()) return;
    control_ = std::make_shared<kestrel::mini_games::DefaultMiniGameControl>(name());
    control_->set_callback(make_mini_game_callback(*this));
    attach_control(control_);
}

void DefaultMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    // Released after the base class has done its own detaching.
    control_.reset();
}

}  // namespace quill::wander_trail

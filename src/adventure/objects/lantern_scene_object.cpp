// The light switches: their action handler and record.
#include "adventure/objects/lantern_scene_object.h"

#include <cstdint>

#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps one on/off state that custom actions switch, with the shared base class doing the work and
// the two derived classes supplying only their action names. The state is saved and is not reset
// by attaching or detaching.
QUILL_REGISTER_FACTORY(quill::wander_trail::LanternSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::UltraVioletLanternSceneObject)

namespace quill::wander_trail {

LightSwitchSceneObject::LightSwitchSceneObject(const char* on_action, const char* off_action)
    : on_action_(on_action), off_action_(off_action) {}

LightSwitchSceneObject::~LightSwitchSceneObject() = default;

// The two classes use different name pairs, so switching one leaves the other unchanged.
LanternSceneObject::LanternSceneObject() : LightSwitchSceneObject("lantern_on", "lantern_off") {}

UltraVioletLanternSceneObject::UltraVioletLanternSceneObject()
    : LightSwitchSceneObject("ultra_violet_on", "ultra_violet_off") {}

io::OStream& LightSwitchSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // Only the state is written; the action names come from the constructor of the concrete class.
    out.write_bool(lantern_on_);
    return out;
}

io::IStream& LightSwitchSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_bool(lantern_on_);
    return in;
}

void LightSwitchSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    connections_->connect(
        kestrel_game::logic::action_names::custom_action, [this](const kestrel_game::logic::BaseAction& message) {
            const std::string& name = static_cast<const kestrel_game::logic::ActionMessage&>(message).action.name();
            // Repeating an action keeps the same state, and a name that matches neither leaves it
            // alone.
            if (name == on_action_) lantern_on_ = true;
            else if (name == off_action_) lantern_on_ = false;
        });
}

void LightSwitchSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // The handler captures this object, so the connection must not outlast the attachment. Actions
    // sent while detached are therefore missed.
    connections_.reset();
}

}  // namespace quill::wander_trail

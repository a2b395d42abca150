// The scene's marks, their actions and their record.
#include "adventure/objects/key_holder_scene_object.h"

#include <cstdint>
#include <vector>

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps a set of mark names that custom actions change while the object is attached. The
// dispatcher calls on_custom_action, which picks out the two mark actions, splits their name list
// and passes each name to add_mark or remove_mark. The set is the whole saved state, and attaching
// or detaching leaves it as it is.
QUILL_REGISTER_FACTORY(quill::wander_trail::KeyHolderSceneObject)

namespace quill::wander_trail {

KeyHolderSceneObject::KeyHolderSceneObject() = default;
KeyHolderSceneObject::~KeyHolderSceneObject() = default;

io::OStream& KeyHolderSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_string_set(marks_);
    return out;
}

io::IStream& KeyHolderSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string_set(marks_);
    return in;
}

void KeyHolderSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    // Without a dispatcher the marks can still be changed through the public methods.
    if (!dispatcher) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    connections_->connect(kestrel_game::logic::action_names::custom_action,
                          [this](const kestrel_game::logic::BaseAction& message) { on_custom_action(message); });
}

void KeyHolderSceneObject::on_game_detached() {
    // The handler captures this object, so it is released before the base class detaches.
    connections_.reset();
    WTSceneObject::on_game_detached();
}

void KeyHolderSceneObject::on_custom_action(const kestrel_game::logic::BaseAction& message) {
    // The method is public, so the id is checked before the cast, which is valid only for an
    // ActionMessage.
    if (message.id != kestrel_game::logic::action_names::custom_action) return;
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    const bool set = action.name() == "set_mark";
    if (!set && action.name() != "reset_mark") return;
    const auto names = action.params().find("name");
    if (names == action.params().end()) return;
    std::vector<std::string> list;
    sun_vale::split_semicolon_list(list, names->second.c_str());
    for (const std::string& name : list) {
        // An empty piece never becomes a mark. Setting a mark that exists or clearing one that
        // does not changes nothing.
        if (name.empty()) continue;
        if (set) add_mark(name);
        else remove_mark(name);
    }
}

}  // namespace quill::wander_trail

// The multi-item's parts, title and record.
#include "adventure/objects/multi_item_by_name_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/objects/empty_scene_object_renderable.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Keeps a list of parts and shortens it as "take_object" messages arrive between game attach and
// detach. Each strike either announces a changed title or, when the list runs empty, dispatches a
// take of the whole object under its own name. The title is computed from the list's current size,
// so it needs no state of its own. The parts are saved after the base record and read back in that
// order.
QUILL_REGISTER_FACTORY(quill::wander_trail::MultiItemByNameSceneObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

MultiItemByNameSceneObject::MultiItemByNameSceneObject() = default;

MultiItemByNameSceneObject::MultiItemByNameSceneObject(const std::string& name) : ItemByNameSceneObject(name, 0) {}

MultiItemByNameSceneObject::~MultiItemByNameSceneObject() = default;

io::OStream& MultiItemByNameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    ItemByNameSceneObject::save(out);
    io::write_item(out, parts_);
    return out;
}

io::IStream& MultiItemByNameSceneObject::load(io::IStream& in) {
    // The version is read to move the stream past it, since the item record starts right behind;
    // its value selects nothing.
    std::int32_t version = 0;
    in.read_int(version);
    ItemByNameSceneObject::load(in);
    io::read_item(in, parts_);
    return in;
}

void MultiItemByNameSceneObject::on_game_attached() {
    ItemByNameSceneObject::on_game_attached();
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    // Without a dispatcher the object still attaches, but it hears no takes and its parts stay as
    // they are.
    if (!dispatcher) return;
    take_connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
    // The handler captures this, so the connections must not outlive the attachment;
    // on_game_detached drops them.
    take_connections_->connect(names::take_object,
                               [this](const kestrel_game::logic::BaseAction& message) { on_part_taken(message); });
}

void MultiItemByNameSceneObject::on_game_detached() {
    ItemByNameSceneObject::on_game_detached();
    take_connections_.reset();
}

RenderableSceneObject::RenderablePtr MultiItemByNameSceneObject::create_renderable(
    SceneResourcesObject* /*resources*/) {
    return boost::make_shared<EmptySceneObjectRenderable>();
}

void MultiItemByNameSceneObject::add_part(const PartPtr& part) { parts_.push_back(part); }

MultiItemByNameSceneObject::PartPtr MultiItemByNameSceneObject::part(std::int32_t index) const {
    if (index < 0 || index >= parts_count()) return PartPtr();
    return parts_[static_cast<std::size_t>(index)];
}

// With three parts, the first take leaves two and announces a title change, the second leaves one
// and announces again, and the third empties the list and dispatches the final take. A take of an
// object that isn't in the list changes nothing.
void MultiItemByNameSceneObject::on_part_taken(const kestrel_game::logic::BaseAction& message) {
    // The cast is unchecked: callers must pass an ObjectAction, as the "take_object" subscription
    // expects.
    const auto& taken = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
    if (!taken) return;
    for (auto it = parts_.begin(); it != parts_.end(); ++it) {
        // Parts are matched by identity, not by name, so another object with the same name doesn't
        // count.
        if (it->get() != taken.get()) continue;
        // Erasing invalidates the iterator, so every path from here leaves the function instead of
        // continuing the loop.
        parts_.erase(it);
        kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
        if (!dispatcher) return;
        if (parts_.empty()) {
            kestrel_game::logic::Action take("take_object");
            take.set_param("name", name());
            take.set_param("instantly", "true");
            dispatcher->dispatch(kestrel_game::logic::ActionMessage(take));
        } else {
            dispatcher->dispatch(kestrel_game::logic::NameAction(names::item_by_name_change_title, name()));
        }
        return;
    }
}

std::u16string MultiItemByNameSceneObject::title() {
    const std::u16string plain = ItemByNameSceneObject::title();
    kestrel::Skin* texts = kestrel::skin();
    // A single remaining part needs no count, and without a skin there is no text to fill in.
    if (parts_.size() < 2 || !texts) return plain;
    const std::string count = std::to_string(parts_.size());
    // The count is made of ASCII digits, so copying it char by char into UTF-16 is exact.
    return texts->string_value_or("root/tasks/multi_item_by_name/@title",
                                  {{u"%name%", plain}, {u"%count%", std::u16string(count.begin(), count.end())}});
}

}  // namespace quill::wander_trail

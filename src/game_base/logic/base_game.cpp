// The game's object list and its hook order.
#include "game_base/logic/base_game.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "game_base/logic/base_game_session.h"
#include "game_base/logic/shared_refs.h"
#include "quill/assertion.h"

namespace quill::kestrel_game::logic {

BaseGame::~BaseGame() { remove_all_objects(); }

void BaseGame::remove_all_objects() {
    while (!objects_.empty()) {
        const ObjectPtr first = objects_.front();
        // An empty entry (read from a file) has no hooks to run.
        if (!first || !remove_object(first.get())) objects_.erase(objects_.begin());
    }
}

io::OStream& BaseGame::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, objects_);
    return out;
}

io::IStream& BaseGame::load(io::IStream& in) {
    remove_all_objects();
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, objects_);
    drop_repeated_entries(objects_);
    for (const ObjectPtr& object : objects_)
        if (object) object->game_ = this;
    if (session_) {
        const std::vector<ObjectPtr> loaded = objects_;
        for (const ObjectPtr& object : loaded)
            if (object && object->game_ == this) object->on_game_attached();
    }
    return in;
}

void BaseGame::add_object(ObjectPtr object) {
    if (!object) return;
    if (BaseGame* old = object->game_) old->remove_object(object.get());
    object->game_ = this;
    objects_.push_back(object);
    object->on_added_to_game();
    if (session_) object->on_game_attached();
    on_object_added(object);
}

BaseGame::ObjectPtr BaseGame::remove_object(BaseGameObject* object) {
    if (!object) return ObjectPtr();
    const auto holds = [object](const ObjectPtr& p) { return p.get() == object; };
    auto found = std::find_if(objects_.begin(), objects_.end(), holds);
    if (found == objects_.end()) return ObjectPtr();
    const ObjectPtr kept = *found;
    on_object_removed(kept);
    if (session_) object->on_game_detached();
    object->on_removed_from_game();
    object->game_ = nullptr;
    // The hooks may have changed the list: look for the entry again.
    found = std::find_if(objects_.begin(), objects_.end(), holds);
    if (found != objects_.end()) objects_.erase(found);
    return kept;
}

BaseGame::ObjectPtr BaseGame::object_at(std::int32_t index) const {
    if (index < 0 || index >= object_count()) throw std::out_of_range("BaseGame::object_at: index out of range");
    return objects_[static_cast<std::size_t>(index)];
}

void BaseGame::update(float seconds) {
    if (!is_enabled()) return;
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass)
        if (object && object->game_ == this) object->update(seconds);
    on_update(seconds);
}

boost::shared_ptr<GameResources> BaseGame::resources() const {
    return session_ ? session_->resources() : boost::shared_ptr<GameResources>();
}

ActionDispatcher& BaseGame::action_dispatcher() const {
    if (!session_) raise_runtime_error(QUILL_HERE, "A game that no session runs has no action dispatcher");
    return session_->action_dispatcher();
}

void BaseGame::on_session_attached() {
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass)
        if (object && object->game_ == this) object->on_game_attached();
}

void BaseGame::on_session_detached() {
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass)
        if (object && object->game_ == this) object->on_game_detached();
}

}  // namespace quill::kestrel_game::logic

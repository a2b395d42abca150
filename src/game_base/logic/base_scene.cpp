// The scene's object list and its hook order.
#include "game_base/logic/base_scene.h"

#include <algorithm>
#include <stdexcept>

#include "game_base/logic/base_game.h"
#include "game_base/logic/shared_refs.h"
#include "quill/assertion.h"

namespace quill::kestrel_game::logic {

BaseScene::~BaseScene() {
    while (!objects_.empty()) {
        const ObjectPtr first = objects_.front();
        // An empty entry, or one whose object another scene took over in a loaded graph, is let
        // go without hooks.
        if (!first || !remove_object(first.get())) objects_.erase(objects_.begin());
    }
}

io::OStream& BaseScene::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    io::write_item(out, objects_);
    return out;
}

io::IStream& BaseScene::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    // The old objects go without hooks; their links must not point here any more.
    for (const ObjectPtr& object : objects_)
        if (object && object->scene_ == this) object->scene_ = nullptr;
    io::read_item(in, objects_);
    drop_repeated_entries(objects_);
    for (const ObjectPtr& object : objects_)
        if (object) object->scene_ = this;
    if (attached_) {
        const std::vector<ObjectPtr> loaded = objects_;
        for (const ObjectPtr& object : loaded) {
            if (!object || object->scene_ != this) continue;
            object->on_game_attached();
            on_object_attached(object);
        }
    }
    return in;
}

void BaseScene::insert_object(ObjectPtr object, std::uint32_t index) {
    if (!object) return;
    if (BaseScene* old = object->scene_) old->remove_object(object.get());
    const std::size_t at = std::min<std::size_t>(index, objects_.size());
    object->scene_ = this;
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(at), object);
    object->on_added_to_scene();
    if (attached_) object->on_game_attached();
    on_object_added(object);
    if (attached_) on_object_attached(object);
}

BaseScene::ObjectPtr BaseScene::remove_object(BaseSceneObject* object) {
    if (!object || object->scene_ != this) return ObjectPtr();
    const auto holds = [object](const ObjectPtr& p) { return p.get() == object; };
    auto found = std::find_if(objects_.begin(), objects_.end(), holds);
    if (found == objects_.end()) {
        object->scene_ = nullptr;
        return ObjectPtr();
    }
    const ObjectPtr kept = *found;
    on_object_removed(kept);
    if (attached_) {
        object->on_game_detached();
        on_object_detached(kept);
    }
    object->on_removed_from_scene();
    object->scene_ = nullptr;
    // The hooks may have changed the list: look for the entry again.
    found = std::find_if(objects_.begin(), objects_.end(), holds);
    if (found != objects_.end()) objects_.erase(found);
    return kept;
}

BaseScene::ObjectPtr BaseScene::object_at(std::int32_t index) const {
    if (index < 0 || index >= object_count()) throw std::out_of_range("BaseScene::object_at: index out of range");
    return objects_[static_cast<std::size_t>(index)];
}

BaseScene::ObjectPtr BaseScene::find_object(const BaseSceneObject* object) const {
    if (!object) return ObjectPtr();
    for (const ObjectPtr& p : objects_)
        if (p.get() == object) return p;
    return ObjectPtr();
}

ActionDispatcher& BaseScene::action_dispatcher() const {
    if (!game() || !game()->session())
        raise_runtime_error(QUILL_HERE, "A scene outside a running game has no action dispatcher");
    return game()->action_dispatcher();
}

void BaseScene::on_update(float seconds) {
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass)
        if (object && object->scene_ == this) object->update(seconds);
}

void BaseScene::on_game_attached() {
    attached_ = true;
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass) {
        if (!object || object->scene_ != this) continue;
        object->on_game_attached();
        on_object_attached(object);
    }
}

void BaseScene::on_game_detached() {
    attached_ = false;
    const std::vector<ObjectPtr> pass = objects_;
    for (const ObjectPtr& object : pass) {
        if (!object || object->scene_ != this) continue;
        object->on_game_detached();
        on_object_detached(object);
    }
}

}  // namespace quill::kestrel_game::logic

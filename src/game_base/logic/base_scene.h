// A named game object holding an ordered list of scene objects.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel_game::logic {

// Objects join with their owner link set before their hooks run and leave with it cleared after
// their removal hooks; `attached` follows the game's attachment to a session. Updates and
// attachment walk copies of the list.
class BaseScene : public BaseGameObject {
public:
    using ObjectPtr = boost::shared_ptr<BaseSceneObject>;

    BaseScene() = default;
    explicit BaseScene(const std::string& name) : name_(name) {}
    // Removes every object with its removal hooks.
    ~BaseScene() override;

    // A 4-byte version 0, the name, then the object list as shared references.
    io::OStream& save(io::OStream& out) const override;
    // The version, the name and the list. The old objects are let go without hooks; the objects
    // read are linked to this scene and, while attached, attached.
    io::IStream& load(io::IStream& in) override;

    const std::string& name() const { return name_; }
    bool attached() const { return attached_; }

    void add_object(ObjectPtr object) { insert_object(std::move(object), static_cast<std::uint32_t>(-1)); }
    // Takes the object from its old scene first (this one included, so a move applies the index
    // to the list without it), inserts it before index (clamped to the end), then calls its
    // on_added_to_scene, its on_game_attached while attached, on_object_added and, while
    // attached, on_object_attached. An empty pointer is ignored.
    void insert_object(ObjectPtr object, std::uint32_t index);
    // Detaches and unlinks the object and answers the scene's pointer to it; empty, with nothing
    // done, when the object is not in this scene.
    ObjectPtr remove_object(BaseSceneObject* object);

    std::int32_t object_count() const { return static_cast<std::int32_t>(objects_.size()); }
    // Throws std::out_of_range for an index outside the list.
    ObjectPtr object_at(std::int32_t index) const;
    ObjectPtr find_object(const BaseSceneObject* object) const;

    // The dispatcher of the session running the scene's game; throws std::runtime_error when
    // there is none.
    ActionDispatcher& action_dispatcher() const;

    // Updates each object still in the scene.
    void on_update(float seconds) override;
    void on_added_to_game() override {}
    void on_removed_from_game() override {}
    void on_game_attached() override;
    void on_game_detached() override;

    virtual void on_object_added(const ObjectPtr& /*object*/) {}
    virtual void on_object_removed(const ObjectPtr& /*object*/) {}
    virtual void on_object_attached(const ObjectPtr& /*object*/) {}
    virtual void on_object_detached(const ObjectPtr& /*object*/) {}

protected:
    const std::vector<ObjectPtr>& objects() const { return objects_; }

private:
    std::string name_;
    std::vector<ObjectPtr> objects_;
    bool attached_ = false;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseScene, "class quill::kestrel_game::logic::BaseScene")

// The logic of one running game: its game objects (scenes among them), an enable counter that
// pauses updates, and the link to the session that runs it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <vector>

#include "game_base/logic/base_game_object.h"
#include "quill/io/object.h"

namespace quill::kestrel_game {
class GameResources;
}  // namespace quill::kestrel_game

namespace quill::kestrel_game::logic {

// Objects join with their owner link set before their hooks run and leave with it cleared after
// their removal hooks. Updates and attachment walk copies of the list, so an object may add or
// remove objects, itself included, while it is called.
class BaseGame : public io::Object {
public:
    using ObjectPtr = boost::shared_ptr<BaseGameObject>;

    BaseGame() = default;
    // Removes every object with its removal hooks (the game's own hooks run as the empty base
    // bodies: the derived part is gone).
    ~BaseGame() override;
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    // A 4-byte version 0, then the object list as shared references.
    io::OStream& save(io::OStream& out) const override;
    // Removes the current objects (hooks included), then reads the list; the objects read are
    // linked to this game and, while a session runs it, attached. Added-hooks are not called.
    io::IStream& load(io::IStream& in) override;

    // Takes the object from its old game first (with that game's hooks), appends it, then calls
    // its on_added_to_game, its on_game_attached while a session runs the game, and
    // on_object_added. An empty pointer is ignored.
    void add_object(ObjectPtr object);
    // Detaches and unlinks the object and answers the game's pointer to it; empty, with nothing
    // done, when the game does not hold it.
    ObjectPtr remove_object(BaseGameObject* object);

    std::int32_t object_count() const { return static_cast<std::int32_t>(objects_.size()); }
    // Throws std::out_of_range for an index outside the list.
    ObjectPtr object_at(std::int32_t index) const;

    // Updates each object still in the game, then on_update; nothing while disabled.
    void update(float seconds);

    // Nests: every disable needs its own enable.
    void set_enabled(bool enabled) { enable_count_ += enabled ? 1 : -1; }
    void disable() { set_enabled(false); }
    bool is_enabled() const { return enable_count_ >= 0; }

    BaseGameSession* session() const { return session_; }
    // The running session's resources; empty while no session runs the game.
    boost::shared_ptr<GameResources> resources() const;
    // The session's dispatcher; throws std::runtime_error when no session runs the game.
    ActionDispatcher& action_dispatcher() const;

    virtual void on_update(float /*seconds*/) {}
    virtual void on_object_added(const ObjectPtr& /*object*/) {}
    virtual void on_object_removed(const ObjectPtr& /*object*/) {}
    // Call on_game_attached (on_game_detached) of every object.
    virtual void on_session_attached();
    virtual void on_session_detached();

protected:
    const std::vector<ObjectPtr>& objects() const { return objects_; }

private:
    friend class BaseGameSession;

    void remove_all_objects();

    BaseGameSession* session_ = nullptr;
    std::vector<ObjectPtr> objects_;
    std::int32_t enable_count_ = 0;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseGame, "class quill::kestrel_game::logic::BaseGame")

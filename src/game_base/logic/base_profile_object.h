// Objects a user profile keeps across games, attached to the session that plays the profile.
#pragma once

#include <string>

#include "game_base/logic/base_object.h"

namespace quill::kestrel_game::logic {

class BaseProfileObject : public BaseObject {
public:
    // The name is the key under which the user keeps the object.
    explicit BaseProfileObject(const std::string& name) : name_(name) {}

    // Calls on_update with the same time; containers call this, never on_update.
    void update(float seconds) { on_update(seconds); }

    const std::string& name() const { return name_; }
    BaseGameSession* session() const { return session_; }

    // Detaches from the current session (if any), then attaches to the new one (if any): setting
    // the same session again detaches and re-attaches.
    void set_session(BaseGameSession* session);

    virtual void on_update(float /*seconds*/) {}
    virtual void on_session_attached() {}
    virtual void on_session_detached() {}

private:
    friend class BaseGameSession;

    std::string name_;
    BaseGameSession* session_ = nullptr;
};

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseProfileObject, "class quill::kestrel_game::logic::BaseProfileObject")

// One play session: the dispatcher all its objects talk through, its resource set, the current
// user with the profile objects, and the running game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"

namespace quill::kestrel_game {
class GameResources;
}  // namespace quill::kestrel_game

namespace quill::kestrel_game::logic {

class BaseGame;
class User;

struct AttachGameAction : BaseAction {
    AttachGameAction(const boost::shared_ptr<BaseGame>& game, bool show_now);
    boost::shared_ptr<BaseGame> game;
    bool show_now;
};

struct DetachGameAction : BaseAction {
    explicit DetachGameAction(const boost::shared_ptr<BaseGame>& game);
    boost::shared_ptr<BaseGame> game;
};

class BaseGameSession {
public:
    BaseGameSession() = default;
    // Releases the game, the user and the resources, then the dispatcher, without hooks or
    // messages. The links that the game and the user's profile objects hold to this session
    // are cleared, so a game or profile object that outlives it never points at it.
    virtual ~BaseGameSession();
    BaseGameSession(const BaseGameSession&) = delete;
    BaseGameSession& operator=(const BaseGameSession&) = delete;

    ActionDispatcher& action_dispatcher() { return dispatcher_; }

    const boost::shared_ptr<GameResources>& resources() const { return resources_; }
    void set_resources(const boost::shared_ptr<GameResources>& resources) { resources_ = resources; }
    // Drops the resource set while no game is attached and nothing but the session holds it
    // (its pictures, animations and sounds go with it; the next game loads a set anew). True
    // when it went.
    bool release_unused_resources();

    const boost::shared_ptr<User>& user() const { return user_; }
    // Detaches the old user's profile objects, stores the new user (may be empty), calls
    // on_user_changed, then attaches the new user's profile objects, those the hook added too.
    void set_user(boost::shared_ptr<User> user);

    const boost::shared_ptr<BaseGame>& game() const { return game_; }
    // Detaches the running game, then links the new one, sends attach_game, attaches the game's
    // objects and calls on_game_attached. An empty game throws std::runtime_error: use
    // detach_game to drop a game.
    void set_game(boost::shared_ptr<BaseGame> game, bool show_now);
    // Calls on_game_detaching, detaches the game's objects, sends detach_game, then unlinks and
    // releases the game. Nothing without a game.
    void detach_game();

    // Updates the game (which does nothing while disabled), the user's profile objects, then
    // on_update.
    void update(float seconds);

    virtual void on_user_changed() {}
    virtual void on_update(float /*seconds*/) {}
    virtual void on_game_attached() {}
    virtual void on_game_detaching() {}

private:
    // Declared first: it goes last, after the game, the user and the resources.
    ActionDispatcher dispatcher_;
    boost::shared_ptr<GameResources> resources_;
    boost::shared_ptr<User> user_;
    boost::shared_ptr<BaseGame> game_;
};

}  // namespace quill::kestrel_game::logic

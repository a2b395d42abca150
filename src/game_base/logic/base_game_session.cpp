// The session's user and game attachment and its per-frame update.
#include "game_base/logic/base_game_session.h"

#include <vector>

#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_profile_object.h"
#include "game_base/logic/user.h"
#include "quill/assertion.h"

namespace quill::kestrel_game::logic {

namespace {

// The user's non-empty profile objects in name order, held while their hooks run.
std::vector<boost::shared_ptr<BaseProfileObject>> profile_objects_of(const User& user) {
    std::vector<boost::shared_ptr<BaseProfileObject>> objects;
    objects.reserve(user.profile_objects().size());
    for (const auto& entry : user.profile_objects())
        if (entry.second) objects.push_back(entry.second);
    return objects;
}

}  // namespace

AttachGameAction::AttachGameAction(const boost::shared_ptr<BaseGame>& game, bool show_now)
    : BaseAction(action_names::attach_game), game(game), show_now(show_now) {}

DetachGameAction::DetachGameAction(const boost::shared_ptr<BaseGame>& game)
    : BaseAction(action_names::detach_game), game(game) {}

BaseGameSession::~BaseGameSession() {
    if (game_ && game_->session_ == this) game_->session_ = nullptr;
    game_.reset();
    if (user_) {
        for (const auto& entry : user_->profile_objects())
            if (entry.second && entry.second->session_ == this) entry.second->session_ = nullptr;
    }
    user_.reset();
    resources_.reset();
}

bool BaseGameSession::release_unused_resources() {
    if (game_ || !resources_ || resources_.use_count() > 1) return false;
    resources_.reset();
    return true;
}

void BaseGameSession::set_user(boost::shared_ptr<User> user) {
    if (user_)
        for (const auto& object : profile_objects_of(*user_)) object->set_session(nullptr);
    user_ = std::move(user);
    on_user_changed();
    if (user_)
        for (const auto& object : profile_objects_of(*user_)) object->set_session(this);
}

void BaseGameSession::set_game(boost::shared_ptr<BaseGame> game, bool show_now) {
    if (!game) raise_runtime_error(QUILL_HERE, "An empty game cannot be set; detach the game instead");
    if (game_) detach_game();
    game_ = game;
    game->session_ = this;
    dispatcher_.dispatch(AttachGameAction(game, show_now));
    game->on_session_attached();
    on_game_attached();
}

void BaseGameSession::detach_game() {
    if (!game_) return;
    // Held here: a hook or listener may set another game meanwhile.
    const boost::shared_ptr<BaseGame> game = game_;
    on_game_detaching();
    game->on_session_detached();
    dispatcher_.dispatch(DetachGameAction(game));
    if (game->session_ == this) game->session_ = nullptr;
    if (game_ == game) game_.reset();
}

void BaseGameSession::update(float seconds) {
    if (game_) {
        const boost::shared_ptr<BaseGame> game = game_;
        game->update(seconds);
    }
    if (user_) {
        const boost::shared_ptr<User> user = user_;
        user->update_profile_objects(seconds);
    }
    on_update(seconds);
}

}  // namespace quill::kestrel_game::logic

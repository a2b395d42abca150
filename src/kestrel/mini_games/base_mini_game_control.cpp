// The mini-game control's binding to its host.
#include "kestrel/mini_games/base_mini_game_control.h"

#include "kestrel/gui/controls/events.h"

namespace quill::kestrel::mini_games {

BaseMiniGameControl::~BaseMiniGameControl() { callback_.reset(); }

VotingResult BaseMiniGameControl::consumes_event(const events::Event& /*event*/) { return VotingResult(true); }

HandlingResult BaseMiniGameControl::on_event(const events::Event& event) {
    // A host that has not set its callback yet gets no event: an empty answer, no crash.
    if (!callback_) return HandlingResult();
    return callback_->on_event(event);
}

void BaseMiniGameControl::set_callback(const CallbackPtr& callback) {
    callback_ = callback;
    init();
}

}  // namespace quill::kestrel::mini_games

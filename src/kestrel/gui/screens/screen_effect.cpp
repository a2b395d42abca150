// The effect host: every event taken, update and draw handed to the effect.
#include "kestrel/gui/screens/screen_effect.h"

#include "kestrel/gui/controls/events.h"

namespace quill::kestrel {

VotingResult ScreenEffectControl::consumes_event(const events::Event& /*event*/) { return VotingResult(true); }

HandlingResult ScreenEffectControl::on_event(const events::Event& /*event*/) { return HandlingResult(true); }

void ScreenEffectControl::on_update(float seconds) {
    if (effect_) effect_->update(seconds);
}

void ScreenEffectControl::on_draw(Brio::Graphics& g) {
    if (effect_) effect_->draw(g);
}

}  // namespace quill::kestrel

// The zoomed view's fader.
#include "adventure/objects/fader_control.h"

#include "framework/graphics/graphics.h"
#include "kestrel/gui/controls/events.h"

namespace quill::wander_trail {

// Covers its area with a translucent black sheet and answers for the events that reach it, passing
// a select press on to the stored function.
FaderControl::~FaderControl() = default;

kestrel::VotingResult FaderControl::consumes_event(const kestrel::events::Event& /*event*/) {
    return kestrel::VotingResult(true);
}

kestrel::HandlingResult FaderControl::on_event(const kestrel::events::Event& event) {
    if (event.handler()) return kestrel::HandlingResult();
    // The function may be empty, and calling an empty std::function throws; the press counts as
    // handled either way.
    if (dynamic_cast<const kestrel::SelectPressEvent*>(&event) && on_press_) on_press_();
    return kestrel::HandlingResult(true);
}

void FaderControl::on_draw(Brio::Graphics& g) {
    const Brio::Color saved = g.GetColor();
    g.SetColor(Brio::Color(0, 0, 0, 150));
    g.FillRect(0, 0, dimensions().width, dimensions().height);
    // The graphics belongs to the caller, so its colour is put back.
    g.SetColor(saved);
}

}  // namespace quill::wander_trail

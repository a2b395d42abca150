// Static text forwarders.
#include "kestrel/gui/static_text.h"

namespace quill::kestrel {

// Replaces the text and, when a reveal is on, rewinds both its counters and the spot's visible
// characters, so the two agree.
void StaticText::set_text(const std::string& text) {
    text_spot_->set_text(text);
    TextSpot::Reveal& reveal = text_spot_->reveal();
    if (!reveal.on) return;
    reveal.elapsed = 0.0f;
    reveal.fraction = 0.0f;
    reveal.shown = 0;
    reveal.appearing = reveal.per_step;
    text_spot_->set_visible_chars(0);
    text_spot_->set_appearing(reveal.per_step, 0.0f);
}

}  // namespace quill::kestrel

// The game's flying texts.
#include "farm/hud/flying_text_control.h"

#include "kestrel/gui/text/string_spot.h"

namespace sun_vale {

void FlyingTextControl::add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) {
    if (!text) return;
    Flying flying;
    flying.text = text;
    flying.start_y = static_cast<float>(text->position().y);
    texts_.push_back(flying);
}

void FlyingTextControl::on_update(float seconds) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        it->age += seconds;
        if (it->age >= kLifeSeconds) {
            it = texts_.erase(it);
            continue;
        }
        const auto at = it->text->position();
        it->text->set_position({at.x, static_cast<int>(it->start_y - it->age * kRiseSpeed)});
        ++it;
    }
}

void FlyingTextControl::on_draw(Brio::Graphics& g) {
    for (const Flying& flying : texts_) flying.text->draw(g);
}

}  // namespace sun_vale

// The town's hidden items control.
#include "farm/hud/hidden_items_control.h"

#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/towns/hidden_item.h"
#include "farm/towns/hidden_items.h"
#include "kestrel/gui/controls/events.h"

namespace sun_vale {

// Covers the application's window with a control that draws a town's hidden items and offers
// unhandled select presses to them.
HiddenItemsControl::HiddenItemsControl(Game& game, HiddenItems& items) : items_(items) {
    quill::math::Dimensions2<int> size;
    if (game.host() && game.host()->app_dimensions(size)) set_dimensions(size);
}

// Votes for cursor events of every kind, though on_event acts on select presses alone.
quill::kestrel::VotingResult HiddenItemsControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::CursorEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult HiddenItemsControl::on_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return false;
    // The cast gives null for other events, so take_at runs just for a press.
    const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event);
    return press && items_.take_at(press->position());
}

void HiddenItemsControl::on_draw(Brio::Graphics& g) {
    for (const auto& item : items_.items()) item->draw(g);
}

}  // namespace sun_vale

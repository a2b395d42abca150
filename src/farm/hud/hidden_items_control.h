// The full-screen control over a town's scene that draws the town's hidden items and hands the
// player's select presses to them. The items own it (made through SVTownViews).
#pragma once

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;
class HiddenItems;

class HiddenItemsControl : public quill::kestrel::Control {
public:
    // As large as the application's window.
    HiddenItemsControl(Game& game, HiddenItems& items);

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // A select press not handled yet goes to the items; the one taken handles it.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

private:
    HiddenItems& items_;
};

}  // namespace sun_vale

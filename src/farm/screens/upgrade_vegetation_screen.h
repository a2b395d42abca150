// The choice among the upgrades of a plant: one slot per upgrade the plant names, the first
// selected; a click selects another, OK hands the selected upgrade to the plant and leaves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "farm/screens/upgrade_vegetation_control.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace sun_vale {

class GuiHost;
class FarmStrButton;
class Game;

class UpgradeVegetationScreen : public SVBasicScreen {
public:
    // Takes the plant waiting for its upgrade choice from the game (none: no slot).
    UpgradeVegetationScreen(GuiHost* host, Game* game);
    ~UpgradeVegetationScreen() override;

    // Draws the header text.
    void draw(Brio::Graphics& g) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }

    // The selected slot's upgrade goes to the plant, the game's waiting plant is cleared, and the
    // screen leaves.
    void on_ok();

    const UpgradeVegetationControl::Group& slots() const { return slots_; }
    FarmStrButton& ok_button() { return *ok_button_; }

    // Passes a select press to every slot; never handles the event.
    class InputHandler : public quill::kestrel::Control {
    public:
        InputHandler(quill::kestrel::Control* parent, UpgradeVegetationControl::Group* slots);
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        UpgradeVegetationControl::Group* slots_;
    };

private:
    UpgradeVegetationControl::Group slots_;
    std::optional<quill::kestrel::TextSpotProp> header_text_;
    std::unique_ptr<FarmStrButton> ok_button_;
    std::vector<std::string> upgrade_names_;
    Game* game_;
    GuiHost* host_;
    std::shared_ptr<InputHandler> input_handler_;
    FaderPushScreenEffect effect_;
};

}  // namespace sun_vale

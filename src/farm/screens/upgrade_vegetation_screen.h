// The choice among the upgrades of a plant: one slot per upgrade the plant names, the first
// selected, in a framed window; a click selects another, OK hands the selected upgrade to the
// plant and leaves. Opened by a purchase, it can be left without a choice.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "farm/hud/screen_back_ground_control.h"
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

    // Draws the window's frame and the header text on it, under the slots and OK.
    void draw(Brio::Graphics& g) override;
    quill::kestrel::ScreenEffect* create_show_effect() override { return &effect_; }

    // The selected slot's upgrade goes to the plant, the game's waiting plant is cleared, the
    // choice handler runs, and the screen leaves.
    void on_ok();
    // Called once the plant holds the chosen upgrade as its pending one: the farm's shop applies
    // an upgrade bought there at once (the field's plants wait for the farm's next step).
    void set_choice_handler(std::function<void()> handler) { choice_handler_ = std::move(handler); }
    // For a choice the player may still decline (the farm shop's Upgrade, paid for on OK): a
    // Cancel beside OK, and Escape, leave with nothing chosen. On the field the grown plant waits
    // for its choice, so there OK alone leaves.
    void offer_cancel();
    // The game's waiting plant is cleared, nothing is chosen, and the screen leaves.
    void on_cancel();
    void on_escape() override;

    const UpgradeVegetationControl::Group& slots() const { return slots_; }
    FarmStrButton& ok_button() { return *ok_button_; }
    // Null unless the choice was offered a Cancel.
    FarmStrButton* cancel_button() { return cancel_button_.get(); }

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
    // OK laid out at the node `layout` of the screen's properties.
    void make_ok_button(const std::string& layout);

    // The window's frame; no child of the root, so that the screen draws it under the header,
    // which the root's children would cover.
    ScreenBackGroundControl background_;
    UpgradeVegetationControl::Group slots_;
    std::optional<quill::kestrel::TextSpotProp> header_text_;
    std::unique_ptr<FarmStrButton> ok_button_;
    std::unique_ptr<FarmStrButton> cancel_button_;
    std::vector<std::string> upgrade_names_;
    Game* game_;
    std::shared_ptr<InputHandler> input_handler_;
    FaderPushScreenEffect effect_;
    std::function<void()> choice_handler_;
};

}  // namespace sun_vale

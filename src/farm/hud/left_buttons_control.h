// The left button group of the head-up display: the menu button and the quest button, whose
// highlight tells the player a new quest waits.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "farm/base/cursor_kinds.h"
#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class ControlPropertyHolder;
class StaticImage;
}  // namespace quill::kestrel

namespace sun_vale {

class ItemStatControl;
class SVA3DButtonSpot;
class SVUniversalSpotButton;

class LeftButtonsControl : public quill::kestrel::Control {
public:
    static constexpr int kSelectCursor = kCursorSelect;

    // Added to the panel at its path + "/left_buttons_control".
    explicit LeftButtonsControl(ItemStatControl& panel);
    ~LeftButtonsControl() override;

    void on_menu_click();
    void on_quest_click();

    SVUniversalSpotButton& menu_button() { return *menu_button_; }
    SVUniversalSpotButton& quest_button() { return *quest_button_; }
    SVA3DButtonSpot& quest_highlight() { return *highlight_; }

    bool is_solid() const override { return true; }
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    ItemStatControl* panel_;
    std::unique_ptr<quill::kestrel::StaticImage> corner_picture_;
    std::shared_ptr<quill::kestrel::ControlPropertyHolder> holder_;
    std::shared_ptr<SVUniversalSpotButton> menu_button_;
    std::shared_ptr<SVUniversalSpotButton> quest_button_;
    boost::shared_ptr<SVA3DButtonSpot> highlight_;
    ImageHandle corner_;
};

}  // namespace sun_vale

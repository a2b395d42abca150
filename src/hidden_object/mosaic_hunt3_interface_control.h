// The hidden-object game's interface panel: the adventure's strip with a spot menu button, which
// slides out of the screen and back when the scene actions "hide_interface" and "show_interface"
// ask for it, and tells the game's other controls through "show_control_layer".
#pragma once

#include <cstdint>
#include <memory>

#include "adventure/interface/interface_control.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3InterfaceControl : public wander_trail::InterfaceControl {
public:
    enum SlideState : std::int32_t { shown = 0, showing = 1, hidden = 2, hiding = 3 };
    // Seconds of a whole slide.
    static constexpr float kSlideTime = 0.75f;

    MosaicHunt3InterfaceControl();
    ~MosaicHunt3InterfaceControl() override;

    // Moves the parent control, and everything placed in it, along a running slide.
    void on_update(float seconds) override;
    // A spot button over "root/gui/interface/menu" with its "/back" picture and "/text" label.
    std::shared_ptr<kestrel::Control> create_menu_button() override;
    // The base's, then the slide's two ends and the handler, then the game's interface balance
    // replayed as "show_control_layer" messages.
    void build() override;

    std::int32_t slide_state() const { return slide_state_; }
    float slide_elapsed() const { return slide_elapsed_; }
    const math::Point2<float>& shown_position() const { return shown_position_; }
    const math::Point2<float>& hidden_position() const { return hidden_position_; }

private:
    void handle_custom_action(const logic::BaseAction& message);
    void send_layer(bool visible);
    void move_parent(const math::Point2<float>& position);
    math::Point2<float> parent_position() const;
    // How far along the way from `from` to `to` the parent stands, 0 when the two ends meet.
    float progress_from(const math::Point2<float>& from, const math::Point2<float>& to) const;

    std::unique_ptr<logic::ActionConnections> connections_;
    std::int32_t slide_state_ = shown;
    float slide_time_ = kSlideTime;
    float slide_elapsed_ = 0;
    math::Point2<float> shown_position_;
    math::Point2<float> hidden_position_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

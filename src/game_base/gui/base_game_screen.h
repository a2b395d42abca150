// The screen of a running game: three render layers and two control containers above an input
// control that hands cursor events to the game's input handlers. Game objects fill it through
// the session's messages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game_base/gui/render_layer_control.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "quill/math/point2.h"

namespace Brio {
class Widget;
}

namespace quill::kestrel_game::logic {
struct BaseAction;
class ActionConnections;
class BaseInputHandler;
}  // namespace quill::kestrel_game::logic

namespace quill::kestrel_game::gui {

class GameScreenSystem;

class BaseGameScreen : public kestrel::BasicScreen {
public:
    // Turns cursor events into calls of the attached input handlers (which it does not own).
    class InputHandler : public kestrel::Control {
    public:
        explicit InputHandler(BaseGameScreen* screen) : screen_(screen) {}

        // Every cursor event, so that the handlers see even those another control handled.
        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        // Never handles: the event goes on to the other receivers.
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;

        // The handler gets the last cursor point and a move notification.
        void attach(logic::BaseInputHandler* handler);
        // Removes the first occurrence; an unknown handler is ignored.
        void detach(logic::BaseInputHandler* handler);

        const math::Point2<int>& cursor_point() const { return cursor_point_; }
        const std::vector<logic::BaseInputHandler*>& handlers() const { return handlers_; }

    private:
        void notify_move(const math::Point2<int>& point, bool handled);
        bool is_attached(const logic::BaseInputHandler* handler) const;

        BaseGameScreen* screen_;
        math::Point2<int> cursor_point_;
        std::vector<logic::BaseInputHandler*> handlers_;
    };

    explicit BaseGameScreen(GameScreenSystem& system);
    ~BaseGameScreen() override;

    // Effects, then, unless the game is paused, the render layers: 0 and 1 while enabled, 2 always.
    void calculate(float seconds) override;

    GameScreenSystem& game_screen_system() const { return *system_; }

    // Kinds 0 to 2 pick a render layer; any other kind is ignored.
    void add_renderable(const RenderableLayers::RenderablePtr& renderable, std::int32_t kind, std::int32_t layer);
    // The control (moved from another parent) joins the container of the kind: 1 controls_0,
    // 2 render_layer_1, anything else render_layer_0. Its children are kept in ascending order,
    // equal orders in attach order, children never ordered first.
    void attach_control(kestrel::Control* control, std::int32_t kind, std::int32_t order);
    void set_controls_visible(std::int32_t kind, bool visible);
    void hide_controls(std::int32_t kind) { set_controls_visible(kind, false); }
    // A paused container is disabled: it takes no input and its render layer no update.
    void set_controls_paused(std::int32_t kind, bool paused);
    // Kinds 0 to 2; others do nothing.
    void set_render_layer_visible(std::int32_t kind, std::int32_t layer, bool visible);
    void set_render_layer_paused(std::int32_t kind, std::int32_t layer, bool paused);
    void set_render_layer_min_level(std::int32_t kind, std::int32_t layer, std::int32_t level);

    InputHandler& input_handler() const { return *input_handler_; }
    RenderLayerControl& render_layer_0() { return render_layer_0_; }
    kestrel::Control& controls_0() { return controls_0_; }
    RenderLayerControl& render_layer_1() { return render_layer_1_; }
    RenderLayerControl& render_layer_2() { return render_layer_2_; }

private:
    void on_action(const logic::BaseAction& action);
    RenderLayerControl* render_layer(std::int32_t kind);
    kestrel::Control& container(std::int32_t kind);
    void reorder(kestrel::Control& container);

    GameScreenSystem* system_;
    std::shared_ptr<InputHandler> input_handler_;
    RenderLayerControl render_layer_0_;
    kestrel::Control controls_0_;
    RenderLayerControl render_layer_1_;
    RenderLayerControl render_layer_2_;
    // The order given to each attached control, per container (the screen's own members). Held
    // through the control's life token, so a control made where a gone one stood never takes
    // its order.
    struct AttachedOrder {
        kestrel::ControlGuard control;
        std::int32_t order;
    };
    std::map<kestrel::Control*, std::vector<AttachedOrder>> control_orders_;
    std::unique_ptr<logic::ActionConnections> action_connections_;
};

}  // namespace quill::kestrel_game::gui

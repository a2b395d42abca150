// The game screen: its layers, the ordered attaching of controls and the input control.
#include "game_base/gui/base_game_screen.h"

#include <algorithm>
#include <utility>

#include "framework/widgets/widget.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"

namespace quill::kestrel_game::gui {

namespace {

namespace names = logic::action_names;

}  // namespace

// Builds the game screen from its child controls and fills it through the session's action
// dispatcher: the ids connected here arrive in on_action, which passes them to the render layers,
// the control containers or the input control. render_layer and container turn a numeric kind into
// a member, and they map differently: kind 1 is render_layer_1_ for a renderable but controls_0_
// for an attached control. Cursor events go to the input control, which turns them into local
// points and calls its handlers. It holds these by raw pointer, so a handler has to be detached
// before it is destroyed.
BaseGameScreen::BaseGameScreen(GameScreenSystem& system)
    : kestrel::BasicScreen(system, ""), system_(&system), input_handler_(std::make_shared<InputHandler>(this)) {
    kestrel::Control& root = control();
    // A child added later lies in front of the earlier ones, so this sequence is the stacking: the
    // input control at the back, render_layer_2_ on top.
    root.add_child(input_handler_.get());
    root.add_child(&render_layer_0_);
    root.add_child(&controls_0_);
    root.add_child(&render_layer_1_);
    root.add_child(&render_layer_2_);

    App* app = system.app();
    const kestrel::Control::Dimensions view =
        app ? kestrel::Control::Dimensions{app->GetViewWidth(), app->GetViewHeight()} : root.dimensions();
    root.set_dimensions(view);
    // The casts give every element of the braced list the same type; without them the loop's list
    // type could not be deduced.
    for (kestrel::Control* layer :
         {static_cast<kestrel::Control*>(&render_layer_0_), &controls_0_,
          static_cast<kestrel::Control*>(&render_layer_1_), static_cast<kestrel::Control*>(&render_layer_2_)}) {
        layer->set_dimensions(view);
    }

    // A screen built while the system has no session connects nothing and keeps a null
    // action_connections_.
    if (const auto& session = system.game_session()) {
        action_connections_ = std::make_unique<logic::ActionConnections>(&session->action_dispatcher());
        // One handler serves all four ids and captures this, so the connections must not outlive
        // the screen.
        const logic::ActionHandler handler = [this](const logic::BaseAction& action) { on_action(action); };
        for (const logic::ActionId* id : {&names::add_renderable, &names::attach_control, &names::attach_input_handler,
                                          &names::detach_input_handler})
            action_connections_->connect(*id, handler);
    }
}

// The connections go before the layers and containers, which an action would still touch. The
// destructor stands in the source file because deleting through the unique_ptr needs the complete
// ActionConnections, which the header only declares.
BaseGameScreen::~BaseGameScreen() { action_connections_.reset(); }

void BaseGameScreen::on_action(const logic::BaseAction& action) {
    // The id alone decides the static_cast below and nothing checks the object's type, so each id
    // has to be sent with its own action struct.
    if (action.id == names::add_renderable) {
        const auto& message = static_cast<const logic::AddRenderableAction&>(action);
        add_renderable(message.renderable, message.kind, message.layer);
    } else if (action.id == names::attach_control) {
        const auto& message = static_cast<const logic::AttachControlAction&>(action);
        attach_control(message.control, message.kind, message.order);
    } else if (action.id == names::attach_input_handler) {
        input_handler_->attach(static_cast<const logic::AttachInputHandlerAction&>(action).handler);
    } else if (action.id == names::detach_input_handler) {
        input_handler_->detach(static_cast<const logic::DetachInputHandlerAction&>(action).handler);
    }
}

void BaseGameScreen::calculate(float seconds) {
    kestrel::BasicScreen::calculate(seconds);
    if (system_->is_paused()) return;
    if (render_layer_0_.is_enabled()) render_layer_0_.update(seconds);
    if (render_layer_1_.is_enabled()) render_layer_1_.update(seconds);
    // There is no enabled check here: container never returns this layer, so set_controls_paused
    // does not reach it.
    render_layer_2_.update(seconds);
}

RenderLayerControl* BaseGameScreen::render_layer(std::int32_t kind) {
    switch (kind) {
    case 0: return &render_layer_0_;
    case 1: return &render_layer_1_;
    case 2: return &render_layer_2_;
    default: return nullptr;
    }
}

// Always yields a container: kind 7 attaches a control to render_layer_0_, whereas add_renderable
// with kind 7 drops the renderable.
kestrel::Control& BaseGameScreen::container(std::int32_t kind) {
    switch (kind) {
    case 1: return controls_0_;
    case 2: return render_layer_1_;
    default: return render_layer_0_;
    }
}

void BaseGameScreen::add_renderable(const RenderableLayers::RenderablePtr& renderable, std::int32_t kind,
                                    std::int32_t layer) {
    if (RenderLayerControl* target = render_layer(kind)) target->add(renderable, layer);
}

void BaseGameScreen::attach_control(kestrel::Control* control, std::int32_t kind, std::int32_t order) {
    if (!control) return;
    kestrel::Control& target = container(kind);
    // Adding comes before reorder, which looks only at present children. A control attached again
    // with its old order also ends up after its equals: with B at 1 and A and C at 5, attaching A
    // again gives B, C, A.
    target.add_child(control);
    std::vector<AttachedOrder>& orders = control_orders_[&target];
    const auto known = std::find_if(orders.begin(), orders.end(), [control](const AttachedOrder& entry) {
        return entry.control.control() == control;
    });
    if (known != orders.end()) known->order = order;
    else orders.push_back(AttachedOrder{kestrel::ControlGuard(*control), order});
    reorder(target);
}

void BaseGameScreen::reorder(kestrel::Control& target) {
    // Only the children keep their orders: gone controls and those moved elsewhere are forgotten.
    std::vector<AttachedOrder> recorded;
    // The old records are taken out whole, so kept starts empty and gets back only the entries
    // matched to a child below.
    recorded.swap(control_orders_[&target]);
    std::vector<AttachedOrder>& kept = control_orders_[&target];
    std::vector<std::pair<kestrel::Control*, std::int32_t>> ordered;
    // The children are only read here and added again after the loop, since add_child changes the
    // very list being walked.
    for (Brio::Widget* widget : target.impl()->children) {
        kestrel::Control* child = kestrel::Control::from_widget(widget);
        const auto found = std::find_if(recorded.begin(), recorded.end(), [child](const AttachedOrder& entry) {
            return child && entry.control.control() == child;
        });
        // A child without a record is not added again, which is what leaves it in front of the
        // ordered ones in the list and so beneath them.
        if (found == recorded.end()) continue;
        ordered.emplace_back(child, found->order);
        kept.push_back(std::move(*found));
        recorded.erase(found);
    }
    // Stability keeps the attach order among equals: A 5, B 1, C 5 becomes B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Each addition moves the child behind the others, so the highest order ends on top.
    for (const auto& entry : ordered) target.add_child(entry.first);
}

void BaseGameScreen::set_controls_visible(std::int32_t kind, bool visible) { container(kind).set_visible(visible); }

void BaseGameScreen::set_controls_paused(std::int32_t kind, bool paused) { container(kind).set_enabled(!paused); }

void BaseGameScreen::set_render_layer_visible(std::int32_t kind, std::int32_t layer, bool visible) {
    if (RenderLayerControl* target = render_layer(kind)) target->set_layer_visible(layer, visible);
}

void BaseGameScreen::set_render_layer_paused(std::int32_t kind, std::int32_t layer, bool paused) {
    if (RenderLayerControl* target = render_layer(kind)) target->set_layer_paused(layer, paused);
}

void BaseGameScreen::set_render_layer_min_level(std::int32_t kind, std::int32_t layer, std::int32_t level) {
    if (RenderLayerControl* target = render_layer(kind)) target->set_layer_min_level(layer, level);
}

// --- the input control ---

kestrel::VotingResult BaseGameScreen::InputHandler::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult BaseGameScreen::InputHandler::on_event(const kestrel::events::Event& event) {
    const auto& session = screen_->game_screen_system().game_session();
    // Without a session or a game, or while the game is disabled, the handlers hear nothing and
    // cursor_point_ stays as it was.
    if (!session || !session->game() || !session->game()->is_enabled()) return false;
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    const bool handled = event.handler() != nullptr;
    const Point origin = absolute_position();
    // Handlers get points relative to this control: with its corner at (10, 20), a cursor at (110,
    // 70) becomes (100, 50).
    const Point point(cursor->position().x - origin.x, cursor->position().y - origin.y);

    if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        // Moves outside the screen are not reported, so cursor_point_ keeps the last point inside
        // it.
        if (screen_->control().hit_test(cursor->position())) notify_move(point, handled);
    } else if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        // lb_down carries no position, so a press at a place not yet reported is preceded by a
        // move; the handlers then know where the press happened.
        if (point.x != cursor_point_.x || point.y != cursor_point_.y) notify_move(point, handled);
        const std::vector<logic::BaseInputHandler*> copy = handlers_;
        for (logic::BaseInputHandler* handler : copy) {
            if (is_attached(handler)) handler->lb_down(handled);
        }
    } else if (dynamic_cast<const kestrel::SelectReleaseEvent*>(&event)) {
        const std::vector<logic::BaseInputHandler*> copy = handlers_;
        for (logic::BaseInputHandler* handler : copy) {
            if (is_attached(handler)) handler->lb_up(handled);
        }
    }
    return false;
}

// Walks a copy: a handler may detach itself or others, or attach new ones, while it is called.
// One detached meanwhile is skipped, as it may be gone.
void BaseGameScreen::InputHandler::notify_move(const math::Point2<int>& point, bool handled) {
    // Stored before the calls, so a handler attached during the walk gets the new point from
    // attach; it is not in the copy and is therefore not told twice.
    cursor_point_ = point;
    const std::vector<logic::BaseInputHandler*> copy = handlers_;
    for (logic::BaseInputHandler* handler : copy) {
        if (is_attached(handler)) handler->mouse_move(point, handled);
    }
}

bool BaseGameScreen::InputHandler::is_attached(const logic::BaseInputHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

void BaseGameScreen::InputHandler::attach(logic::BaseInputHandler* handler) {
    if (!handler) return;
    // A handler attached twice is listed and called twice, and one detach takes away only one of
    // the entries.
    handlers_.push_back(handler);
    handler->mouse_move(cursor_point_, true);
}

void BaseGameScreen::InputHandler::detach(logic::BaseInputHandler* handler) {
    const auto found = std::find(handlers_.begin(), handlers_.end(), handler);
    if (found != handlers_.end()) handlers_.erase(found);
}

}  // namespace quill::kestrel_game::gui

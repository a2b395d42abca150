// The engine's screen stack: attaches the root controls of pushed basic screens to the widget
// manager, counts modal screens, lets a change-screen effect take part in stack changes, and
// turns window messages into input events offered to the controls of the attached screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/screen_system.h"

namespace Brio {
class ResourceManager;
class WidgetManager;
}  // namespace Brio

namespace quill::kestrel {

class BasicScreen;
class ChangeScreenEffect;
class Control;
class Tooltip;

class ScreenSystem : public screens::ScreenSystem {
public:
    // The widget manager may be null: nothing is then attached (tests of the stack alone).
    ScreenSystem(Brio::WidgetManager* widget_manager, Brio::ResourceManager* resource_manager);
    ~ScreenSystem() override;

    void on_operation_executed() override;
    void on_screen_pushed(screens::Screen* screen) override;
    void on_modal_screen_pushed(screens::Screen* screen) override;
    void on_screen_popping() override;
    void on_calculate(float seconds) override;
    bool can_execute_operations() override;
    // Every stacked basic screen, bottom first.
    virtual void recenter_screens();
    // After each processed window message.
    virtual void on_window_message(std::uint32_t /*message*/, std::uint32_t /*wparam*/, std::uint32_t /*lparam*/) {}

    // Translates one window message into events and dispatches them, then on_window_message.
    // While stack operations wait, the input state still follows the message; nothing else does.
    void process_message(std::uint32_t message, std::uint32_t wparam, std::uint32_t lparam);
    // Offers the event to every collected control; the first that handles it is its handler.
    void dispatch(const events::Event& event);

    Brio::WidgetManager* widget_manager() const { return widget_manager_; }
    Brio::ResourceManager* resource_manager() const { return resource_manager_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    std::int32_t modal_screen_count() const { return modal_count_; }
    void set_change_screen_effect(std::shared_ptr<ChangeScreenEffect> effect);
    const std::shared_ptr<ChangeScreenEffect>& change_screen_effect() const { return change_effect_; }
    std::int32_t cursor_id() const;
    void set_cursor_id(std::int32_t id);
    // False saves the cursor and shows none; true brings the saved one back.
    void set_busy_cursor(bool on);

    void show_tooltip(std::shared_ptr<Tooltip> tooltip);
    // Centred above (x, y), its lower edge 2 pixels below y, inside the logical screen.
    void show_tooltip_at(std::shared_ptr<Tooltip> tooltip, int x, int y);
    void hide_tooltip();
    const std::shared_ptr<Tooltip>& tooltip() const { return tooltip_; }
    // The event being dispatched, or null.
    const events::Event* current_event() const { return current_event_; }

    // From start_type_ahead, every typed character is kept (whether a control takes it or the
    // stack is changing), until take_type_ahead hands them over and stops keeping: what the
    // player types while the screen that takes text is still on its way.
    void start_type_ahead();
    std::u16string take_type_ahead();
    bool keeps_type_ahead() const { return keeping_type_ahead_; }

private:
    void attach(screens::Screen* screen, bool modal);
    void hover(int x, int y);
    void hide_tooltip_outside(int x, int y);
    math::Point2<int> map_point(std::uint32_t lparam) const;
    void keep_typed(std::uint32_t wparam);

    Brio::WidgetManager* widget_manager_;
    Brio::ResourceManager* resource_manager_;
    Input input_;
    EventReceivers receivers_;
    const events::Event* current_event_ = nullptr;
    std::int32_t saved_cursor_ = 0;
    std::int32_t modal_count_ = 0;
    std::u16string type_ahead_;
    bool keeping_type_ahead_ = false;
    std::shared_ptr<Tooltip> tooltip_;
    std::shared_ptr<ChangeScreenEffect> change_effect_;
};

}  // namespace quill::kestrel

// The engine's generic screen stack: screens with active, focused and modal flags, and a system
// that queues push and pop requests and carries them out at its next calculation.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace quill::screens {

class ScreenSystem;

class Screen {
public:
    // A screen belongs to one system for its whole life.
    explicit Screen(ScreenSystem& system) : system_(&system) {}
    // A screen destroyed while in its system's stack leaves an empty entry; the active top also
    // queues a pop unless one is pending.
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void on_activate() {}
    virtual void on_deactivate() {}
    // On the top screen when a push or pop is queued, unless it is modal.
    virtual void on_leave_requested() {}
    virtual void on_focus_gained() {}
    virtual void on_focus_lost() {}
    // On the top screen after every queued operation.
    virtual void on_stack_change_queued() {}
    // Once per update step while active; `seconds` is the step's length.
    virtual void calculate(float /*seconds*/) {}
    virtual void reserved_hook() {}
    // On the screen a queued pop will remove.
    virtual void on_pop_queued() {}

    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    bool is_active() const { return active_; }
    bool has_focus() const { return focused_; }
    bool is_modal() const { return modal_; }
    ScreenSystem& screen_system() const { return *system_; }

private:
    friend class ScreenSystem;

    // Each calls its hook only on a real change.
    void set_active(bool active);
    void deactivate() { set_active(false); }
    void gain_focus();
    void lose_focus();

    ScreenSystem* system_;
    bool active_ = false;
    bool focused_ = false;
    bool modal_ = false;
    std::string name_;
};

class ScreenSystem {
public:
    using Stack = std::vector<Screen*>;

    ScreenSystem() = default;
    // Destroys the screens it still owns.
    virtual ~ScreenSystem();
    ScreenSystem(const ScreenSystem&) = delete;
    ScreenSystem& operator=(const ScreenSystem&) = delete;

    virtual void on_before_push(Screen* /*screen*/) {}
    virtual void on_before_modal_push(Screen* /*screen*/) {}
    virtual void on_before_pop() {}
    virtual void on_operation_executed() {}
    virtual void on_screen_pushed(Screen* /*screen*/) {}
    virtual void on_modal_screen_pushed(Screen* /*screen*/) {}
    // While the leaving screen is still the top.
    virtual void on_screen_popping() {}
    // Drops the system's ownership of its screens, those in queued records included; derived
    // destructors call it before their own members go.
    virtual void release_owned_screens();
    // After the queue ran, before the screens are calculated; `seconds` is the step's length.
    virtual void on_calculate(float /*seconds*/) {}
    virtual void reserved_hook() {}
    // False keeps the queue waiting for a later step.
    virtual bool can_execute_operations() { return true; }

    // Requests, carried out at the next calculate. The owned forms take the screen over.
    void push_screen(Screen* screen);
    void push_owned_screen(std::unique_ptr<Screen> screen);
    void push_modal_screen(Screen* screen);
    void push_owned_modal_screen(std::unique_ptr<Screen> screen);
    void pop_screen();
    void pop_all_screens();

    // One update step of `seconds`: runs the queue (raising "NOT IMPLEMENTED" for an unsupported
    // record), then on_calculate, then, unless frozen, calculates every active screen from the
    // bottom up, each with the same seconds.
    void calculate(float seconds);

    // Null for an empty stack or an empty top entry.
    Screen* top_screen() const;
    const Stack& stack() const { return stack_; }
    bool is_empty() const { return stack_.empty(); }
    bool contains(const Screen* screen) const;
    bool no_pending_changes() const { return pending_.empty(); }
    // Whether carrying out the queue would replace the main (non-modal) screen.
    bool main_screen_change_pending() const;
    // The stack as it will be after the queue.
    Stack pending_stack() const;
    bool has_pending_pop() const;
    void freeze();
    void unfreeze();
    bool is_frozen() const { return frozen_; }

    enum Kind : std::uint32_t { kPush = 0, kModalPush = 1, kUnsupported = 2, kPop = 3, kPopTo = 4, kPopAll = 5 };

protected:
    struct Operation {
        std::uint32_t kind = kPush;
        Screen* screen = nullptr;
        std::shared_ptr<Screen> owner;
    };
    // For derived systems that queue records of their own.
    void queue(Operation operation) { pending_.push_back(std::move(operation)); }

private:
    friend class Screen;

    void queue_push(Screen* screen, std::shared_ptr<Screen> owner, bool modal);
    void execute(const Operation& operation);
    void execute_push(const Operation& operation, bool modal);
    void execute_pop();
    void execute_pop_all();
    void pop_top_entry();
    void forget(const Screen* screen);
    void drop_owned();

    Stack stack_;
    std::vector<Operation> pending_;
    bool frozen_ = false;
    std::list<std::shared_ptr<Screen>> owned_;
};

}  // namespace quill::screens

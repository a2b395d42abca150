// The screen stack's queue and its executors.
#include "kestrel/gui/screens/screen_system.h"

#include <algorithm>

#include "quill/exception.h"
#include "quill/profile/profiler.h"

namespace quill::screens {

Screen::~Screen() {
    if (system_) system_->forget(this);
}

void Screen::set_active(bool active) {
    // Setting the same state again runs no hook. On a real change the flag is written first, so
    // the hook already sees the new state.
    if (active_ == active) return;
    active_ = active;
    if (active) on_activate();
    else on_deactivate();
}

void Screen::gain_focus() {
    if (focused_) return;
    focused_ = true;
    on_focus_gained();
}

void Screen::lose_focus() {
    if (!focused_) return;
    focused_ = false;
    on_focus_lost();
}

void ScreenSystem::forget(const Screen* screen) {
    // A queued record must not reach a destroyed screen, stacked or not yet.
    for (Operation& op : pending_) {
        // A record with an owner keeps its screen alive itself, so only records without one can be
        // left pointing at a dying screen.
        if (op.screen == screen && !op.owner) op.screen = nullptr;
    }
    if (!contains(screen)) return;
    // This must come before the entry is emptied, because the test needs the screen to be still
    // the top. The dying screen's own hooks run as the empty base versions here, as its derived
    // part is already gone.
    if (screen == top_screen() && screen->is_active() && !has_pending_pop()) pop_screen();
    // The entry is emptied and not erased, so the stack keeps its depth and each queued pop still
    // meets its entry. With [A, B] and B destroyed the stack is [A, null]; the queued pop drops
    // the null and focuses A.
    std::replace(stack_.begin(), stack_.end(), const_cast<Screen*>(screen), static_cast<Screen*>(nullptr));
}

void ScreenSystem::release_owned_screens() { drop_owned(); }

ScreenSystem::~ScreenSystem() { drop_owned(); }

void ScreenSystem::drop_owned() {
    // Gathered first: a dying screen's destructor may queue a pop.
    std::vector<std::shared_ptr<Screen>> dying(owned_.begin(), owned_.end());
    // The copies in `dying` keep the screens alive, so no destructor runs while either container
    // is being changed.
    owned_.clear();
    for (Operation& op : pending_) {
        if (!op.owner) continue;
        // execute_push skips a record whose screen is null, so the record can stay in the queue.
        op.screen = nullptr;
        dying.push_back(std::move(op.owner));
    }
    // The destructors run here and call forget, which may append to pending_; inside the loop
    // above that could invalidate its iterators.
    dying.clear();
}

void ScreenSystem::queue_push(Screen* screen, std::shared_ptr<Screen> owner, bool modal) {
    // The hook runs before the record is queued, so pending_stack() does not yet show the new
    // screen.
    if (modal) on_before_modal_push(screen);
    else on_before_push(screen);
    pending_.push_back(Operation{modal ? kModalPush : kPush, screen, std::move(owner)});
    if (Screen* top = top_screen()) {
        if (!top->is_modal()) top->on_leave_requested();
        // The leave hook may have changed the stack's top.
        if (Screen* now = top_screen()) now->on_stack_change_queued();
    }
}

void ScreenSystem::push_screen(Screen* screen) { queue_push(screen, nullptr, false); }

void ScreenSystem::push_owned_screen(std::unique_ptr<Screen> screen) {
    // The raw pointer is read before the move, which leaves the unique_ptr null.
    Screen* raw = screen.get();
    queue_push(raw, std::shared_ptr<Screen>(std::move(screen)), false);
}

void ScreenSystem::push_modal_screen(Screen* screen) { queue_push(screen, nullptr, true); }

void ScreenSystem::push_owned_modal_screen(std::unique_ptr<Screen> screen) {
    Screen* raw = screen.get();
    queue_push(raw, std::shared_ptr<Screen>(std::move(screen)), true);
}

void ScreenSystem::pop_screen() {
    // The pop will remove the top as it stands after the queue. With [A] stacked and a push of B
    // waiting, B is told of the pop, not A.
    const Stack after = pending_stack();
    if (!after.empty() && after.back()) after.back()->on_pop_queued();
    on_before_pop();
    pending_.push_back(Operation{kPop, nullptr, nullptr});
    if (Screen* top = top_screen()) {
        if (!top->is_modal()) top->on_leave_requested();
        if (Screen* now = top_screen()) now->on_stack_change_queued();
    }
}

void ScreenSystem::pop_all_screens() {
    // Unlike pop_screen, this calls neither on_before_pop, on_pop_queued nor on_leave_requested.
    pending_.push_back(Operation{kPopAll, nullptr, nullptr});
    if (Screen* top = top_screen()) top->on_stack_change_queued();
}

void ScreenSystem::calculate(float seconds) {
    ProfileScope profile("screens::ScreenSystem::calculate()");
    // Hooks may queue more while a pass runs. Swapping the queue out lets them append freely, and
    // the loop then runs the new records in the same step.
    while (!pending_.empty() && can_execute_operations()) {
        std::vector<Operation> pass;
        pass.swap(pending_);
        for (std::size_t i = 0; i < pass.size(); ++i) {
            // Asked again before each record, as the last one may have changed the answer. If
            // [push B, pop] is left over and a hook queued a push of C, the queue becomes [push B,
            // pop, push C].
            if (!can_execute_operations()) {
                // The rest waits, ahead of what the hooks queued meanwhile.
                pending_.insert(pending_.begin(), std::make_move_iterator(pass.begin() + i),
                                std::make_move_iterator(pass.end()));
                break;
            }
            execute(pass[i]);
            on_operation_executed();
        }
    }
    on_calculate(seconds);
    // Freezing stops only the screens' own calculation; the queue and on_calculate have already
    // run.
    if (frozen_) return;
    // Indexes: a screen's calculation may queue requests but never changes the stack itself.
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        if (Screen* s = stack_[i]; s && s->is_active()) s->calculate(seconds);
    }
}

void ScreenSystem::execute(const Operation& operation) {
    switch (operation.kind) {
    case kPush: execute_push(operation, false); break;
    case kModalPush: execute_push(operation, true); break;
    case kPop: execute_pop(); break;
    case kPopAll: execute_pop_all(); break;
    default: throw_exception("NOT IMPLEMENTED");
    }
}

void ScreenSystem::execute_push(const Operation& operation, bool modal) {
    Screen* screen = operation.screen;
    // A screen destroyed or released while its push waited.
    if (!screen) return;
    if (modal) {
        // The screen under a modal one loses focus but stays active, so it goes on being
        // calculated.
        if (Screen* top = top_screen()) top->lose_focus();
    } else {
        // Walks down through the modal screens to the first main one and stops there. Pushing C on
        // [A, B, M] with M modal deactivates M and B but does not reach A.
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            Screen* s = *it;
            if (!s) continue;
            s->deactivate();
            s->lose_focus();
            if (!s->is_modal()) break;
        }
    }
    // A screen already stacked is moved to the top, so it has one entry: pushing A on [A, B] gives
    // [B, A].
    if (contains(screen)) {
        stack_.erase(std::remove(stack_.begin(), stack_.end(), screen), stack_.end());
        if (operation.owner) {
            owned_.remove_if([screen](const std::shared_ptr<Screen>& o) { return o.get() == screen; });
        }
    }
    if (modal) screen->modal_ = true;
    stack_.push_back(screen);
    if (operation.owner) owned_.push_back(operation.owner);
    if (modal) on_modal_screen_pushed(screen);
    else on_screen_pushed(screen);
    // Focus comes before activation, so on_focus_gained runs while a newly pushed screen is still
    // inactive.
    screen->gain_focus();
    screen->set_active(true);
}

void ScreenSystem::pop_top_entry() {
    Screen* top = stack_.back();
    const bool owned_last = top && !owned_.empty() && owned_.back().get() == top;
    on_screen_popping();
    stack_.pop_back();
    if (owned_last) {
        // Taken out first: the screen's destructor looks at the stack and the owned list.
        std::shared_ptr<Screen> last = std::move(owned_.back());
        owned_.pop_back();
        // The screen has already left the stack, so forget returns early and queues no further
        // pop.
        last.reset();
    }
}

void ScreenSystem::execute_pop() {
    while (!stack_.empty()) {
        if (Screen* top = stack_.back()) {
            top->deactivate();
            top->lose_focus();
        }
        pop_top_entry();
        // Empty entries do not count as a landing place: popping B from [A, null, B] also drops
        // the null and stops at A.
        if (stack_.empty()) break;
        if (Screen* now = stack_.back()) {
            now->gain_focus();
            if (!now->is_active()) now->set_active(true);
            break;
        }
    }
}

void ScreenSystem::execute_pop_all() {
    while (!stack_.empty()) {
        if (Screen* top = stack_.back()) {
            top->lose_focus();
            top->deactivate();
        }
        // No screen underneath gains focus or is activated on the way down, unlike in execute_pop.
        pop_top_entry();
    }
}

Screen* ScreenSystem::top_screen() const { return stack_.empty() ? nullptr : stack_.back(); }

bool ScreenSystem::contains(const Screen* screen) const {
    return screen && std::find(stack_.begin(), stack_.end(), screen) != stack_.end();
}

bool ScreenSystem::main_screen_change_pending() const {
    Stack copy = stack_;
    for (const Operation& op : pending_) {
        switch (op.kind) {
        case kPush: return true;
        // Null stands for the modal screen, so a later pop removes it without counting as a main
        // change. With [A] and a queued modal push and pop the answer is false; one more pop
        // reaches A and makes it true.
        case kModalPush: copy.push_back(nullptr); break;
        case kPop:
            if (copy.empty()) break;
            if (copy.back() && !copy.back()->is_modal()) return true;
            copy.pop_back();
            break;
        case kPopAll:
            while (!copy.empty()) {
                if (copy.back() && !copy.back()->is_modal()) return true;
                copy.pop_back();
            }
            break;
        default: break;
        }
    }
    return false;
}

ScreenSystem::Stack ScreenSystem::pending_stack() const {
    Stack copy = stack_;
    for (const Operation& op : pending_) {
        if (op.kind == kPush || op.kind == kModalPush) copy.push_back(op.screen);
        else if (op.kind == kPop && !copy.empty()) copy.pop_back();
        else if (op.kind == kPopAll) copy.clear();
    }
    return copy;
}

bool ScreenSystem::has_pending_pop() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const Operation& op) { return op.kind == kPop || op.kind == kPopTo || op.kind == kPopAll; });
}

void ScreenSystem::freeze() {
    frozen_ = true;
    // The top loses focus but keeps its active flag, so unfreeze only has to give the focus back.
    if (Screen* top = top_screen()) top->lose_focus();
}

void ScreenSystem::unfreeze() {
    frozen_ = false;
    if (Screen* top = top_screen()) top->gain_focus();
}

}  // namespace quill::screens

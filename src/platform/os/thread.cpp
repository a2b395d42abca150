// Thread over std::thread, with an event that marks the body's end.
#include "platform/os/thread.h"

#include "platform/os/event.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#include <utility>

namespace platform::os {

// Runs a function on a std::thread and sets a manual-reset event when it returns, which gives the
// wait a time limit that std::thread::join lacks. The state exists from a successful start() until
// join() or detach(), so running() stays true after the body has ended.
std::uint32_t current_thread_id() { return static_cast<std::uint32_t>(::syscall(SYS_gettid)); }

struct Thread::State {
    std::thread thread;
    // Shared with the thread, so a detached thread never touches a destroyed Thread.
    std::shared_ptr<Event> finished = std::make_shared<Event>(EventReset::manual);
};

Thread::Thread() = default;

Thread::~Thread() { join(); }

Thread::Thread(Thread&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

// The old thread is joined first: destroying a std::thread that is still joinable ends the
// process.
Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        join();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool Thread::start(std::function<void()> body) {
    if (running() || !body) return false;
    auto state = std::make_unique<State>();
    auto id = std::make_shared<std::uint32_t>(0);
    auto started = std::make_shared<Event>(EventReset::manual);
    try {
        // The id and both events are captured as shared pointers, so they outlive start() and a
        // detach(). The id is written before `started` is set, so it is ready after the wait
        // below.
        state->thread = std::thread([id, started, finished = state->finished, body = std::move(body)] {
            *id = current_thread_id();
            started->set();
            body();
            finished->set();
        });
    } catch (const std::system_error&) {
        return false;
    }
    started->wait();
    id_ = *id;
    state_ = std::move(state);
    return true;
}

// A true answer releases nothing: join() or detach() must still follow before another start().
bool Thread::wait(std::uint32_t timeout_ms) {
    if (!state_) return true;
    return state_->finished->wait(timeout_ms);
}

void Thread::join() {
    if (!state_) return;
    if (state_->thread.joinable()) state_->thread.join();
    state_.reset();
    id_ = 0;
}

void Thread::detach() {
    if (!state_) return;
    if (state_->thread.joinable()) state_->thread.detach();
    state_.reset();
    id_ = 0;
}

bool Thread::running() const { return state_ != nullptr; }

}  // namespace platform::os

// How the program's workers keep pace with the main thread. A player's program lets each worker
// run at its own pace beside the frames. A scenario (a run on a clock of its own) orders them:
// each piece of background work is done at a fixed point of the scenario, because the main thread
// waits for its end where it first looks at it, so no dump follows the machine's speed or load.
// A pause before every worker pass (SUNVALE_SLOW_WORKERS_MS) slows the workers on purpose, to
// show that nothing depends on their pace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::os {

// On for a scenario: whoever hands work to a worker waits for its end where it next looks at
// it, instead of polling it or cutting it short.
void set_workers_ordered(bool ordered);
bool workers_ordered();

// The pause before each worker pass, in milliseconds: SUNVALE_SLOW_WORKERS_MS (read at the first
// call), else 0, until set_worker_pause_ms replaces it.
std::uint32_t worker_pause_ms();
void set_worker_pause_ms(std::uint32_t milliseconds);
// Every worker calls it before each pass of its loop (a resource, a frame, a step).
void pause_worker_pass();

// How long an ordered wait lasts at most: 120 s unless set.
std::uint32_t worker_wait_limit_ms();
void set_worker_wait_limit_ms(std::uint32_t milliseconds);

// What happens when an ordered wait runs out, given the message that names what was waited for.
// The default writes the message to standard error and ends the process at once with status 3:
// unwinding would join the very worker that did not end, and a scenario must never hang. Tests
// install a handler that records or throws; an empty one brings the default back.
using WorkerWaitFailure = std::function<void(const std::string& message)>;
void set_worker_wait_failure(WorkerWaitFailure handler);

// Waits until `ended_within(ms)` answers true (it may wait up to `ms` itself), within the limit.
// When the limit runs out it reports "... waited N s for <what> ..." and answers false (if the
// failure handler returns).
bool wait_for_worker(const std::string& what, const std::function<bool(std::uint32_t milliseconds)>& ended_within);
// The same for work without a wait of its own: `done` is asked every millisecond.
bool wait_until_worker_done(const std::string& what, const std::function<bool()>& done);

}  // namespace platform::os

// Scheduling priority of the calling thread.
#pragma once

namespace platform::os {

// Makes the calling thread run only when others leave the processor free (the lowest nice
// level). An ordinary Linux process may lower a thread's priority but never raise it back, so
// there is no way up again: callers that would raise it yield more often instead.
// False when the system refused. In a scenario (workers_ordered, worker_pace.h) it leaves the
// priority as it is: the main thread waits for the worker there.
bool lower_current_thread_priority();

}  // namespace platform::os

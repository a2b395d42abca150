// Thread priority through the thread's nice level.
#include "platform/os/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/os/worker_pace.h"

namespace platform::os {

bool lower_current_thread_priority() {
    // A scenario's main thread waits for its workers (workers_ordered): one at the lowest level
    // beside busy processes would barely run while it is waited for.
    if (workers_ordered()) return true;
    // On Linux each thread has its own nice value, set through its kernel id.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, 19) == 0;
}

}  // namespace platform::os

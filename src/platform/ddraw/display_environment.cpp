// The stand-in's display environment.
#include "platform/ddraw/display_environment.h"

namespace platform::ddraw {

// Keeps one environment, built on first use, which callers change through the returned reference
// and reset to defaults.
DisplayEnvironment& display_environment() {
    static DisplayEnvironment environment;
    return environment;
}

void reset_display_environment() { display_environment() = DisplayEnvironment{}; }

}  // namespace platform::ddraw

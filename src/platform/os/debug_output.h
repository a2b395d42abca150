// Text for whoever watches the program run: stderr, or a sink the program installs.
#pragma once

#include <functional>
#include <string>

namespace platform::os {

// Receives each text handed to debug_output, as it was given.
using DebugSink = std::function<void(const std::string& text)>;

// Sends `text` to the installed sink; without one, writes it to stderr as one line (a final
// "\r\n" or "\n" is replaced by one "\n"). Safe from any thread.
void debug_output(const std::string& text);

// Installs `sink` and answers the one it replaces; an empty sink restores stderr.
DebugSink set_debug_sink(DebugSink sink);

// True when a debugger or tracer is attached to the process.
bool debugger_present();

}  // namespace platform::os

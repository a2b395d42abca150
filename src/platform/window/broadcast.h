// The socket on which a process hears other processes' broadcasts. Internal to the window layer.
#pragma once

#include <string>

namespace platform::window::detail {

// Starts hearing broadcasts (once per start of the video layer) on a socket in the runtime
// folder; stops at its end, removing the socket and the folders it leaves empty.
void listen_for_broadcasts();
void stop_listening();
// Turns waiting datagrams into messages for this process's windows.
void receive_broadcasts();
bool listening();

}  // namespace platform::window::detail

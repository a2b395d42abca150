// The socket on which a process hears other processes' broadcasts. Internal to the window layer.
#pragma once

#include <string>

namespace platform::window::detail {

// The folder for lock files and sockets: $XDG_RUNTIME_DIR, else the configuration folder.
std::string runtime_folder();

// Starts hearing broadcasts (once per start of the video layer); stops at its end.
void listen_for_broadcasts();
void stop_listening();
// Turns waiting datagrams into messages for this process's windows.
void receive_broadcasts();
bool listening();

}  // namespace platform::window::detail

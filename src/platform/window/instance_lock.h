// One running copy per user: a named lock held for the process's life, and broadcasts that
// carry registered messages to the other running copies.
#pragma once

#include "platform/window/messages.h"

#include <cstdint>
#include <string>

namespace platform::window {

// A lock named across the user's processes: the file "<name>.lock" in the program's runtime folder
// (os::runtime_folder), held until destruction or the process ends; destruction removes the file,
// and the folder when it is left empty.
class InstanceLock {
public:
    explicit InstanceLock(const std::string& name);  // windows-1251
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another process (or another lock in this one) held the name first.
    bool already_existed() const { return existed_; }
    // This lock holds the name. False too when the lock file could not be made at all.
    bool held() const { return fd_ >= 0 && !existed_; }

private:
    int fd_ = -1;
    std::string path_;
    bool existed_ = false;
};

// Posts `message` to every window of this process that has a system window, and, for a
// registered message, to the windows of the user's other processes that registered the same
// name. False when the video layer is not started.
bool broadcast_message(std::uint32_t message, WParam wparam, LParam lparam);

}  // namespace platform::window

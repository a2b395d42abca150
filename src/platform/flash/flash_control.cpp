// Making the movie-player control: only through a factory someone set, as no player exists here.
#include "platform/flash/flash_control.h"

#include <mutex>
#include <utility>

namespace platform::flash {
namespace {

std::mutex& factory_lock() {
    static std::mutex lock;
    return lock;
}

ControlFactory& installed_factory() {
    static ControlFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<Control> create_control(ControlSite& site) {
    ControlFactory factory;
    {
        std::lock_guard<std::mutex> guard(factory_lock());
        factory = installed_factory();
    }
    return factory ? factory(site) : nullptr;
}

ControlFactory set_control_factory(ControlFactory factory) {
    std::lock_guard<std::mutex> guard(factory_lock());
    return std::exchange(installed_factory(), std::move(factory));
}

}  // namespace platform::flash

// A screen the scripts see under a global name while it shows. The screen publishes itself and
// withdraws on leaving; the farm's wiring (`wire_farm`) fills the two hooks with the script
// bindings' (script/), so screens never reach the binding layer, and without them (a test that
// wires nothing) nothing happens. A screen that publishes itself is listed as a slot in
// screen_script_global.cpp.
#pragma once

namespace sun_vale {

template <class Screen>
struct ScreenScriptGlobal {
    static inline void (*set)(Screen&) = nullptr;
    static inline void (*clear)(Screen&) = nullptr;

    static void publish(Screen& screen) {
        if (set) set(screen);
    }
    static void withdraw(Screen& screen) {
        if (clear) clear(screen);
    }
};

}  // namespace sun_vale

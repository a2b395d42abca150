// A screen the scripts see under a global name while it shows. The screen publishes itself and
// withdraws on leaving; the script bindings (script/) fill the two hooks before main, so screens
// never reach the binding layer, and without it (a test that opens no script) nothing happens.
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

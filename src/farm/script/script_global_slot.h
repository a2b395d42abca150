// One game object published as a script global. The slot remembers the object it was last set
// to, so an object that goes away clears the global only while it is still the one published (a
// newer screen of the same kind may have taken the name). For binding files only.
#pragma once

#include "kestrel/script/script_global.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

template <class T>
class ScriptGlobalSlot {
public:
    // Constant-initialised, so a slot at namespace scope is ready before any constructor runs.
    constexpr explicit ScriptGlobalSlot(const char* name) : name_(name) {}

    void set(T& object) {
        current_ = &object;
        quill::sun_vale::script_set_global(name_, object);
    }
    void clear(T& object) {
        if (current_ != &object) return;
        current_ = nullptr;
        quill::sun_vale::script_clear_global(name_);
    }

private:
    const char* name_;
    T* current_ = nullptr;
};

}  // namespace sun_vale

// Without tunable constants a reparse finds no file; no page of the program is ever patched.
#include "framework/services/mod_values.h"

#include "platform/window/message_box.h"

namespace Brio {

bool ReparseModValues() {
    platform::window::message_box(nullptr, "WARNING: No file changes detected.  Files parsed: \r\n  none",
                                  "MODVAL WARNING!", platform::window::box_style::IconWarning);
    return false;
}

}  // namespace Brio

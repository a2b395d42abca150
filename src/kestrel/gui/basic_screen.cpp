// Screens: the root control.
#include "kestrel/gui/basic_screen.h"

#include "kestrel/gui/control.h"
#include "quill/assertion.h"

namespace quill::kestrel {

// Hands out the screen's root control by reference and raises a runtime error while none is set;
// root_control_size goes through the same check, so it raises too.
Control& BasicScreen::control() const {
    if (!control_)
        raise_runtime_error({"src\\quill\\kestrel\\gui\\BasicScreen", __LINE__, "quill::kestrel::BasicScreen::control"},
                            "There is no control installed.");
    return *control_;
}

math::Dimensions2<int> BasicScreen::root_control_size() const { return control().dimensions(); }

}  // namespace quill::kestrel

// A single-line field of the design tools that lets through only what a decimal number is typed
// with: digits, '.' and the float suffix 'F'/'f'. Everything else is the engine's edit box.
#pragma once

#include "kestrel/gui/controls/edit_box.h"

namespace sun_vale {

class EditNumericBox : public quill::kestrel::EditBox {
public:
    // Created inside the parent widget, unstyled.
    explicit EditNumericBox(Brio::WidgetContainer* parent);
    ~EditNumericBox() override;

    // Other characters (a sign, a comma, blanks, control characters) are dropped silently; keys
    // that reach the box as key-downs are not filtered.
    void KeyChar(char16_t ch) override;

    // Whether the field lets the character through.
    static bool passes(char16_t ch);
};

}  // namespace sun_vale

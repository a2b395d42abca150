// The numeric field's character filter.
#include "farm/tools/edit_numeric_box.h"

#include <locale>

namespace sun_vale {

// Typed characters reach the engine's edit box through passes(), one at a time.
EditNumericBox::EditNumericBox(Brio::WidgetContainer* parent) : EditBox(parent) {}

EditNumericBox::~EditNumericBox() = default;

bool EditNumericBox::passes(char16_t ch) {
    // std::locale() is the current global locale. A '-' fails both tests.
    if (std::isdigit(static_cast<wchar_t>(ch), std::locale())) return true;
    return ch == u'.' || ch == u'F' || ch == u'f';
}

void EditNumericBox::KeyChar(char16_t ch) {
    if (passes(ch)) EditBox::KeyChar(ch);
}

}  // namespace sun_vale

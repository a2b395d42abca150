// Clipboard text in windows-1251, as the framework's edit widgets hold it.
#pragma once

#include <string>

namespace platform::window {

// False when there is no clipboard (the video layer is not started) or the system refused.
bool set_clipboard_text(const std::string& text);
// Characters windows-1251 lacks come out as '?'; empty when there is no text.
std::string clipboard_text();
// The clipboard's text in full Unicode (UTF-16); empty when there is none.
std::u16string clipboard_unicode_text();

}  // namespace platform::window

// Clipboard over SDL, converted between windows-1251 and UTF-8 at this edge.
#include "platform/window/clipboard.h"

#include "platform/text/conversion.h"
#include "platform/window/video.h"

#include <SDL.h>

namespace platform::window {

bool set_clipboard_text(const std::string& text) {
    if (!video_ready()) return false;
    // Text stops at its first zero byte, as the system's text format does.
    return SDL_SetClipboardText(text::narrow_to_utf8(text.c_str()).c_str()) == 0;
}

std::string clipboard_text() {
    if (!video_ready()) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string text = text::utf8_to_narrow(utf8);
    SDL_free(utf8);
    return text;
}

std::u16string clipboard_unicode_text() {
    if (!video_ready()) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::u16string text = text::utf8_to_wide(utf8);
    SDL_free(utf8);
    return text;
}

}  // namespace platform::window

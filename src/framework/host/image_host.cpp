// The process's image host and the defaults that need nothing above the host.
#include "framework/host/image_host.h"

#include <atomic>

#include "platform/window/clipboard.h"
#include "platform/window/keyboard.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {
// Keeps one process-wide host pointer and gives the host's default key, clipboard and error calls
// their platform or log backing. The pointer is atomic, so threads can read it while another sets
// it; it does not own the host.
std::atomic<ImageHost*> gProcessHost{nullptr};
}

// The derived host is already destroyed here, so virtual calls on this object reach ImageHost's
// own versions.
ImageHost::~ImageHost() { DeletePendingWidgets(); }

ImageHost* ImageHost::GetProcessHost() { return gProcessHost.load(); }

void ImageHost::SetProcessHost(ImageHost* host) { gProcessHost.store(host); }

bool ImageHost::IsKeyHeld(int32_t key) const { return platform::window::key_down(key); }

void ImageHost::ShowFatalErrorNarrow(const std::string& text) { quill::log_error().open() << text << '\n'; }

void ImageHost::CopyToClipboard(const std::string& text) { platform::window::set_clipboard_text(text); }

std::string ImageHost::GetClipboardText() { return platform::window::clipboard_text(); }

void ImageHost::DeleteWidgetLater(Widget* widget) {
    if (widget) mWidgetsToDelete.push_back(widget);
}

}  // namespace Brio

// The X11 side of the display server's answers (other systems keep SDL's word). Compiled alone:
// Xlib's names and macros (Window, None, Bool ...) must not reach the other sources of a batch.
#include "platform/window/display_server.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::window::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Reaches past SDL to the X server for a window's true size, and places a full-screen window by
// hand when no window manager would. Both entry points first get the X display and window handle
// through x11_handles; if that fails, real_client_size keeps SDL's size and
// cover_display_unmanaged answers false. The same happens in builds without X11.
bool x11_handles(SDL_Window* window, ::Display*& display, ::Window& handle) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller has, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return display != nullptr && handle != 0;
}

// A window manager that follows the desktop conventions announces itself on the root window.
bool manager_present(::Display* display, ::Window handle) {
    XWindowAttributes attributes;
    // Fetched for the root window of the screen this window is on, where the property is looked up
    // below.
    if (!XGetWindowAttributes(display, handle, &attributes)) return false;
    // True means look up only: None says nobody on this server has ever used the name, so no such
    // manager has run.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, attributes.root, check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
    // Success alone is not enough: a missing property also reports it, with type None and no
    // items.
    const bool present = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return present;
}
#endif

}  // namespace

Size real_client_size(SDL_Window* window) {
    Size size;
    if (!window) return size;
    // SDL's size goes in first and stays unless the server gives its own.
    SDL_GetWindowSize(window, &size.width, &size.height);
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window handle = 0;
    XWindowAttributes attributes;
    if (x11_handles(window, display, handle) && XGetWindowAttributes(display, handle, &attributes))
        size = {attributes.width, attributes.height};
#endif
    return size;
}

bool cover_display_unmanaged(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window handle = 0;
    // With a manager present the full-screen request is its business, and moving the window here
    // would work against it.
    if (!x11_handles(window, display, handle) || manager_present(display, handle)) return false;
    SDL_Rect bounds;
    // The display is the one SDL places the window on, so on a second screen the bounds start at
    // that screen's own x and y.
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) return false;
    XMoveResizeWindow(display, handle, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    XRaiseWindow(display, handle);
    // Sends the queued requests and waits until the server has handled them, so a real_client_size
    // call that follows does not read the size from before.
    XSync(display, False);
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace platform::window::detail

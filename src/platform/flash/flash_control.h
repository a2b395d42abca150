// The windowless movie-player control a widget hosts, and the site it reports to: no player exists here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::window {
class Cursor;
}

namespace platform::flash {

// Rectangles as the control speaks them: left, top, right, bottom.
struct ControlRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Answers of the site's event handler, with the values such controls expect.
constexpr int32_t kEventHandled = 0;
constexpr int32_t kEventUnknown = int32_t(0x80020003u);

// One argument of a control event: text, or anything else (held as no text).
struct EventArgument {
    bool isText = false;
    std::string text;  // 8-bit
};

// What the control asks of its host. Called on the host's thread, from within the control's calls.
class ControlSite {
public:
    virtual ~ControlSite() = default;
    // The control has something new to draw there (none: everything), in the site's coordinates.
    virtual void InvalidateRect(const ControlRect* rect) = 0;
    virtual void InvalidateAll() = 0;
    // An event by its dispatch number; answers kEventHandled or kEventUnknown.
    virtual int32_t Event(int32_t dispatchId, const std::vector<EventArgument>& arguments) = 0;
};

// The cursor the control last chose over itself.
enum class ControlCursor { Arrow, None, Other };

class Control {
public:
    virtual ~Control() = default;
    // The movie to play (a file name), and whether it can be shown without a window.
    virtual bool SetMovie(const std::string& path) = 0;
    virtual void SetTransparent() = 0;
    virtual bool Play() = 0;
    virtual void StopPlay() = 0;
    virtual bool IsPlaying() = 0;
    // Where it lies, in the site's coordinates.
    virtual void SetObjectRects(const ControlRect& position, const ControlRect& clip) = 0;
    // Draws its content into 32-bit pixels (width x height, `pitch` words a row), only inside `clip`.
    virtual void Draw(uint32_t* pixels, int32_t width, int32_t height, int32_t pitch, const ControlRect& clip) = 0;
    // A mouse message: message number, key flags, position packed x low and y high.
    virtual void WindowMessage(uint32_t message, uint32_t flags, uint32_t position) = 0;
    // The cursor it wants; `other` receives the cursor for ControlCursor::Other.
    virtual ControlCursor Cursor(const platform::window::Cursor** other) = 0;
};

// Makes a control reporting to `site`. No player is installed on this system, so this answers
// none unless a factory was set (tests set one).
std::unique_ptr<Control> create_control(ControlSite& site);

using ControlFactory = std::function<std::unique_ptr<Control>(ControlSite& site)>;
// Installs the factory create_control uses and answers the one it replaces; empty: none again.
ControlFactory set_control_factory(ControlFactory factory);

}  // namespace platform::flash

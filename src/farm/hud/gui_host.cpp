// The GUI's host interface.
#include "farm/hud/gui_host.h"

#include "kestrel/gui/screens/engine_screen_system.h"

namespace sun_vale {

// Gives the interface its destructor and reads the top screen's name through a chain of null
// checks, where a missing link yields an empty string.
GuiHost::~GuiHost() = default;

std::string top_screen_name(const GuiHost* host) {
    const quill::kestrel::ScreenSystem* screens = host ? host->screen_system() : nullptr;
    const quill::screens::Screen* top = screens ? screens->top_screen() : nullptr;
    return top ? top->name() : std::string();
}

}  // namespace sun_vale

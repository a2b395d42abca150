// What the pages and windows outside a farm day show a player, for a scenario's notes: the front
// end's screens and stored options when no game runs, the options, how-to-play and trophy pages,
// the trophy window, the save and load lists, a message, the in-game menu and the fly-catcher's
// field. Each writes lines only for the screen it knows.
#pragma once

#include <ostream>

namespace quill::kestrel {
class Control;
}

namespace quill::screens {
class Screen;
class ScreenSystem;
}  // namespace quill::screens

namespace sun_vale {

// Without a running game, all a note can tell: the screens, bottom first, and the options stored.
void write_front_end_state(std::ostream& out, const quill::screens::ScreenSystem& screens);

// Whether the control and every control it lies in are shown.
bool shown_up_to_root(const quill::kestrel::Control& control);

// The page or window the screen shows, when it is one of those above; nothing for another.
void write_page_aims(std::ostream& out, quill::screens::Screen& screen);

}  // namespace sun_vale

// What the pages and windows outside a farm day show a player, for a scenario's notes: the front
// end's screens and stored options when no game runs, the options, how-to-play and trophy pages,
// the trophy window, the save and load lists, a message, the in-game menu, the adventure's hint in
// use and the fly-catcher's field. Each writes lines only for the screen it knows.
#pragma once

#include <ostream>

namespace quill::screens {
class Screen;
class ScreenSystem;
}  // namespace quill::screens

namespace quill::wander_trail {
class WanderTrailGame;
}

namespace sun_vale {

// Without a running game, all a note can tell: the screens, bottom first, and the options stored.
void write_front_end_state(std::ostream& out, const quill::screens::ScreenSystem& screens);

// The adventure's hint once asked for: its charge while it fills again and the pointers it shows;
// nothing while it stands full and shows none.
void write_hint_in_use(std::ostream& out, const quill::wander_trail::WanderTrailGame& game);

// The page or window the screen shows, when it is one of those above; nothing for another.
void write_page_aims(std::ostream& out, quill::screens::Screen& screen);

}  // namespace sun_vale

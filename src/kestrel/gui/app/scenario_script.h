// A scenario's recorded input: how many updates to run, configuration values to start with, and
// window messages due at given update steps.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/messages.h"

namespace quill::kestrel {

struct ScenarioEvent {
    // Delivered before the update of this number (the first update is 1).
    int step = 0;
    std::uint32_t message = 0;
    platform::window::WParam wparam = 0;
    platform::window::LParam lparam = 0;
};

// The text form, one statement a line; "#" starts a comment, blank lines are skipped:
//   updates N                 the number of update steps to run (required, 1 to 1000000)
//   config KEY VALUE          an application configuration value, set before initialisation
//   draw every N              draws after every Nth update and after the last (1 to 1000000;
//                             without it every 4th, as a display slower than the updates draws)
//   S move X Y                at step S: the mouse moves to (X, Y) in client coordinates
//   S press BUTTON X Y        left, right or middle button down at (X, Y)
//   S release BUTTON X Y      that button up
//   S click X Y               left press and release at (X, Y)
//   S keydown KEY | keyup KEY | key KEY (down and up) | char CODE
//   S cut BYTES PATH          the file cut to that many bytes (a saved game damaged on the disk);
//                             PATH, the rest of the line, may hold blanks; load_scenario_script
//                             takes a relative one from the folder the program started in
//   S close                   the window's close box
//   S shot NAME               the frame drawn by update S is kept under NAME (letters, digits, "_", "-")
//   S note NAME               the application writes down its state after update S under NAME
//                             (the same characters), for a dump that follows a flow through time
//   live                      after the updates the program goes on with its own loop on the real
//                             clock until it ends (scripts that measure a running game start it
//                             so; a test never does, as its dump would then depend on time)
//   check PATTERN             a line of the final dump matches PATTERN, below the line the check
//                             before it matched (checks follow the dump's order)
//   check-not PATTERN         no line matches between the matches of the checks around it
//                             (scenario_checks.h has the pattern's form)
// KEY is a virtual-key number, a letter or digit, or one of escape, enter, space, tab, backspace.
// Steps never go back and never pass the number of updates.
// Drawing is most of a scenario's time; updates between drawn frames are what a machine whose
// display lags behind the updates runs too.
constexpr int kScenarioDefaultDrawEvery = 4;

struct ScenarioFileCut {
    // Done before the update of this number, before its events.
    int step = 0;
    std::int64_t bytes = 0;
    std::string path;
};

struct ScenarioShot {
    int step = 0;  // taken after this update was drawn
    std::string name;
};

struct ScenarioNote {
    int step = 0;  // taken after this update
    std::string name;
};

struct ScenarioCheck {
    bool present = true;  // "check"; false for "check-not"
    std::string pattern;
    int line = 0;  // where it stands in the input, for the message of a failed check
};

struct ScenarioScript {
    int updates = 0;
    int draw_every = kScenarioDefaultDrawEvery;
    bool live = false;
    std::vector<std::pair<std::string, std::string>> config;
    std::vector<ScenarioEvent> events;
    std::vector<ScenarioFileCut> cuts;
    std::vector<ScenarioShot> shots;
    std::vector<ScenarioNote> notes;
    std::vector<ScenarioCheck> checks;
};

// Throws quill::Exception naming `source` and the line for text that breaks the form above.
ScenarioScript parse_scenario_script(std::istream& in, const std::string& source);
// Reads the file through the platform's file layer; a missing file throws too.
ScenarioScript load_scenario_script(const std::string& path);

}  // namespace quill::kestrel

// The game's start-up and shutdown: configuration defaults, the application, quest patches,
// documents, skins, scripts, options, the first screen, the menu music, the main loop, and back.
#pragma once

#include <functional>
#include <string>

namespace sun_vale {

class App;
class FarmScreenSystem;

// What a run adds to the sequence. A player's run takes the defaults; a scenario or a test
// initialises and loops the application its own way.
class GameRun {
public:
    virtual ~GameRun() = default;

    // The application as made, before its initialisation: its own options, its data folder.
    virtual void prepare(App& /*app*/) {}
    // The application's initialisation.
    virtual void initialise(App& app);
    // The first screen, on the system's session: the logos while loading shows its progress,
    // otherwise the main menu.
    virtual void push_first_screen(FarmScreenSystem& system, bool show_load_progress);
    // The main loop, until the program quits.
    virtual void run_loop(App& app);
    // After the loop, while the application still stands.
    virtual void loop_ended(App& /*app*/) {}
};

// The window icon: a PNG the build makes from the sample sources.
constexpr char kWindowIconFile[] = "data/icons/sunvale_48.png";
// The optional animation of the screen-change effect.
constexpr char kChangeScreenEffectFile[] = "data/change_screen_effect/animation.a3d";
// The menu's playlist and the node of its fade speeds in the common document.
constexpr char kMenuPlaylist[] = "data/music/menu_list.txt";
constexpr char kMusicPlayerNode[] = "root/common/music_player";
constexpr float kDefaultMusicFadeSpeed = 0.002f;
// Opened after exit in survey mode, when it exists in the current folder.
constexpr char kSurveyFile[] = "survey.url";

// When the change-screen animation exists (in an archive or on the disk), the screen system gets
// an effect of it in opaque black, switched off as the farm keeps it.
void install_change_screen_effect(FarmScreenSystem& system);

// Runs the start-up, the main loop and the shutdown in the current folder, which holds the data.
// A second copy of the program touches none of its files: the running copy comes to the front and
// this one ends at once. Always answers 0: a failure from the first screen to the end of the loop
// is reported and the shutdown goes on.
int game_main(GameRun& run);

// Runs `steps`; a failure that escapes is reported (its message and the name of its class, or
// "unknown exception" for what is not a standard exception) and its report text answered. No
// failure gives an empty text.
std::string run_reporting_failure(const std::function<void()>& steps);

}  // namespace sun_vale

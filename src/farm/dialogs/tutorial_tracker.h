// The tutorial screens of a farm game: one step at a time, each shown once per player. The
// dialogs cannot see the screens, so the screen is shown through a maker the screens fill in the
// farm's wiring; the tracker owns the screen shown.
#pragma once

#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel {
class BasicScreen;
}

namespace sun_vale {

class Farm;
class Game;
class GameHost;

class TutorialScreenMaker {
public:
    virtual ~TutorialScreenMaker() = default;
    // The screen of the step, shown modally over the player's place; `target` (may be null) is
    // the point the step aims at. Null when the session has no screens.
    virtual std::unique_ptr<quill::kestrel::BasicScreen> show(GameHost& session, const std::string& step,
                                                              const quill::math::Point2<int>* target) = 0;
    // Whether the screen it showed is still shown, or about to be.
    virtual bool shown(const quill::kestrel::BasicScreen& screen) const = 0;
};

// The maker of the program; null takes it away. Not owned.
void set_tutorial_screen_maker(TutorialScreenMaker* maker);
TutorialScreenMaker* tutorial_screen_maker();

class TutorialTracker {
public:
    // The switch that builds the screens: the running game's flag, set by the difficulty screen.
    static constexpr char kSwitchFlag[] = "tutorial_enabled";

    explicit TutorialTracker(Game& game);
    ~TutorialTracker();
    TutorialTracker(const TutorialTracker&) = delete;
    TutorialTracker& operator=(const TutorialTracker&) = delete;

    // False when the player has seen the step or a tutorial screen is still up; else the step
    // counts as seen, and with the switch on its screen is shown, aimed at the target when the
    // target word names an object that exists now. A screen no longer shown is let go first.
    bool show_step(GameHost& session, const std::string& target, const std::string& step);

    bool switched_on() const;
    // The screen held; null when none.
    quill::kestrel::BasicScreen* screen() const { return screen_.get(); }
    // The step of the screen held; empty when none.
    const std::string& step() const { return step_; }

    // The farm day's tutorial, asked every update while the day's screen is on top and its day
    // runs; with the switch on, at most one step a call: the day's welcome ("first_day"), then
    // the first plant that wants water ("water"), the first pest (the tutorial dialog
    // "first_bug"), and the first plant that bears ("flower"). The plant steps make the plant
    // the game's tutorial plant. Nothing while a step's screen or a tutorial dialog shows.
    void show_farm_steps(GameHost& session, Farm& farm);

private:
    // Lets go of a screen that is no longer shown nor about to be.
    void release_closed_screen();

    // A plant step for the first plant that passes the test, unless the player has seen it;
    // only once the target word finds the plant's place.
    template <class Test>
    bool show_plant_step(GameHost& session, Farm& farm, const std::string& target, const std::string& step, Test test);

    Game* game_;
    std::unique_ptr<quill::kestrel::BasicScreen> screen_;
    std::string step_;
};

}  // namespace sun_vale

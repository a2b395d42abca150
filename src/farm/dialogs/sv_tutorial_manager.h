// The game's tutorials: a queue of started tutorials and a dialog manager per screen name, so a
// tutorial shown over one screen stays with that screen; completion requests that move a
// tutorial page on, pause flags that stop the farm, points the tutorials aim at, and the saved
// state of all of it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <deque>
#include <map>
#include <set>
#include <string>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Game;
class SVDialogManager;
class SVTutorialSpotFactory;

// Owned by the game, which steps it first in its update. Game thread only.
class SVTutorialManager {
public:
    using Point = quill::math::Point2<int>;
    using DialogManagerPtr = boost::shared_ptr<SVDialogManager>;

    explicit SVTutorialManager(Game& game);
    virtual ~SVTutorialManager();
    SVTutorialManager(const SVTutorialManager&) = delete;
    SVTutorialManager& operator=(const SVTutorialManager&) = delete;

    // The top screen's manager: a requested completion moves its dialog on, a queued tutorial
    // starts when no dialog runs, the manager is updated, its control joins the top screen, and
    // the dialogs of the other screens are hidden until their screen is on top again.
    void update(float seconds);

    // "root/tutorials/" + name: the tutorial's dialog node in the "tutorial" document.
    static std::string tutorial_path(const std::string& name) { return "root/tutorials/" + name; }

    // An empty screen name means the top screen's.
    void push_tutorial(const std::string& name, const std::string& screen);
    // The top screen's first queued name, removed; empty when none.
    std::string pop_tutorial();
    bool have_tutorials() const;

    // The top screen's manager, made on first use.
    DialogManagerPtr dialog_manager();
    // Null when the top screen has none yet.
    DialogManagerPtr find_dialog_manager() const;
    const std::map<std::string, DialogManagerPtr>& dialog_managers() const { return dialog_managers_; }
    // Per screen name: the tutorials waiting to start, and the one that runs (or last ran).
    const std::map<std::string, std::deque<std::string>>& queues() const { return queues_; }
    const std::map<std::string, std::string>& current_tutorials() const { return current_tutorials_; }

    // The tutorial that runs (or last ran) on the top screen; empty when none.
    std::string current_tutorial() const;
    void set_current_tutorial(const std::string& name);
    // The three do nothing without a current tutorial.
    void request_completion();
    bool completion_requested() const;
    void clear_completion_request();
    void set_paused(bool paused);
    // Only while the top screen's dialog shows on the top screen and its tutorial is paused.
    bool pauses_game() const;

    void set_tutorial_position(const std::string& key, const Point& point) { positions_[key] = point; }
    // (0, 0) for a key never stored.
    Point tutorial_position(const std::string& key) const;

    // Shows the dialog control of the player's place (when one runs) over that place.
    void attach_dialog_control();
    // The handle of the playing sound, 0 when none.
    int play_sound(const std::string& name);
    // Where the player is (`GameHost::player_place`); empty without a session.
    std::string top_screen_name() const;

    // Version 0, positions, completion requests, paused flags, current tutorials and the dialog
    // managers (each screen's with its own state); the queues are not kept. The
    // "bouquets_screen" manager is left out of the file only: its running dialog goes on.
    void write(quill::io::OStream& out) const;
    // Replaces what it reads; a failing read stops there, keeping what came before.
    void read(quill::io::IStream& in);

private:
    DialogManagerPtr make_dialog_manager();
    void start_tutorial(SVDialogManager& manager);

    std::map<std::string, Point> positions_;
    Game* game_;
    std::map<std::string, std::deque<std::string>> queues_;
    std::map<std::string, DialogManagerPtr> dialog_managers_;
    std::set<std::string> completion_requests_;
    std::map<std::string, bool> paused_;
    std::map<std::string, std::string> current_tutorials_;
    boost::shared_ptr<SVTutorialSpotFactory> spot_factory_;
};

}  // namespace sun_vale

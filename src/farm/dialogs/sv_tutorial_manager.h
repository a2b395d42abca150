// The game's tutorials: the queue of tutorials per screen, the current tutorial, and the pause
// flag per screen. The least the running game asks; the tutorial pages join it with the dialogs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::gui {
class DialogManager;
}

namespace sun_vale {

class Game;

class SVTutorialManager {
public:
    using Callback = std::function<void()>;

    explicit SVTutorialManager(Game& game) : game_(&game) {}

    // Starts the first tutorial queued for the current screen when none is current.
    void update(float seconds);

    // The current tutorial's path ("root/tutorials/<name>"), empty when none.
    const std::string& current() const { return current_; }
    bool has_current() const { return !current_.empty(); }
    // A current tutorial shows its page as long as it runs.
    bool shows_page() const { return has_current(); }
    bool holds_game() const { return false; }
    // The current tutorial ends and its callback runs.
    void complete_current();
    // Forgets a tutorial's callback.
    void clear_tutorial(const std::string& path);
    // Starts the tutorial at once (replacing the current one).
    void start(const std::string& path, Callback callback = Callback());

    // Appends the tutorial name to the queue of the screen (empty: the current screen).
    void queue(const std::string& screen, const std::string& name);
    bool has_queued(const std::string& screen) const;
    void drop_first_queued(const std::string& screen);
    const std::deque<std::string>* queued(const std::string& screen) const;
    void set_callback(const std::string& path, Callback callback) { callbacks_[path] = std::move(callback); }

    // Pause flags per screen name; setting for an empty name does nothing.
    void set_pause(const std::string& screen, bool paused);
    bool is_paused(const std::string& screen) const { return paused_.count(screen) != 0; }

    // The dialog manager kept for the top screen; null while none is kept.
    quill::kestrel_game::gui::DialogManager* dialog_manager() const { return dialog_manager_; }
    void set_dialog_manager(quill::kestrel_game::gui::DialogManager* manager) { dialog_manager_ = manager; }

    // The current screen's name (the top screen's); empty without one.
    std::string current_screen() const;

    // Version 0, the current tutorial and the queues (screen, then its names); callbacks and
    // pauses belong to the running screens and are not kept.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    Game* game_;
    std::string current_;
    std::map<std::string, std::deque<std::string>> queues_;
    std::map<std::string, Callback> callbacks_;
    std::set<std::string> paused_;
    quill::kestrel_game::gui::DialogManager* dialog_manager_ = nullptr;
};

}  // namespace sun_vale

// The screen that prepares a hidden-object mini-game while a loading animation plays: a worker
// thread loads the session's resources; once it has ended, a new game opens its scenario at the
// start scene (a resumed one goes on where it was left), and after at least "deny_skip_anim"
// seconds the screen closes and hands the game to the session, which shows it on the mini-game's
// screen.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "farm/rules/game_views.h"
#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel
namespace quill::kestrel_game {
class GameResources;
}

namespace sun_vale {

class Game;
class GuiHost;
class HiddenMiniGameGame;

class LoadingHiddenMiniGameScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "loading_hidden_mini_game_screen";
    static constexpr char kSkinPath[] = "root/screens/loading_hidden_mini_game_screen";
    static constexpr char kScenarioPath[] = "root/wander_trail/scenario";

    // Reads "root/mini_games/<name>", fills the farm's completion list from "compleat_actions",
    // takes the suspended game (or makes a new one named `name`) and starts the worker.
    LoadingHiddenMiniGameScreen(GuiHost& session, Game& farm, const std::string& name,
                                const boost::shared_ptr<HiddenMiniGameGame>& suspended);
    // Waits for the worker.
    ~LoadingHiddenMiniGameScreen() override;

    // Once the worker has ended: the game opens its start scene (unless resumed); then the screen
    // closes when it has been up longer than "deny_skip_anim".
    void calculate(float seconds) override;
    void draw(Brio::Graphics& g) override;
    // Hands the prepared game to the session; a game still being prepared waits for the next
    // time the screen stops being the top one.
    void on_focus_lost() override;

    const boost::shared_ptr<HiddenMiniGameGame>& game() const { return game_; }
    const std::string& mini_game_name() const { return name_; }
    const std::string& start_scene() const { return start_scene_; }
    float deny_skip_anim() const { return deny_skip_anim_; }
    float elapsed() const { return elapsed_; }
    bool resumed() const { return resumed_; }
    bool failed() const { return failed_; }
    bool prepared() const { return prepared_; }
    bool handed_over() const { return handed_over_; }
    // The worker has ended (the next frame takes over what it loaded).
    bool worker_done() const { return worker_done_; }
    bool has_animation() const { return animation_ != nullptr; }

protected:
    // The worker's work: loads the resource set when nothing of it is loaded yet.
    virtual void load_in_background();
    // The worker is started by the constructor; tests replace the work and start it themselves.
    struct DeferWorker {};
    LoadingHiddenMiniGameScreen(GuiHost& session, Game& farm, const std::string& name,
                                const boost::shared_ptr<HiddenMiniGameGame>& suspended, DeferWorker);
    void start_worker();

private:
    void finish_preparing();

    GuiHost* session_;
    Game* farm_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> actions_;
    boost::shared_ptr<HiddenMiniGameGame> game_;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources_;
    std::string name_;
    std::string start_scene_;
    bool failed_ = false;
    bool resumed_ = false;
    bool prepared_ = false;
    bool handed_over_ = false;
    std::thread worker_;
    std::atomic<bool> worker_done_{false};
    float deny_skip_anim_ = 0;
    float elapsed_ = 0;
    std::unique_ptr<quill::kestrel::a3d::AnimationRender> animation_;
};

// Installs the farm's two hooks into the adventure layer: its action names for the designer's
// chooser and the reader of "set_mark_to_sv". They stay for the run.
void install_hidden_mini_game_hooks();

// The loading screen of the hidden-object scene for the game's views; the suspended game comes as
// the farm keeps it (empty, or the hidden-object game).
std::unique_ptr<quill::screens::Screen> make_hidden_object_loading_screen(GuiHost& session, Game& game,
                                                                          const std::string& scene,
                                                                          const boost::shared_ptr<void>& saved_game);

}  // namespace sun_vale

// The hidden-object mini-game's loading screen, its worker and the farm's hooks.
#include "farm/minigames/hidden_object/loading_hidden_mini_game_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/action_reader.h"
#include "adventure/core/actions_property_value_selecter.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "farm/hud/gui_host.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/rules/actions/game_actions.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/mini_game_screens.h"
#include "farm/towns/actions_property_value_selecters.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/worker_pace.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Two threads share the work here. The constructor reads the settings, picks the new or suspended
// game and starts the worker, which touches nothing but the resource set. The frame step polls an
// atomic flag; once it is set, finish_preparing joins the thread, gives the set to the session and
// opens the scenario on the main thread. The screen then pops itself, and losing the focus is what
// passes the game on. The flags for prepared, failed and handed over keep each of these steps from
// happening twice or too early.
constexpr char kMiniGamesPath[] = "root/mini_games/";
constexpr char kMiniGamesManagerId[] = "mini_games";
constexpr char kLoadingGroup[] = "loading";

}  // namespace

void install_hidden_mini_game_hooks() {
    quill::wander_trail::set_extra_action_names(add_farm_adventure_actions);
    quill::wander_trail::set_extra_action_reader(set_mark_from_mini_game_event);
}

LoadingHiddenMiniGameScreen::LoadingHiddenMiniGameScreen(GuiHost& session, Game& farm, const std::string& name,
                                                         const boost::shared_ptr<HiddenMiniGameGame>& suspended)
    : LoadingHiddenMiniGameScreen(session, farm, name, suspended, DeferWorker{}) {
    // The delegated constructor has finished by now, so the thread finds each member initialised.
    // A derived class that overrides load_in_background needs the DeferWorker form and its own
    // start_worker call, because a virtual call made while this constructor runs does not reach
    // the override.
    start_worker();
}

LoadingHiddenMiniGameScreen::LoadingHiddenMiniGameScreen(GuiHost& session, Game& farm, const std::string& name,
                                                         const boost::shared_ptr<HiddenMiniGameGame>& suspended,
                                                         DeferWorker)
    : SVBasicScreen(*session.screen_system(), kSkinPath, kName), session_(&session), farm_(&farm), name_(name) {
    // For the name "attic" the settings come from "root/mini_games/attic" and the completion list
    // from "root/mini_games/attic/actions".
    const std::string path = kMiniGamesPath + name;
    settings_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId);
    start_scene_ = settings_->get_string("start_scene", "");
    deny_skip_anim_ = settings_->get_float("deny_skip_anim", 0.0f);
    const std::string play_list = settings_->get_string("play_list", "");
    if (!play_list.empty()) play_music_playlist(play_list, "random", farm);
    const std::string animation_path = settings_->get_string("a3d_anim_path", "");
    if (!animation_path.empty() && SVResourceManager::has_instance())
        if (const auto animation = SVResourceManager::instance().get_animation(kLoadingGroup, animation_path)) {
            animation_ = std::make_unique<quill::kestrel::a3d::AnimationRender>();
            animation_->set_animation(animation);
        }

    // The farm's list for this mini-game's completion, refilled whenever the designer edits it.
    actions_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path + "/actions", kMiniGamesManagerId);
    const std::string actions_path = path + "/actions";
    // The updater captures the farm pointer and a copy of the path rather than the screen, so it
    // reads no member of this object.
    Game* owner = farm_;
    actions_->get_string("compleat_actions", "",
                         quill::properties::make_property_value_updater<const std::string&>(
                             [owner, actions_path](const std::string& list) {
                                 quill::kestrel_game::logic::ActionList read;
                                 Game::describe_actions(list, actions_path, kMiniGamesManagerId, read);
                                 // A new list is built on each call, so entries read from an
                                 // earlier text are not carried over into it.
                                 auto complete = boost::make_shared<ConditionalActions>();
                                 for (const auto& action : read) complete->push_back(ConditionalAction{action, action});
                                 owner->set_scene_complete_actions(complete);
                             }));

    if (suspended) {
        // A suspended game keeps its own name and scene: resumed_ makes finish_preparing return
        // before it opens the scenario.
        game_ = suspended;
        resumed_ = true;
    } else {
        game_ = boost::make_shared<HiddenMiniGameGame>();
        game_->set_name(name);
    }
    quill::kestrel_game::logic::BaseGameSession& base = session.base_session();
    // A set the session already has is taken over, and when it holds loaded entries the worker has
    // nothing to load.
    resources_ = base.resources();
    if (!resources_)
        resources_ =
            boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "hidden_sounds");
    control().set_dimensions(session.app_size());
}

LoadingHiddenMiniGameScreen::~LoadingHiddenMiniGameScreen() {
    // Destroying a joinable std::thread ends the program, and the worker still uses this object's
    // members until it returns.
    if (worker_.joinable()) worker_.join();
}

void LoadingHiddenMiniGameScreen::start_worker() {
    // In a scenario the load runs here, on the main thread, so it has ended at the screen's first
    // step whatever the machine's pace.
    if (platform::os::workers_ordered()) {
        // No thread exists on this path, so worker_ stays unjoinable and the later joins are
        // skipped.
        load_in_background();
        worker_done_ = true;
        return;
    }
    worker_ = std::thread([this] {
        platform::os::pause_worker_pass();
        load_in_background();
        // Set last, so a frame that sees the flag knows the load is over and its join will hardly
        // wait.
        worker_done_ = true;
    });
}

void LoadingHiddenMiniGameScreen::load_in_background() {
    // Only the set, which nothing else reads until the worker has ended.
    if (resources_->loaded_count() == 0) {
        resources_->build_lists();
        resources_->load_all();
    }
}

// On the main thread, after the join: the session gets the loaded set, and a new game opens its
// scenario, whose documents and scene objects belong to the main thread.
void LoadingHiddenMiniGameScreen::finish_preparing() {
    // The join comes before resources_ is used, which makes all the worker's writes visible to
    // this thread. Later frames call this again, find nothing to join and return at the prepared_
    // check.
    if (worker_.joinable()) worker_.join();
    if (prepared_) return;
    prepared_ = true;
    quill::kestrel_game::logic::BaseGameSession& base = session_->base_session();
    base.set_resources(resources_);
    if (resumed_) return;
    if (!game_->set_scenario(kScenarioPath)) {
        // The screen still closes after its minimum time, but on_focus_lost refuses to hand over a
        // failed game.
        failed_ = true;
        return;
    }
    // A start scene the scenario does not know gives a negative index and falls back to scene 0;
    // an index of 2 is used as it is.
    const std::int32_t index = game_->scenario() ? game_->scenario()->index_of(start_scene_) : -1;
    // A scene that cannot be built stops the hand-over.
    if (!game_->start_scene(index < 0 ? 0 : index)) failed_ = true;
}

void LoadingHiddenMiniGameScreen::calculate(float seconds) {
    elapsed_ += seconds;
    // The worker runs beside the frames; the screen polls it without waiting on it.
    if (worker_done_ || !worker_.joinable()) {
        finish_preparing();
        // The comparison is strict: with a "deny_skip_anim" of 3 and steps of 0.5, the screen
        // stays at 3.0 and pops at 3.5.
        if (deny_skip_anim_ < elapsed_ && !handed_over_) pop_self(*this);
    }
    if (animation_) animation_->update(seconds);
}

void LoadingHiddenMiniGameScreen::draw(Brio::Graphics& g) {
    if (animation_) animation_->render(g);
}

void LoadingHiddenMiniGameScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    // Another screen covering this one also takes the focus, so losing it does not by itself mean
    // that the game is ready.
    if (!prepared_ || failed_ || handed_over_) return;
    // Set before the calls below, so that a focus change during them cannot hand the game over a
    // second time.
    handed_over_ = true;
    farm_->attach_hidden_game();
    quill::kestrel_game::logic::BaseGameSession& base = session_->base_session();
    base.set_game(game_, true);
    if (SVResourceManager::has_instance()) SVResourceManager::instance().release_group(kLoadingGroup);
}

// The suspended game comes as the farm keeps it: empty, or the hidden-object game.
std::unique_ptr<quill::screens::Screen> make_hidden_object_loading_screen(GuiHost& session, Game& game,
                                                                          const std::string& scene,
                                                                          const boost::shared_ptr<void>& saved_game) {
    // The cast from void holds only if the pointer was stored as a BaseGame. An empty pointer or a
    // game of another type ends up null, and the screen then makes a new game.
    const auto suspended = boost::dynamic_pointer_cast<HiddenMiniGameGame>(
        boost::static_pointer_cast<quill::kestrel_game::logic::BaseGame>(saved_game));
    return std::make_unique<LoadingHiddenMiniGameScreen>(session, game, scene, suspended);
}

}  // namespace sun_vale

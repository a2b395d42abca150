// The adventure game screen: messages, loading worker, menus and keys.
#include "adventure/interface/wander_trail_game_screen.h"

#include <boost/smart_ptr/make_shared.hpp>
#include <luabind/lua_include.hpp>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/come_up_from_point_image_renderable.h"
#include "adventure/interface/game_menu_screen.h"
#include "adventure/interface/interface_control.h"
#include "adventure/interface/loading_progress_renderable.h"
#include "adventure/interface/options_screen.h"
#include "adventure/objects/close_up.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/tools/actions_debugger.h"
#include "adventure/tools/create_input_mask_control.h"
#include "adventure/tools/problem_report.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/script/script_host.h"
#include "platform/os/worker_pace.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::BaseAction;

namespace {

// Runs the adventure's screen from messages on the session's dispatcher and from key presses.
// Attaching a game builds its interface panel; attaching a scene starts a worker thread that loads
// its resources while a progress bar takes the panel's place. The main thread polls that worker in
// calculate, and loads end through stop_loading_resources, which joins the worker or, after this
// timeout, leaves it behind. Visibility and freezing of the three control layers are counters, so
// hides and shows have to be paired. Menus are pushed as modal screens, and their result is read
// when this screen regains focus.
std::atomic<std::int64_t> loading_stop_timeout_ms{30000};

constexpr float kCameraSpeed = 500.0f;
constexpr float kCameraAcceleration = 5000.0f;

// Virtual-key codes of the screen's keys.
enum ScreenKey : std::int32_t {
    kKeyEscape = 27,
    kKeyF = 70,
    kKeyG = 71,
    kKeyI = 73,
    kKeyL = 76,
    kKeyM = 77,
    kKeyN = 78,
    kKeyP = 80,
    kKeyR = 82,
    kKeyS = 83,
    kKeyU = 85,
    kKeyF1 = 112,
    kKeyF10 = 121,
    kKeyF11 = 122,
};

}  // namespace

// What the main thread and the worker share: the resources (kept alive by the worker too, so a
// worker given up on never outlives them), the stop flag, and the end the main thread waits for.
struct WanderTrailGameScreen::LoadingJob {
    boost::shared_ptr<SceneResourcesObject> resources;
    // Atomic because the worker reads it without taking the lock; it is looked at only between two
    // load steps.
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable ended_signal;
    // Guarded by lock, so an end signalled before the main thread starts waiting is still seen.
    bool ended = false;

    // Returns true at once if the worker has already ended and false if the time runs out; the
    // predicate makes stray wake-ups harmless.
    bool wait_end(std::uint32_t milliseconds) {
        std::unique_lock<std::mutex> guard(lock);
        return ended_signal.wait_for(guard, std::chrono::milliseconds(milliseconds), [this]() { return ended; });
    }

    // Loads one step per pass until load_step returns false or a stop is asked for, so a stop
    // takes effect only after the step in progress.
    void run() {
        try {
            while (!stop.load()) {
                platform::os::pause_worker_pass();
                if (!resources->load_step()) break;
            }
        } catch (const std::exception& failure) {
            // An exception leaving a thread's function would terminate the program, so it is
            // logged here and the run still reaches its end signal.
            log_error().open() << "Loading the scene's resources failed: " << failure.what() << '\n';
        }
        // Reached after a full load, a stop and a caught failure alike; without it the main thread
        // would wait out its whole timeout.
        std::lock_guard<std::mutex> guard(lock);
        ended = true;
        ended_signal.notify_all();
    }
};

kestrel::VotingResult WanderTrailGameScreen::InputHandler::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::KeyPressEvent*>(&event) != nullptr;
}

kestrel::HandlingResult WanderTrailGameScreen::InputHandler::on_event(const kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const kestrel::KeyPressEvent*>(&event);
    // Only presses nobody has handled are passed on, and the handler returns false even then, so
    // it never claims the key for itself.
    if (press && !event.handler()) screen_->on_key(*press);
    return false;
}

WanderTrailGameScreen::WanderTrailGameScreen(kestrel_game::gui::GameScreenSystem& system)
    : BaseGameScreen(system), key_input_(std::make_shared<InputHandler>(this)) {
    control().add_child(key_input_.get());
    // Without a session there is no dispatcher: the screen then connects to nothing and its
    // renderables get a null one.
    kestrel_game::logic::ActionDispatcher* dispatcher =
        system.game_session() ? &system.game_session()->action_dispatcher() : nullptr;
    if (dispatcher) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        // One handler serves all eleven messages and on_message sorts them by id. It captures
        // this, so the connections must end before the screen does.
        const kestrel_game::logic::ActionHandler handler = [this](const BaseAction& message) { on_message(message); };
        for (const kestrel_game::logic::ActionId* id :
             {&names::attach_game, &names::detach_game, &names::attach_scene, &names::detach_scene,
              &names::show_control_layer, &names::freeze_control_layer, &names::set_sub_layer_min_priority,
              &names::want_game_menu, &names::app_lost_focus, &names::take_camera, &names::create_input_mask})
            connections_->connect(*id, handler);
    }
    renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
}

WanderTrailGameScreen::~WanderTrailGameScreen() {
    // The game normally ends before its screen goes; a worker still running must not outlive it.
    stop_loading_resources();
    renderables_.reset();
    connections_.reset();
    options_screen_.reset();
    game_menu_.reset();
    key_input_.reset();
    input_mask_tool_.reset();
    interface_control_.reset();
}

bool WanderTrailGameScreen::loading_stop_requested() const {
    // The local copy keeps the job alive while its flag is read; with no job the answer is false.
    const std::shared_ptr<LoadingJob> job = loading_job_;
    return job && job->stop.load();
}

// The value is shared by all screens and is read at the next stop, so a wait already under way
// keeps its old limit.
void WanderTrailGameScreen::set_loading_stop_timeout(std::chrono::milliseconds timeout) {
    loading_stop_timeout_ms.store(timeout.count());
}

void WanderTrailGameScreen::send(const BaseAction& message) {
    // With no session the message is silently dropped.
    if (const auto& session = game_screen_system().game_session()) session->action_dispatcher().dispatch(message);
}

// The id alone decides which action type the message is cast to, unchecked. A sender that pairs an
// id with another type causes undefined behaviour.
void WanderTrailGameScreen::on_message(const BaseAction& message) {
    if (message.id == names::attach_game) {
        attach_game(static_cast<const kestrel_game::logic::AttachGameAction&>(message).game.get());
    } else if (message.id == names::detach_game) {
        detach_game();
    } else if (message.id == names::attach_scene) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // An attached object that is not a WanderTrailScene starts no loading.
        if (const auto scene = boost::dynamic_pointer_cast<WanderTrailScene>(object)) start_loading(scene->resources());
    } else if (message.id == names::detach_scene) {
        stop_loading_resources();
    } else if (message.id == names::show_control_layer || message.id == names::freeze_control_layer ||
               message.id == names::set_sub_layer_min_priority) {
        on_layer_message(message);
    } else if (message.id == names::want_game_menu) {
        show_game_menu();
    } else if (message.id == names::app_lost_focus) {
        // Losing focus opens a menu only if none is open yet, so repeated losses do not stack
        // menus.
        if (!game_menu_ && !own_game_menu_open() && is_pause_on_lost_focus()) show_game_menu();
    } else if (message.id == names::take_camera) {
        take_camera(message);
    } else if (message.id == names::create_input_mask) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        if (const auto material = boost::dynamic_pointer_cast<MaterialSceneObject>(object)) {
            // The tool stays until calculate finds it done and detaches it.
            input_mask_tool_ = std::make_shared<CreateInputMaskControl>(material);
            attach_control(input_mask_tool_.get(), 2, 0);
        }
    }
}

void WanderTrailGameScreen::attach_game(kestrel_game::logic::BaseGame* game) {
    // Zero means shown and not frozen, so a new game starts with all three layers usable whatever
    // the last one left behind.
    shown_ = {};
    unfrozen_ = {};
    for (std::int32_t layer = 0; layer < 3; ++layer) apply(layer);
    interface_control_ = create_interface_control(game);
    if (!interface_control_) return;
    interface_control_->set_dimensions(root_control_size());
    attach_control(interface_control_.get(), 1, 0);
}

void WanderTrailGameScreen::detach_game() {
    renderables_->clear();
    if (interface_control_) {
        interface_control_->detach_from_parent();
        interface_control_.reset();
    }
    // Covers a game that ends without its scene having been detached; if the load has already been
    // stopped, this finds nothing to do.
    stop_loading_resources();
}

std::shared_ptr<kestrel::Control> WanderTrailGameScreen::create_interface_control(kestrel_game::logic::BaseGame* game) {
    auto panel = std::make_shared<WTInterfaceControl>();
    panel->set_game(game);
    return panel;
}

void WanderTrailGameScreen::show_game_menu() {
    // The screen system is handed a bare pointer, so game_menu_ has to keep the menu alive until
    // on_focus_gained has read its choice.
    game_menu_ = std::make_shared<GameMenuScreen>(game_screen_system());
    game_screen_system().push_modal_screen(game_menu_.get());
}

bool WanderTrailGameScreen::is_control_layer_visible(std::int32_t layer) const {
    // Layers outside 0 to 2 have no counter and count as visible, just as they count as not frozen
    // below.
    return layer < 0 || layer > 2 || shown_[static_cast<std::size_t>(layer)] >= 0;
}

bool WanderTrailGameScreen::is_control_layer_frozen(std::int32_t layer) const {
    // A freeze lowers this counter, so one below zero means more freezes than thaws.
    return layer >= 0 && layer <= 2 && unfrozen_[static_cast<std::size_t>(layer)] < 0;
}

void WanderTrailGameScreen::on_layer_message(const BaseAction& message) {
    if (message.id == names::set_sub_layer_min_priority) {
        const auto& minimum = static_cast<const kestrel_game::logic::SubLayerMinPriorityAction&>(message);
        set_render_layer_min_level(minimum.layer, minimum.sub_layer, minimum.min_priority);
        return;
    }
    const auto& change = static_cast<const kestrel_game::logic::ControlLayerAction&>(message);
    // Guards the array index below; a message for another layer is ignored.
    if (change.layer < 0 || change.layer > 2) return;
    const std::size_t at = static_cast<std::size_t>(change.layer);
    // Two hides take the counter from 0 to -2; one show brings it to -1, still hidden, and only
    // the second makes the layer visible. A surplus show likewise cancels one later hide.
    if (message.id == names::show_control_layer) shown_[at] += change.on ? 1 : -1;
    else unfrozen_[at] += change.on ? -1 : 1;
    apply(change.layer);
}

void WanderTrailGameScreen::apply(std::int32_t layer) {
    set_controls_visible(layer, is_control_layer_visible(layer));
    set_controls_paused(layer, is_control_layer_frozen(layer));
}

void WanderTrailGameScreen::start_loading(const boost::shared_ptr<SceneResourcesObject>& resources) {
    if (!resources) return;
    const float loaded = static_cast<float>(resources->loaded_count());
    const float total = static_cast<float>(resources->resource_count());
    // A scene with nothing left to load, or with no resources at all (0 of 0), starts no worker
    // and sends none of the loading messages. It also ensures that total is above zero for the
    // division below.
    if (!(loaded < total)) return;
    // The game detaches the old scene first; a second arrival without it still has one worker.
    stop_loading_resources();
    // Set only after the previous load has been stopped, because stopping clears these same
    // members.
    loading_resources_ = resources;
    progress_renderable_ = boost::make_shared<LoadingProgressRenderable>();
    // A scene with 3 of its 12 resources already loaded starts the bar at 0.25.
    progress_renderable_->set_progress(loaded / total);
    loading_job_ = std::make_shared<LoadingJob>();
    loading_job_->resources = resources;
    const std::shared_ptr<LoadingJob> job = loading_job_;
    // The thread copies the job pointer and not this, since a worker that is given up on may
    // outlive the screen.
    loading_thread_ = std::thread([job]() { job->run(); });
    send(kestrel_game::logic::AddRenderableAction(progress_renderable_, 1, 0));
    // Lowers layer 1's counter, hiding the interface panel. stop_loading_resources sends the
    // matching show whenever the progress bar exists, so the two must be created and removed
    // together.
    send(kestrel_game::logic::ControlLayerAction(names::show_control_layer, 1, 0));
    send(BaseAction(names::start_resources_loading));
}

void WanderTrailGameScreen::finish_ordered_loading() {
    // Does nothing unless workers run in order. Otherwise it waits for the worker to end by
    // itself, without raising the stop flag.
    if (!platform::os::workers_ordered() || !loading_thread_.joinable()) return;
    const std::shared_ptr<LoadingJob> job = loading_job_;
    // After the join the thread is no longer joinable, so stop_loading_resources skips its own
    // stop and wait. If the wait fails, the thread is left for that path to deal with.
    if (platform::os::wait_for_worker("the loading of the scene's resources",
                                      [&job](std::uint32_t milliseconds) { return job->wait_end(milliseconds); }))
        loading_thread_.join();
}

// May be called at any time and more than once: each part checks its own member first, so a second
// call finds nothing to stop, show or announce.
void WanderTrailGameScreen::stop_loading_resources() {
    // In a scenario the load is never cut short: how far it got would follow the machine.
    finish_ordered_loading();
    if (loading_thread_.joinable()) {
        // Linux lets no ordinary process raise a thread's priority, so the worker keeps its own;
        // it checks the flag before each resource.
        loading_job_->stop.store(true);
        // join has no time limit, so the wait comes first; once it succeeds, the worker has only
        // its last few instructions left and the join is short.
        if (loading_job_->wait_end(static_cast<std::uint32_t>(loading_stop_timeout_ms.load()))) {
            loading_thread_.join();
        } else {
            // A resource that never finishes loading must not hang the game: the worker holds
            // its own references and ends whenever that load returns.
            log_error().open() << "The scene's resource loader did not stop within " << loading_stop_timeout_ms.load()
                               << " ms; it is left to end on its own\n";
            // Destroying or reassigning a std::thread that is still joinable terminates the
            // program, so the abandoned one must be detached.
            loading_thread_.detach();
        }
        // Gives up this side's reference only; a detached worker still holds its own job and
        // resources.
        loading_job_.reset();
    }
    if (progress_renderable_) {
        progress_renderable_->remove();
        progress_renderable_.reset();
        send(kestrel_game::logic::ControlLayerAction(names::show_control_layer, 1, 1));
    }
    // Only a complete load is announced: 12 of 12 sends resources_loaded, while a load cut short
    // at 7 of 12 ends quietly. The counts must be compared before the pointer is reset.
    if (loading_resources_ && loading_resources_->loaded_count() == loading_resources_->resource_count())
        send(BaseAction(names::resources_loaded));
    loading_resources_.reset();
}

void WanderTrailGameScreen::calculate(float seconds) {
    BaseGameScreen::calculate(seconds);
    // In a scenario the load ends at the first step after it began, whatever the machine's pace.
    if (loading_resources_) finish_ordered_loading();
    if (loading_resources_) {
        // The worker may load more between this reading and the drawing, so the bar can lag by a
        // step; the next call catches up.
        const unsigned int loaded = loading_resources_->loaded_count();
        const unsigned int total = loading_resources_->resource_count();
        if (loaded < total) {
            if (progress_renderable_)
                progress_renderable_->set_progress(static_cast<float>(loaded) / static_cast<float>(total));
        } else {
            // The worker sends no messages itself. The main thread notices the full count here,
            // then joins it, removes the bar, shows the panel and announces the load.
            stop_loading_resources();
        }
    }
    renderables_->purge();
    if (input_mask_tool_ && input_mask_tool_->done()) {
        input_mask_tool_->detach_from_parent();
        input_mask_tool_.reset();
    }
}

void WanderTrailGameScreen::take_camera(const BaseAction& message) {
    const auto* object = dynamic_cast<const RenderableSceneObject*>(
        static_cast<const kestrel_game::logic::ObjectPointerAction&>(message).object);
    // A null object or one of another kind is ignored, and without a panel there is nothing to
    // fly.
    if (!object || !interface_control_) return;
    // The flight moves a snapshot of the panel, so changes made to the panel meanwhile do not show
    // in it.
    const boost::shared_ptr<Brio::Image> picture = kestrel_game::render_control_to_image(*interface_control_);
    if (!picture) return;
    const math::Point2<int> at = object->position();
    // The flight starts from the object's middle: at (200, 100) with size 60 by 40 that is (230,
    // 120). An odd size is rounded down, so width 61 adds 30.
    const math::Point2<int> centre(at.x + object->dimensions().width / 2, at.y + object->dimensions().height / 2);
    auto flight = boost::make_shared<ComeUpFromPointImageRenderable>(picture, centre, interface_control_->position(),
                                                                     kCameraSpeed);
    flight->set_acceleration(kCameraAcceleration);
    // On arrival layer 1's counter goes up by one, letting the real panel take over from its
    // picture. The callback uses this screen, which holds the flight in renderables_.
    flight->set_on_arrival(
        [this]() { send(kestrel_game::logic::ControlLayerAction(names::show_control_layer, 1, 1)); });
    renderables_->add(flight, 1, 0, "");
}

void WanderTrailGameScreen::on_focus_gained() {
    BaseGameScreen::on_focus_gained();
    // Must come before the menu's choice is read, as that may create a new options screen which
    // this reset would destroy.
    options_screen_.reset();
    if (game_menu_) read_menu_result();
    game_menu_.reset();
}

void WanderTrailGameScreen::read_menu_result() {
    switch (game_menu_->choice()) {
    case GameMenuScreen::kOptions:
        // The member owns the screen while the screen system shows it, and it is released at the
        // next focus gain.
        options_screen_ = std::make_shared<OptionsScreen>(game_screen_system());
        game_screen_system().push_modal_screen(options_screen_.get());
        break;
    case GameMenuScreen::kSaveAndExit: save_and_exit(); break;
    default: break;
    }
}

void WanderTrailGameScreen::save_and_exit() {
    const auto& session = game_screen_system().game_session();
    // Does nothing without a running game.
    if (!session || !session->game()) return;
    // The save is written before the game ends, so "save and exit" never loses the last scene;
    // a session of another kind saves on its own request.
    if (auto* adventure = dynamic_cast<WanderTrailGameSession*>(session.get()))
        adventure->save_game(session->game(), session->user());
    else send(BaseAction(names::save_game));
    // Must follow the save, which takes its game from the session.
    session->detach_game();
}

void WanderTrailGameScreen::send_problem_report_now() {
    kestrel_game::gui::App* application = game_screen_system().app();
    const auto& session = game_screen_system().game_session();
    // Without the mailer, a windowed application and a running game, the key does nothing and says
    // nothing.
    if (!is_saved_game_mailer_enabled() || !application || !application->IsWindowed() || !session || !session->game())
        return;
    // A failed report is logged and play goes on.
    try {
        send_problem_report(session->game(), application->productName, application->productVersion);
    } catch (const std::exception& failure) {
        log_error().open() << "The problem report was not made: " << failure.what() << '\n';
    }
}

// Returns true if something was closed; Escape opens the game menu only on false.
bool WanderTrailGameScreen::close_open_close_up() {
    const auto& session = game_screen_system().game_session();
    const auto* game = session ? dynamic_cast<const WanderTrailGame*>(session->game().get()) : nullptr;
    WanderTrailScene* scene = game ? game->current_scene().get() : nullptr;
    if (!scene) return false;
    // An open close-up goes first and ends the call, so zoomed objects behind it wait for another
    // press.
    if (CloseUp* close_up = find_open_close_up(*scene)) {
        close_up->close_close_up();
        return true;
    }
    if (scene->zoom_objects().zoomed().empty()) return false;
    // Hides all zoomed objects in one go, unlike the close-up, of which one is closed per call.
    scene->zoom_objects().hide_all_zoomed();
    return true;
}

void WanderTrailGameScreen::on_key(const kestrel::KeyPressEvent& event) {
    // While a scene loads every key is ignored, Escape and the save and load keys included.
    if (loading_resources_) return;
    const std::int32_t key = event.key_code();
    switch (key) {
    case kKeyEscape:
        if (!close_open_close_up()) send(BaseAction(names::want_game_menu));
        break;
    case kKeyU:
        if (is_design_mode()) send(BaseAction(names::user_defined));
        break;
    case kKeyF1: send_problem_report_now(); break;
    case kKeyF10:
        // The debugger may be absent, and the key then does nothing.
        if (ActionsDebuggerHook* debugger = actions_debugger()) debugger->toggle_window();
        break;
    default: break;
    }
    // The keys above work for every player, though U also needs design mode; those below need
    // cheats enabled.
    if (!is_cheat_enabled()) return;
    const bool control = event.is_key_down(kestrel::KeyboardEvent::kControl);
    const bool alt = event.is_key_down(kestrel::KeyboardEvent::kAlt);
    switch (key) {
    case kKeyF:
        // The profile is reset after each report, so the next one covers only the time since this
        // press.
        write_profile_report(0.1f);
        reset_profile();
        break;
    case kKeyG:
        // Forces a full Lua garbage collection, and is skipped when there is no script state.
        if (lua_State* state = sun_vale::script_lua_state()) lua_gc(state, LUA_GCCOLLECT, 0);
        break;
    case kKeyI: send(BaseAction(names::draw_input_masks)); break;
    case kKeyL: send(BaseAction(names::load_game)); break;
    case kKeyM:
        // Needs design mode as well as cheats.
        if (is_design_mode()) send(BaseAction(names::reread_layer_positions));
        break;
    case kKeyN: send(BaseAction(names::make_scene_objects_name_html)); break;
    case kKeyP:
        // Ctrl+P sends the glue message with flag 0 and Ctrl+Alt+P with flag 1; P without Ctrl
        // makes the PSD, whether or not Alt is held.
        if (control) send(kestrel_game::logic::FlagAction(names::glue_scene_objects, alt ? 1 : 0));
        else send(BaseAction(names::make_psd_from_scene));
        break;
    // R alone sends flag 0 and Ctrl+R sends flag 1.
    case kKeyR: send(kestrel_game::logic::FlagAction(names::restart_current_scene, control ? 1 : 0)); break;
    case kKeyS: send(BaseAction(names::save_game)); break;
    case kKeyF11: send(BaseAction(names::cheat_start_next_scene)); break;
    default: break;
    }
}

}  // namespace quill::wander_trail

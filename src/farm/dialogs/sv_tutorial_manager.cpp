// The game's tutorials.
#include "farm/dialogs/sv_tutorial_manager.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <cstdint>

#include "farm/dialogs/sv_dialog_control.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "farm/dialogs/sv_dialog_resources.h"
#include "farm/dialogs/sv_tutorial_spot_factory.h"
#include "farm/rules/actions/action_list_reader.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Queues tutorials by screen and plays them one at a time, with a separate queue, dialog manager
// and current tutorial for each screen name the host reports. update drives it: it ends a tutorial
// whose completion was requested, starts the next one when no dialog is open, advances the dialog,
// and shows or hides the kept controls. Completion requests and pauses are stored by tutorial name
// and reach a screen through its current tutorial. write and read must go through the same fields
// in the same order.
constexpr char kTutorialDocument[] = "tutorial";
// Saving leaves this screen's dialogs out.
constexpr char kUnsavedScreen[] = "bouquets_screen";

// The tutorial's start actions: run at once or after their delay, each only when its
// conditions hold.
void run_tutorial_start_actions(Game& game, const std::string& name) {
    namespace logic = quill::kestrel_game::logic;
    const std::string path = SVTutorialManager::tutorial_path(name) + "/start_actions";
    quill::kestrel::KestrelPropertyHolder node(path, true);
    logic::ActionList actions;
    read_action_list(node.get_string("actions", ""), path, kTutorialDocument, actions);
    for (logic::Action& action : actions) {
        // An action whose conditions fail now is dropped for this start, not tried again later.
        if (!utils::try_condition(action, game)) continue;
        // Filled in before any delay, so a delayed action keeps the location where the tutorial
        // began even if the player has moved on. A location given in the document wins.
        if (!action.params().count("location")) action.set_param("location", game.current_location());
        float delay = 0.0f;
        action.get_float_parameter("action_delay", delay);
        // Any delay other than 0 goes to the game's delayed actions; a missing parameter leaves 0
        // and the action runs here.
        if (delay != 0.0f) game.add_delayed_action(action, delay, logic::action_names::custom_action);
        else game.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
}

}  // namespace

// The one spot factory is shared by the dialog managers made later.
SVTutorialManager::SVTutorialManager(Game& game)
    : game_(&game), spot_factory_(boost::make_shared<SVTutorialSpotFactory>(&game)) {}

SVTutorialManager::~SVTutorialManager() = default;

// Without a host the name is empty, and the empty string then serves as an ordinary key in the
// maps.
std::string SVTutorialManager::top_screen_name() const {
    const GameHost* session = game_->host();
    return session ? session->player_place() : std::string();
}

void SVTutorialManager::update(float seconds) {
    const DialogManagerPtr manager = dialog_manager();
    if (completion_requested() && manager->dialog_control()) {
        manager->dialog_control()->next_page();
        // An update of no length lets the manager act on the page change without time passing, so
        // the test for an open dialog below sees the result.
        manager->update(0.0f);
        // Must come before the current tutorial is emptied, because the request is found by that
        // name.
        clear_completion_request();
        set_current_tutorial(std::string());
    }
    if (!manager->dialog_control() && have_tutorials()) start_tutorial(*manager);
    manager->update(seconds);
    attach_dialog_control();
    // Goes over the managers of other screens too, so a dialog left open elsewhere is hidden until
    // its screen is on top again.
    for (const auto& [screen, kept] : dialog_managers_) {
        const auto& control = kept->dialog_control();
        if (!control) continue;
        control->set_visible(control->is_on_top_screen());
    }
}

// Call only when have_tutorials is true; otherwise the popped name is empty and a dialog would be
// pushed for it. The name becomes current before the start actions run, so that anything they set
// off already finds the new tutorial.
void SVTutorialManager::start_tutorial(SVDialogManager& manager) {
    const std::string name = pop_tutorial();
    set_current_tutorial(name);
    auto resources = boost::make_shared<SVDialogResources>();
    resources->set_game(game_);
    run_tutorial_start_actions(*game_, name);
    manager.push_dialog(resources, boost::make_shared<SVDialogPageActionDispatcher>(game_), tutorial_path(name),
                        kTutorialDocument);
}

// An empty screen means the one on top at this moment, not when the tutorial is played. Names are
// played in the order pushed, and a name pushed twice is queued twice.
void SVTutorialManager::push_tutorial(const std::string& name, const std::string& screen) {
    queues_[screen.empty() ? top_screen_name() : screen].push_back(name);
}

std::string SVTutorialManager::pop_tutorial() {
    const auto found = queues_.find(top_screen_name());
    if (found == queues_.end() || found->second.empty()) return std::string();
    // Copied, since pop_front destroys the string that front refers to.
    std::string name = found->second.front();
    found->second.pop_front();
    return name;
}

bool SVTutorialManager::have_tutorials() const {
    const auto found = queues_.find(top_screen_name());
    // A queue that has been played out stays in the map, so finding the key is not enough.
    return found != queues_.end() && !found->second.empty();
}

// Used both for a screen met for the first time and for one being read back, so both get the same
// callbacks and spot factory.
SVTutorialManager::DialogManagerPtr SVTutorialManager::make_dialog_manager() {
    // The callbacks reach this manager, which outlives every dialog manager it keeps.
    auto manager = boost::make_shared<SVDialogManager>(
        boost::bind(&SVTutorialManager::attach_dialog_control, this), &Game::describe_actions,
        [this](const std::string& name, bool /*common*/) { return play_sound(name); }, SVDialogManager::Callback(),
        game_);
    manager->set_spot_factory(spot_factory_);
    return manager;
}

SVTutorialManager::DialogManagerPtr SVTutorialManager::dialog_manager() {
    // Indexing adds an empty pointer for a new screen, and the reference lets the next line fill
    // that same slot. The result is therefore never null.
    DialogManagerPtr& kept = dialog_managers_[top_screen_name()];
    if (!kept) kept = make_dialog_manager();
    return kept;
}

// Unlike dialog_manager, creates nothing and may return null, which lets the const pauses_game use
// it.
SVTutorialManager::DialogManagerPtr SVTutorialManager::find_dialog_manager() const {
    const auto found = dialog_managers_.find(top_screen_name());
    return found != dialog_managers_.end() ? found->second : DialogManagerPtr();
}

std::string SVTutorialManager::current_tutorial() const {
    const auto found = current_tutorials_.find(top_screen_name());
    return found != current_tutorials_.end() ? found->second : std::string();
}

// An empty name marks a screen without a tutorial; the entry itself stays.
void SVTutorialManager::set_current_tutorial(const std::string& name) { current_tutorials_[top_screen_name()] = name; }

// Only records the wish; update acts on it once the tutorial's screen is on top and its dialog is
// open. With no current tutorial the call does nothing.
void SVTutorialManager::request_completion() {
    const std::string current = current_tutorial();
    if (!current.empty()) completion_requests_.insert(current);
}

bool SVTutorialManager::completion_requested() const {
    const std::string current = current_tutorial();
    return !current.empty() && completion_requests_.count(current) != 0;
}

void SVTutorialManager::clear_completion_request() {
    const std::string current = current_tutorial();
    if (!current.empty()) completion_requests_.erase(current);
}

void SVTutorialManager::set_paused(bool paused) {
    const std::string current = current_tutorial();
    if (!current.empty()) paused_[current] = paused;
}

// A pause flag counts only while the tutorial's dialog is open and on the top screen, so a flag
// left set does not hold the game elsewhere.
bool SVTutorialManager::pauses_game() const {
    const DialogManagerPtr manager = find_dialog_manager();
    if (!manager || !manager->dialog_control() || !manager->dialog_control()->is_on_top_screen()) return false;
    const auto found = paused_.find(current_tutorial());
    return found != paused_.end() && found->second;
}

// An unknown key gives (0, 0), which cannot be told from a position stored there.
SVTutorialManager::Point SVTutorialManager::tutorial_position(const std::string& key) const {
    const auto found = positions_.find(key);
    return found != positions_.end() ? found->second : Point(0, 0);
}

// Does nothing until a dialog is open. It runs on each update and also as the dialog manager's
// callback.
void SVTutorialManager::attach_dialog_control() {
    const DialogManagerPtr manager = dialog_manager();
    if (!manager->dialog_control()) return;
    if (GameHost* session = game_->host()) session->show_over_place(*manager->dialog_control());
}

int SVTutorialManager::play_sound(const std::string& name) {
    return quill::kestrel::play_sound_by_name(name, false, true);
}

// Layout: a version of 0, then five groups, each a count followed by its entries. Two positions
// are written as 2, key, x, y, key, x, y.
void SVTutorialManager::write(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(positions_.size()));
    for (const auto& [key, point] : positions_) {
        out.write_std_string(key);
        out.write_int(static_cast<std::int32_t>(point.x));
        out.write_int(static_cast<std::int32_t>(point.y));
    }
    out.write_int(static_cast<std::int32_t>(completion_requests_.size()));
    for (const std::string& name : completion_requests_) out.write_std_string(name);
    out.write_int(static_cast<std::int32_t>(paused_.size()));
    for (const auto& [name, paused] : paused_) {
        out.write_std_string(name);
        out.write_bool(paused);
    }
    out.write_int(static_cast<std::int32_t>(current_tutorials_.size()));
    for (const auto& [screen, name] : current_tutorials_) {
        out.write_std_string(screen);
        out.write_std_string(name);
    }
    // Counted beforehand because the map's size would include the screen skipped below: with three
    // managers, one of them that screen, 2 is written, and a 3 would send read past the end of the
    // group.
    std::int32_t kept = 0;
    for (const auto& [screen, manager] : dialog_managers_) kept += screen != kUnsavedScreen ? 1 : 0;
    out.write_int(kept);
    for (const auto& [screen, manager] : dialog_managers_) {
        if (screen == kUnsavedScreen) continue;
        out.write_std_string(screen);
        manager->write_state(out);
    }
}

// Each group is cleared only after its count has been read, so a failure leaves the later groups
// as they were and the current one partly filled. The caller learns of it from the stream's state.
void SVTutorialManager::read(quill::io::IStream& in) {
    // A count of 0 reads as false: the stream's state tells a failed read.
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    if (!in) return;
    positions_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!in.read_string(key) || !in.read_int(x) || !in.read_int(y)) return;
        positions_[key] = Point(x, y);
    }
    in.read_count(count, false);
    if (!in) return;
    completion_requests_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.read_string(name)) return;
        completion_requests_.insert(name);
    }
    in.read_count(count, false);
    if (!in) return;
    paused_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        bool paused = false;
        if (!in.read_string(name) || !in.read_bool(paused)) return;
        paused_[name] = paused;
    }
    in.read_count(count, false);
    if (!in) return;
    current_tutorials_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string screen;
        std::string name;
        if (!in.read_string(screen) || !in.read_string(name)) return;
        current_tutorials_[screen] = name;
    }
    in.read_count(count, false);
    if (!in) return;
    dialog_managers_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string screen;
        if (!in.read_string(screen)) return;
        DialogManagerPtr manager = make_dialog_manager();
        dialog_managers_[screen] = manager;
        // The manager reads its own part straight from the stream, so it must consume exactly what
        // write_state wrote or the next screen's name is misread.
        manager->read_state(in);
        if (!in) return;
    }
}

}  // namespace sun_vale

// The game's tutorials.
#include "farm/dialogs/sv_tutorial_manager.h"

#include "farm/app/app.h"
#include "farm/app/farm_screen_system.h"
#include "farm/app/game_session.h"
#include "farm/rules/game.h"

namespace sun_vale {

namespace {

constexpr char kTutorialsRoot[] = "root/tutorials/";

}  // namespace

std::string SVTutorialManager::current_screen() const {
    GameSession* session = game_->session();
    App* app = session ? session->app() : nullptr;
    FarmScreenSystem* screens = app ? app->screen_system() : nullptr;
    return screens ? screens->top_screen_name() : std::string();
}

void SVTutorialManager::update(float /*seconds*/) {
    if (has_current()) return;
    const std::string screen = current_screen();
    const auto found = queues_.find(screen);
    if (found == queues_.end() || found->second.empty()) return;
    const std::string name = found->second.front();
    found->second.pop_front();
    current_ = kTutorialsRoot + name;
}

void SVTutorialManager::complete_current() {
    if (!has_current()) return;
    const std::string done = current_;
    current_.clear();
    const auto found = callbacks_.find(done);
    if (found == callbacks_.end()) return;
    const Callback callback = std::move(found->second);
    callbacks_.erase(found);
    if (callback) callback();
}

void SVTutorialManager::clear_tutorial(const std::string& path) { callbacks_.erase(path); }

void SVTutorialManager::start(const std::string& path, Callback callback) {
    current_ = path;
    if (callback) callbacks_[path] = std::move(callback);
}

void SVTutorialManager::queue(const std::string& screen, const std::string& name) {
    queues_[screen.empty() ? current_screen() : screen].push_back(name);
}

bool SVTutorialManager::has_queued(const std::string& screen) const {
    const auto found = queues_.find(screen);
    return found != queues_.end() && !found->second.empty();
}

void SVTutorialManager::drop_first_queued(const std::string& screen) {
    const auto found = queues_.find(screen);
    if (found != queues_.end() && !found->second.empty()) found->second.pop_front();
}

const std::deque<std::string>* SVTutorialManager::queued(const std::string& screen) const {
    const auto found = queues_.find(screen);
    return found != queues_.end() ? &found->second : nullptr;
}

void SVTutorialManager::set_pause(const std::string& screen, bool paused) {
    if (screen.empty()) return;
    if (paused) paused_.insert(screen);
    else paused_.erase(screen);
}

}  // namespace sun_vale

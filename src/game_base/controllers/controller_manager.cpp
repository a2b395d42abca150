// Running controllers.
#include "game_base/controllers/controller_manager.h"

namespace quill::kestrel_game {

void ControllerManager::add(const ControllerPtr& controller) {
    if (controller) starting_.push_back(controller);
}

void ControllerManager::start_added() {
    if (starting_.empty()) return;
    std::vector<ControllerPtr> joining;
    joining.swap(starting_);
    for (ControllerPtr& controller : joining) running_.push_back(std::move(controller));
}

void ControllerManager::update(float seconds) {
    start_added();
    // The walk takes the list out: a step may add controllers (they wait in starting_) or even
    // end them all, and neither disturbs it.
    std::vector<ControllerPtr> walking;
    walking.swap(running_);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walking.size(); ++i) {
        if (walking[i]->is_finished()) continue;
        walking[i]->update(seconds);
        if (kept != i) walking[kept] = std::move(walking[i]);
        ++kept;
    }
    walking.resize(kept);
    for (ControllerPtr& controller : running_) walking.push_back(std::move(controller));
    running_.swap(walking);
}

void ControllerManager::finish_all() {
    start_added();
    std::vector<ControllerPtr> ending;
    ending.swap(running_);
    for (const ControllerPtr& controller : ending) controller->finish();
}

}  // namespace quill::kestrel_game

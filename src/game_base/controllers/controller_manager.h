// Running controllers: new ones start at the next update, finished ones are dropped.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

#include "game_base/controllers/base_controller.h"

namespace quill::kestrel_game {

class ControllerManager {
public:
    using ControllerPtr = boost::shared_ptr<BaseController>;

    ControllerManager() = default;
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Starts at the next update.
    void add(const ControllerPtr& controller);
    // Starts what was added, drops the finished controllers and updates the others in order.
    void update(float seconds);
    // Finishes every controller at once (no completion functions run) and forgets them.
    void finish_all();

    std::size_t running_count() const { return running_.size(); }
    std::size_t starting_count() const { return starting_.size(); }

private:
    void start_added();

    std::vector<ControllerPtr> running_;
    std::vector<ControllerPtr> starting_;
};

}  // namespace quill::kestrel_game

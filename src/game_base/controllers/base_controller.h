// The base of controllers: small objects that change something over time and then finish.
#pragma once

namespace quill::kestrel_game {

class BaseController {
public:
    BaseController() = default;
    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;
    virtual ~BaseController() = default;

    // Runs a step whether finished or not: the manager is the one that stops updating.
    void update(float seconds) { on_update(seconds); }
    void finish() { finished_ = true; }
    bool is_finished() const { return finished_; }

protected:
    virtual void on_update(float seconds) = 0;

private:
    bool finished_ = false;
};

}  // namespace quill::kestrel_game

// One started script function: a coroutine of the game's state, resumed once per game update.
#pragma once

#include <cstdint>
#include <string>

struct lua_State;

namespace quill::sun_vale {

class Script {
public:
    explicit Script(bool remove_when_finished);
    // Lets the coroutine go (the collector reclaims it) when its state is still open.
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // The next on_update starts the global function of that name.
    void start(const std::string& function_name);
    // Starts or resumes the coroutine for one step; reports a run-time error on "lua_error".
    void on_update();
    // Finished, and to be removed by its owner.
    bool done() const { return done_; }
    bool finished() const { return finished_; }

    const std::string& function_name() const { return function_name_; }
    // Written to the log on each update when "debug/@log_script_name" is on.
    std::string name;

private:
    friend struct ScriptStep;
    void end();
    // The parts of a step around the resume (script_step.h): the coroutine to resume for this
    // step (null when there is none), with the state it lives in; and the end of a step that did
    // not yield.
    lua_State* begin_step(lua_State*& state);
    void end_step(int status);

    bool finished_ = false;
    bool start_pending_ = false;
    bool done_ = false;
    lua_State* thread_ = nullptr;
    bool remove_when_finished_;
    std::string function_name_;
    // Keeps the suspended coroutine from the collector while nothing else refers to it.
    int thread_ref_;
    std::uint64_t state_serial_ = 0;
};

}  // namespace quill::sun_vale

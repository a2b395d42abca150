// An actions debugger library for the tests: records what the game hands it and answers whether
// its window is shown.
#include <string>
#include <vector>

#include "adventure/tools/actions_debugger.h"

namespace {

namespace tool = quill::kestrel_game::actions_debugger;

std::vector<std::string> calls;

class RecordingDebugger : public tool::ActionsDebuggerInterface {
public:
    void set_callback(tool::ActionsDebuggerCallbackInterface* callback) override {
        calls.push_back(callback ? "callback" : "callback null");
    }
    void show_window() override {
        shown_ = true;
        calls.push_back("show");
    }
    void hide_window() override {
        shown_ = false;
        calls.push_back("hide");
    }
    void on_action(const quill::kestrel_game::logic::Action& /*action*/) override { calls.push_back("action"); }
    bool is_window_shown() override { return shown_; }

private:
    bool shown_ = false;
};

RecordingDebugger debugger;

}  // namespace

extern "C" __attribute__((visibility("default"))) tool::ActionsDebuggerInterface* actions_debugger_interface() {
    return &debugger;
}

// The test reads and clears the record through this.
extern "C" __attribute__((visibility("default"))) std::vector<std::string>* actions_debugger_test_calls() {
    return &calls;
}

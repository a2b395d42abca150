// A script debugger library for the tests: records what the game asks of it.
#include <string>
#include <vector>

#include "kestrel/script/lua_debug_interface.h"

namespace {

// Notes each call the game makes as one line of text in this shared list, which the tests fetch by
// pointer and empty themselves.
std::vector<std::string> calls;

class RecordingDebugger : public quill::luadebug_wnd::LuaDebugInterface {
public:
    // Null is how a hook detaches, so it is handled before the callback is used. Otherwise the
    // line sums up what the callback offers, such as "attach help=1 second state".
    void attach(quill::luadebug_wnd::LuaDebugCallback* callback) override {
        if (!callback) {
            calls.push_back("attach null");
            return;
        }
        const auto& help = callback->help_texts();
        const auto found = help.find("key(");
        calls.push_back("attach help=" + std::to_string(help.size()) +
                        (found == help.end() ? std::string() : " " + found->second) +
                        (callback->lua_state() ? " state" : ""));
    }
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void clear() override { calls.push_back("clear"); }
    void print(const char* text) override { calls.push_back(std::string("print ") + text); }
    void print_html(const char* text) override { calls.push_back(std::string("html ") + text); }
};

RecordingDebugger debugger;

}  // namespace

// C linkage and default visibility keep the plain name findable in the loaded library. The
// returned object is static, so the caller must not delete it.
extern "C" __attribute__((visibility("default"))) quill::luadebug_wnd::LuaDebugInterface* lua_debug_interface() {
    return &debugger;
}

// What the tests read back, and how they start afresh.
extern "C" __attribute__((visibility("default"))) std::vector<std::string>* lua_debug_test_calls() { return &calls; }

// The running game's started scripts, each resumed once per update until it is done.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::sun_vale {

class Script;

class ScriptList {
public:
    ScriptList();
    ~ScriptList();
    ScriptList(const ScriptList&) = delete;
    ScriptList& operator=(const ScriptList&) = delete;

    // Starts the global script function of that name at the next update.
    void start_script(const std::string& function_name);
    // Resumes every script in list order and removes each as soon as it is done. A script may
    // start scripts (they run from the next update) or stop them all, itself included: the
    // script being resumed lives until its step ends, and no stopped script is resumed again.
    void update();
    // Forgets every script; safe from inside a running script.
    void stop_all_scripts();

    std::size_t size() const { return scripts_.size(); }
    bool empty() const { return scripts_.empty(); }

private:
    std::vector<std::shared_ptr<Script>> scripts_;
    // Scripts stopped during an update, kept until it ends: the one being resumed is among them.
    std::vector<std::shared_ptr<Script>> stopped_;
    // Changes with every stop_all_scripts, so an update in progress notices it.
    std::uint64_t generation_ = 0;
    int updating_ = 0;  // updates in progress (a script may run a nested one)
};

}  // namespace quill::sun_vale

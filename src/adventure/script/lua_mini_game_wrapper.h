// The script object of a scripted mini-game: besides the script's own methods it enters the
// mini-game's skip block on its first update, shows the mini-game's game-info line, passes game
// buttons to the script's "on_button", and finishes the mini-game when its block is skipped or
// the script calls its "complete" (a function this wrapper puts into the script's table).
#pragma once

#include <memory>
#include <string>

#include "adventure/script/lua_script_wrapper_base.h"
#include "game_base/logic/action.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class LuaMiniGameWrapper : public LuaScriptWrapperBase {
public:
    LuaMiniGameWrapper(lua_State* state, int index);
    ~LuaMiniGameWrapper() override;

    // Connects the game-button and skipped-block messages, then the script's "on_attach".
    void on_attach() override;
    // Leaves the block when it was entered and clears the game-info line, then "on_detach".
    void on_detach() override;
    // The first update enters the block; a skipped block finishes the game; else "on_update".
    void on_update(float seconds) override;

    // The script's "on_complete" and "on_button".
    virtual void on_complete();
    virtual void on_button(const std::string& button);

    // "on_complete"; forced, the wrapper skips its own block; the owner is then finished.
    void finish(bool forced);
    // What scripts call: finish with forced set.
    void complete() { finish(true); }

    void set_name(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }
    bool skipped() const { return skipped_; }
    bool first_update() const { return first_update_; }

private:
    void run_actions(const kestrel_game::logic::ActionList& actions);
    void handle_message(const kestrel_game::logic::BaseAction& message);

    std::string name_ = "unknown_minigame";
    bool completing_ = false;
    bool skipped_ = false;
    bool first_update_ = true;
    std::shared_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

// Scripted mini-games: skip block, game-info line, buttons and completion.
#include "adventure/script/lua_mini_game_wrapper.h"

#include <luabind/lua_include.hpp>

#include <algorithm>
#include <cctype>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/script_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

using kestrel_game::logic::Action;
using kestrel_game::logic::ActionList;

// Ties a scripted mini-game to the scene's skip block and messages. Attaching connects the message
// handler, and the first update sends the actions that enter the block and set the info line. A
// skip message merely sets a flag, which the next update turns into a finish, while the script's
// own "complete" finishes at once. Detaching undoes the entry if it took place, then drops the
// connections.
constexpr char kMiniGameSkipBlockPath[] = "root/common/skipable_block";
constexpr float kMiniGameDefaultSkipTime = 120;

int lua_mini_game_complete(lua_State* state) {
    // The handle stores a base pointer, so the cast finds the mini-game part and also covers a
    // wrapper that has gone, where the call does nothing.
    if (auto* wrapper = dynamic_cast<LuaMiniGameWrapper*>(LuaScriptWrapperBase::script_method_owner(state)))
        wrapper->complete();
    return 0;
}

std::string lower_case(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

LuaMiniGameWrapper::LuaMiniGameWrapper(lua_State* state, int index) : LuaScriptWrapperBase(state, index) {
    // The base constructor must have made the handle first; for a userdata value there is none and
    // nothing is added.
    add_script_method("complete", &lua_mini_game_complete);
}

LuaMiniGameWrapper::~LuaMiniGameWrapper() = default;

// Without an owner, or in a scene of another type, the actions are dropped silently.
void LuaMiniGameWrapper::run_actions(const ActionList& actions) {
    auto* scene = owner() ? dynamic_cast<WanderTrailScene*>(owner()->owner_scene()) : nullptr;
    if (scene) dispatch_custom_actions(actions, *scene);
}

void LuaMiniGameWrapper::handle_message(const kestrel_game::logic::BaseAction& message) {
    namespace names = kestrel_game::logic::action_names;
    // The cast is unchecked and comes before the id test, so any further message connected to this
    // handler must be a NameAction too.
    const std::string& text = static_cast<const kestrel_game::logic::NameAction&>(message).name;
    if (message.id == names::game_button_open) {
        if (!text.empty()) on_button(text);
    } else if (message.id == names::skipable_block_skipped) {
        // Only this mini-game's own block counts, and a skip that arrives while finish is sending
        // its own skip action is ignored; otherwise the next update would finish the game a second
        // time.
        if (!completing_ && text == name_) skipped_ = true;
    }
}

void LuaMiniGameWrapper::on_attach() {
    kestrel_game::logic::ActionDispatcher* dispatcher =
        owner() && owner()->owner_scene() ? owner()->find_action_dispatcher() : nullptr;
    if (dispatcher) {
        namespace names = kestrel_game::logic::action_names;
        connections_ = std::make_shared<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { handle_message(message); };
        connections_->connect(names::game_button_open, handler);
        connections_->connect(names::skipable_block_skipped, handler);
    }
    // Setting this again on each attach makes a reattached mini-game enter its block anew.
    first_update_ = true;
    LuaScriptWrapperBase::on_attach();
}

void LuaMiniGameWrapper::on_update(float seconds) {
    if (first_update_) {
        // Cleared before the actions run, since on_detach reads it to decide whether there is a
        // block to leave.
        first_update_ = false;
        kestrel::KestrelPropertyHolder block(kMiniGameSkipBlockPath, kestrel::kCommonPropertyManagerId);
        Action enter("enter_skipable_block");
        enter.set_param("name", name_);
        enter.set_param("time", block.get_float("time", kMiniGameDefaultSkipTime));
        Action info("set_game_info");
        // For the name "Gears_One" the key is "root/game_info/@gears_one"; the block itself keeps
        // the name's original case.
        info.set_param("text_key", "root/game_info/@" + lower_case(name_));
        run_actions(ActionList{enter, info});
    }
    if (skipped_) {
        skipped_ = false;
        // Not forced, because the block has already been skipped; the script gets no "on_update"
        // in this frame.
        finish(false);
        return;
    }
    LuaScriptWrapperBase::on_update(seconds);
}

void LuaMiniGameWrapper::finish(bool forced) {
    // The script hears of completion before the block is skipped and the owner finished, so it
    // still runs with both in place.
    on_complete();
    if (forced) {
        completing_ = true;
        Action skip("skip_block");
        skip.set_param("name", name_);
        skip.set_param("forced", true);
        skip.set_param("action_delay", -1.0f);
        run_actions(ActionList{skip});
        completing_ = false;
    }
    if (owner()) owner()->finish();
}

void LuaMiniGameWrapper::on_detach() {
    if (!first_update_) {
        Action leave("leave_skipable_block");
        leave.set_param("name", name_);
        Action info("set_game_info");
        info.set_param("text_key", "");
        run_actions(ActionList{leave, info});
    }
    LuaScriptWrapperBase::on_detach();
    connections_.reset();
}

void LuaMiniGameWrapper::on_complete() { call("on_complete"); }

void LuaMiniGameWrapper::on_button(const std::string& button) { call_with_string("on_button", button); }

}  // namespace quill::wander_trail

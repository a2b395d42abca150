// What the running game shows without knowing the GUI: the screens it pushes and the controls it
// feeds. The farm's GUI implements the creator and registers it at start-up; without one the
// game shows nothing and a level is raised at once.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "farm/rules/game_types.h"
#include "game_base/logic/action.h"

namespace quill::kestrel {
class Control;
class StringSpot;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;

// The game's flying-text control: animates each text and drops it when done.
class FlyingTextSink {
public:
    virtual ~FlyingTextSink();
    virtual void add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) = 0;
};

// The game's item statistics panel, as the game and the farm drive it.
class ItemStatSink {
public:
    virtual ~ItemStatSink();
    // The money's warning blink, from the not-enough-money event.
    virtual void blink_money() = 0;
    // The panel's menu button: the farm, the towns and the shop poll the request and clear it
    // when they act on it.
    virtual void request_menu() {}
    virtual bool menu_requested() const { return false; }
    virtual void clear_menu_request() {}
};

// A scene-complete action: the record and the condition record that must hold for it to run.
struct ConditionalAction {
    quill::kestrel_game::logic::Action action;
    quill::kestrel_game::logic::Action conditions;
};

class GameViews {
public:
    virtual ~GameViews();

    virtual boost::shared_ptr<FlyingTextSink> make_flying_text_control(Game& game) = 0;
    virtual boost::shared_ptr<ItemStatSink> make_item_stat_control(Game& game) = 0;
    // The game's one money display, on "root/game/global_money_holder"; the screens that show it
    // take it as their child. None by default.
    virtual std::unique_ptr<quill::kestrel::Control> make_global_money_holder(Game& game);
    // Modal screens of a level-up: the skill screen raises the level itself when it closes.
    virtual void push_skill_up_screen(Game& game, bool helper) = 0;
    virtual void push_perks_screen(Game& game, bool helper) = 0;
    virtual void push_mini_game_screen(Game& game, const std::string& name) = 0;
    // The high-score screen of the table, modal, owned by the stack. None by default.
    virtual void push_high_scores_screen(Game& game, const std::string& table);
    // The hidden-object loading screen of a scene, with the game to resume (may be empty).
    virtual void push_hidden_object_screen(Game& game, const std::string& scene,
                                           const boost::shared_ptr<ConditionalActions>& complete_actions,
                                           const boost::shared_ptr<void>& saved_game) = 0;
};

// The registered creator, or null.
GameViews* game_views();
// Registers the creator (null unregisters); the caller keeps it alive while registered.
void set_game_views(GameViews* views);

}  // namespace sun_vale

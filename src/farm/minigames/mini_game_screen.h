// The screen on which the farm plays one of its own mini-games: the mini-game's control with its
// callback, a skip button whose wait a progress animation shows, the mini-game's music, and, once
// the mini-game is won or left, its complete actions and its close.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "farm/screens/sv_basic_screen.h"
#include "game_base/logic/action.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel::mini_games {
class BaseMiniGameControl;
}

namespace sun_vale {

class Game;
class GuiHost;
class SVProgressA3DButtonSpot;
class SVUniversalSpotButton;

class MiniGameScreen : public SVBasicScreen {
public:
    static constexpr char kManagerId[] = "mini_games";
    static constexpr float kDefaultSkipTime = 300.0f;

    // "root/mini_games/" + name, in the manager "mini_games".
    static std::string holder_path(const std::string& name) { return "root/mini_games/" + name; }
    // "mini_games_" + name: the screen's name and the resource group it loads.
    static std::string group_name(const std::string& name) { return "mini_games_" + name; }

    // The session's application screen system hosts it; the fly-catcher for "flycathcer", the
    // placeholder for any other name.
    MiniGameScreen(GuiHost& session, const std::string& name);
    // Releases the group "mini_games_" + name.
    ~MiniGameScreen() override;

    // Loads the mini-game's group behind a loading screen when it is missing; closes a finished
    // host.
    void on_focus_gained() override;
    // Asks for the group again, so it is there when the host is back on top.
    void on_focus_lost() override;
    // Ends the mini-game once it is won or left: runs the complete actions of a win and records
    // an unskipped win for the player.
    void calculate(float seconds) override;

    // Ends the mini-game as won once the skip button's wait has run out; nothing before.
    void on_skip_click();
    // The list text's actions, read from the actions node.
    void set_complete_actions(const std::string& text);

    const std::string& name() const { return name_; }
    quill::kestrel::mini_games::BaseMiniGameControl* mini_game_control() const { return control_.get(); }
    SVUniversalSpotButton* skip_button() const { return skip_button_.get(); }
    SVProgressA3DButtonSpot* skip_progress() const { return skip_progress_.get(); }
    const quill::kestrel_game::logic::ActionList& complete_actions() const { return complete_actions_; }
    quill::kestrel::KestrelPropertyHolder& properties() { return properties_; }
    float skip_time() const { return skip_time_; }
    bool finished() const { return finished_; }
    bool skipped() const { return skipped_; }

private:
    std::string name_;
    // The holders go before the control: the control's callback hands out the first.
    quill::kestrel::KestrelPropertyHolder properties_;
    quill::kestrel::KestrelPropertyHolder actions_holder_;
    std::shared_ptr<quill::kestrel::mini_games::BaseMiniGameControl> control_;
    std::shared_ptr<SVUniversalSpotButton> skip_button_;
    boost::shared_ptr<SVProgressA3DButtonSpot> skip_progress_;
    quill::kestrel_game::logic::ActionList complete_actions_;
    GuiHost* session_;
    Game* game_;
    bool finished_ = false;
    float skip_time_ = kDefaultSkipTime;
    bool skipped_ = false;
};

// The screen of the mini-game `name` for the game's views.
std::unique_ptr<quill::screens::Screen> make_mini_game_screen(GuiHost& session, const std::string& name);

}  // namespace sun_vale

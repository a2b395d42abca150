// The list of the player's active quest tasks: a framed window with its title, a scrolling panel
// holding the card column and an OK button. Opening it rebuilds the catalogue and clears its
// new-quest mark. Opened by the quest panel, the in-game menu and the head-up display.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/panels/scrollable_panel.h"

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace sun_vale {

class GuiHost;
class Game;
class QuestScreenControl;
class StaticTextSpotPropFarm;
class SVStringButton;

class QuestScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "quest_screen";
    static constexpr char kPath[] = "root/quest_screen";

    // Without a game the window stands empty.
    QuestScreen(GuiHost* host, Game* game);
    ~QuestScreen() override;

    // Closes the screen.
    void on_escape() override;

    Game* game() const { return game_; }
    QuestScreenControl* column() const { return column_.get(); }
    SVStringButton& ok_button() const { return *ok_button_; }

private:
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    std::unique_ptr<QuestScreenControl> column_;
    std::shared_ptr<SVStringButton> ok_button_;
    Game* game_;
    GuiHost* host_;
    quill::kestrel::ScrollablePanel panel_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> panel_layout_;
    ImageHandle title_picture_;
};

}  // namespace sun_vale

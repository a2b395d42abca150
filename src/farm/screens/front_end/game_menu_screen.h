// The in-game menu: back to the game, options, save, load, quests, the trophy room, how to play
// and exit to the main menu. It opens the other screens over itself; after a successful save it
// closes and the "saved" notice shows over the game.
#pragma once

#include <array>
#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class LoadGameScreen;
class OptionsScreen;
class QuestScreen;
class SaveGameScreen;
class StaticTextSpotPropFarm;

class GameMenuScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "game_menu_screen";
    static constexpr char kPath[] = "root/game_menu";

    enum ButtonIndex { back, options, exit, save, load, quest, how_to_play, trophy_room, button_count };

    explicit GameMenuScreen(GuiHost& session);
    // Over a mini-game: `mini_game` marks it (the mini-game's screen system); exit then writes the
    // profile and the autosave itself and detaches the mini-game's game.
    GameMenuScreen(GuiHost& session, const void* mini_game);
    ~GameMenuScreen() override;

    // Popped at once, as the back button does.
    void on_escape() override;
    // Closed screens go; a save that succeeded closes the menu and shows the notice.
    void on_focus_gained() override;

    void on_back();
    void on_options();
    void on_exit();
    void on_save();
    void on_load();
    void on_quest();
    void on_how_to_play();
    void on_trophy_room();

    SVStringButton& button(ButtonIndex index) const { return *buttons_[index]; }
    OptionsScreen* options_screen() const { return options_.get(); }
    SaveGameScreen* save_screen() const { return save_.get(); }
    LoadGameScreen* load_screen() const { return load_.get(); }
    QuestScreen* quest_screen() const { return quest_.get(); }
    const void* mini_game() const { return mini_game_; }

private:
    GuiHost* session_;
    const void* mini_game_;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    std::array<std::shared_ptr<SVStringButton>, button_count> buttons_;
    ImageHandle title_picture_;
    ImageHandle menu_picture_;
    std::unique_ptr<OptionsScreen> options_;
    std::unique_ptr<SaveGameScreen> save_;
    std::unique_ptr<LoadGameScreen> load_;
    std::unique_ptr<QuestScreen> quest_;
};

}  // namespace sun_vale

// The game's main menu, the screen every game returns to: an animated scene with the game,
// options, high-score, how-to-play, trophy-room and exit buttons, the version line (credits) and
// the player's button (change player). It makes sure a player is chosen, carries out the loads the
// load screen leaves pending, ends left games and starts the menu music.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class StaticImage;
}

namespace sun_vale {

class AnimationRenderControl;
class ChampingsScreen;
class GuiHost;
class OptionsScreen;
class SelectUserScreen;
class SVStringButton;

class MainMenuScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "main_menu_screen";
    static constexpr char kMenuPlaylist[] = "data/music/menu_list.txt";
    static constexpr char kAnimation[] = "data/main_menu/a3d_mainmenu/main_menu.a3d";

    // On the screen system of the session's application, over the whole logical screen.
    explicit MainMenuScreen(GuiHost& session);
    ~MainMenuScreen() override;

    // Buttons and captions, the player check, child screens dropped, music.
    void on_focus_gained() override;
    // The animation goes back to its start; the group "main_menu" is asked for again as leaving.
    void on_focus_lost() override;
    // Nothing while another screen is on top; pending loads once the menu is.
    void calculate(float seconds) override;

    void on_adventure();
    void on_championship();
    void on_options();
    void on_exit();
    void on_high_scores();
    void on_how_to_play();
    void on_trophy_room();
    void open_trophy_room();
    void on_credits();
    void on_change_user();

    GuiHost& session() const { return *session_; }
    // The version alone, or with the full-version switch "<version>(<build>) Revision:<revision>"
    // ("<version>(<build>)" without a revision).
    static std::u16string version_text(bool full_version, const std::string& version, const std::string& build,
                                       const std::string& revision);

    enum ButtonIndex {
        adventure,
        championship,
        options,
        exit,
        high_scores,
        how_to_play,
        trophy_room,
        version,
        change_user,
        button_count
    };
    SVStringButton* button(ButtonIndex index) const { return buttons_[index].get(); }
    SelectUserScreen* select_user_screen() const { return select_user_.get(); }
    AnimationRenderControl* animation_control() const { return animation_.get(); }

    // The player's plate shows "Player: <name>"; a name too wide for the plate is cut and ends
    // with "...".
    void show_player(const std::u16string& name);

private:
    void create_controls();
    // A slot chosen on the load screen or in a damaged game's offer.
    void start_pending_load();

    GuiHost* session_;
    std::shared_ptr<AnimationRenderControl> animation_;
    std::shared_ptr<SVStringButton> buttons_[button_count];
    std::shared_ptr<quill::kestrel::StaticImage> logotype_;
    ImageHandle logotype_image_;
    std::unique_ptr<SelectUserScreen> select_user_;
    std::unique_ptr<OptionsScreen> options_;
    std::unique_ptr<ChampingsScreen> championship_;
    // Seconds until the memory freed by the screens left is given back to the system; below 0
    // when nothing waits.
    float free_memory_in_ = -1.0f;
};

}  // namespace sun_vale

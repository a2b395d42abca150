// The farm game's screen system: it makes the farm's session and mini-game screens, shows pushed
// screens at once and fades modal ones, switches covered screens off, keeps the screen-change
// effect off, and chooses between the system cursor and the game's cursor, whose control lies in
// front of every widget so that every cursor movement reaches the cursor manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hidden_object/mosaic_hunt3_screen_system.h"

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class CursorCtrl;
class CursorManager;
class GuiHost;

class FarmScreenSystem : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3ScreenSystem {
public:
    using SessionPtr = boost::shared_ptr<quill::kestrel_game::logic::BaseGameSession>;
    // The application makes the session (which the screen system owns) with `make_session`.
    FarmScreenSystem(CursorManager& cursor_manager, quill::kestrel_game::gui::App* app,
                     std::function<SessionPtr()> make_session);
    // The queue and the owned screens go first, then the cursor control leaves the widgets.
    ~FarmScreenSystem() override;

    // A farm screen pushed as a full screen loses its fade; both kinds refresh the cursor control.
    void on_screen_pushed(quill::screens::Screen* screen) override;
    void on_modal_screen_pushed(quill::screens::Screen* screen) override;
    // The adventure's step, then the screen-change effect, the cursor and the covered screens.
    void on_calculate(float seconds) override;
    SessionPtr create_game_session() override;
    // The farm's hidden-object mini-game screen, from the mini-games' maker
    // (`MiniGameScreens::make_game_screen`); the engine's own without one.
    boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> create_game_screen() override;

    // Empty for an empty stack (or an empty top entry).
    std::string top_screen_name() const;
    // The farm's session, as the GUI asks it; null before the session is made.
    GuiHost* farm_session();

    // The value the screen-change effect's switch is kept at; nothing sets it, so it stays off.
    bool effect_enabled() const { return effect_enabled_; }
    bool system_cursor_shown() const;
    // Whether the cursor control is in front of the widgets.
    bool cursor_control_attached() const;
    quill::kestrel::Control& cursor_control() const;
    // Puts the control over the whole logical screen and, while custom cursors are on, in front
    // of every widget.
    void refresh_cursor_control();

private:
    void choose_system_cursor();
    void switch_covered_screens();

    quill::kestrel_game::gui::App* app_;
    std::function<SessionPtr()> make_session_;
    std::unique_ptr<CursorCtrl> cursor_control_;
    bool effect_enabled_ = false;
};

}  // namespace sun_vale

// The game layer's application: owns the game screen system and tells the game about the window
// and the application's focus through action messages.
#pragma once

#include <memory>

#include "kestrel/gui/app/app.h"
#include "kestrel/logic/action_id.h"

namespace quill::kestrel_game::gui {

class GameScreenSystem;

class App : public kestrel::App {
public:
    App();
    // The screen system goes before the engine application.
    ~App() override;

    // The engine's window, then "make_app_window" to the session.
    void CreateMainWindow() override;
    // Finished once no screen is stacked or waiting to be pushed, or without a screen system.
    bool is_finished() override;
    // Makes the screen system through create_screen_system, keeps it (replacing an older one)
    // and initialises it.
    kestrel::ScreenSystem* init_screen_system() override;
    // Derived games make their own screen systems here.
    virtual GameScreenSystem* create_screen_system();

    GameScreenSystem* screen_system() const { return screen_system_.get(); }
    // Deletes the screen system; the application then has none.
    void release_screen_system();

protected:
    // "app_got_focus" and "app_lost_focus" to the session.
    void GotFocusHook() override;
    void LostFocusHook() override;

private:
    // A message with only its id, when there is a session.
    void send(const logic::ActionId& id);

    std::unique_ptr<GameScreenSystem> screen_system_;
};

}  // namespace quill::kestrel_game::gui

// The farm game's application object, the last link of the application chain: the game's
// identity, its animated cursor and music, the pause request, the farm screen system, when the
// program may close or ends, and the callbacks screens register for shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "hidden_object/mosaic_hunt3_app.h"

namespace quill::kestrel {
class MusicPlayer;
}

namespace sun_vale {

class CursorManager;
class SVGameViews;
class SVTownViews;
class SVDialogViews;
class SVShopViews;
class SVStorageViews;
class FarmScreenSystem;

class App : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3App {
public:
    static constexpr char kProductName[] = "SunVale2";

    // "Quillon77", "SunVale2", "2.026", the registry key "Quillon77\SunVale2", variable steps,
    // and the product folder company/product/publisher handed to the engine's paths.
    App();
    // Skin caches, the game's resource tables and the property window go first, then the screen
    // system, then the threaded resource manager.
    ~App() override;

    CursorManager& cursor_manager() const { return *cursor_manager_; }
    quill::kestrel::MusicPlayer& music_player() const { return *music_player_; }
    // The farm screen system the game layer keeps; null before initialisation.
    FarmScreenSystem* screen_system() const;

    // Set on losing the focus and by the game screens, which read and clear it.
    void set_pause_requested(bool requested) { pause_requested_ = requested; }
    bool pause_requested() const { return pause_requested_; }

    // Ids count from 0; an empty callback is refused (std::runtime_error, logged). Callbacks run
    // once, in id order, when the program shuts down.
    std::int32_t add_shutdown_callback(std::function<void()> callback);
    void remove_shutdown_callback(std::int32_t id);

    // "options/@custom_cursor" to the cursor manager.
    void apply_custom_cursor_option();
    // The game's animated cursors are the application's custom cursors.
    void SetCustomCursorsEnabled(bool on) override;
    bool GetCustomCursorsEnabled() const override;

    // The music, then the cursor by the engine's update step (the last one run), then the
    // engine's update.
    bool UpdateApp() override;
    // The cursor onto the finished frame, then the frame out.
    void Redraw(const Brio::Rect* area) override;
    // In survey mode the first close request brings the survey, the next ones empty the stack,
    // and only an empty stack lets the window close.
    bool can_close() override;
    quill::kestrel_game::gui::GameScreenSystem* create_screen_system() override;

    bool survey_shown() const { return survey_shown_; }

    // The shutdown callbacks.
    void ShuttingDown() override;
    // Only the pause request: the game hears nothing of the focus.
    void LostFocusHook() override;
    // "xml.pak" joins the archive layer the framework has just made, before any document loads.
    void BeforeWindowSetup() override;

private:
    void register_xml_archive();

    std::unique_ptr<CursorManager> cursor_manager_;
    std::unique_ptr<quill::kestrel::MusicPlayer> music_player_;
    bool pause_requested_ = false;
    bool survey_shown_ = false;
    std::int32_t next_callback_id_ = 0;
    std::map<std::int32_t, std::function<void()>> shutdown_callbacks_;
    bool xml_archive_registered_ = false;
    // What the running game shows; registered for the application's lifetime.
    std::unique_ptr<SVGameViews> game_views_;
    std::unique_ptr<SVTownViews> town_views_;
    std::unique_ptr<SVDialogViews> dialog_views_;
    std::unique_ptr<SVStorageViews> storage_views_;
    std::unique_ptr<SVShopViews> shop_views_;
};

}  // namespace sun_vale

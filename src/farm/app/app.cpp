// The farm game's application object.
#include "farm/app/app.h"

#include <utility>

#include "farm/app/game_session.h"
#include "farm/base/cursor_manager.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/user_options.h"
#include "farm/hud/sv_dialog_views.h"
#include "farm/rules/game_types.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/survey_screen.h"
#include "farm/screens/sv_game_views.h"
#include "farm/screens/sv_shop_views.h"
#include "farm/screens/sv_storage_views.h"
#include "farm/screens/sv_town_views.h"
#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/graphics.h"
#include "framework/services/pak_interface.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "kestrel/sound/music_player.h"
#include "platform/os/file_system.h"
#include "quill/assertion.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

// Sets up, runs and tears down the farm game on top of the framework's application class. The
// constructor fills in product data and timing and makes the view holders. Each update advances
// music and cursor before the base class's step, and each redraw puts the cursor into the screen
// image before the base class's redraw. Closing goes through can_close, which may show a survey
// first and then has to be asked again. The XML archive is registered at the first of two moments
// that finds an archive layer.
constexpr char kXmlArchive[] = "xml.pak";

}  // namespace

App::App()
    : cursor_manager_(std::make_unique<CursorManager>(this)),
      music_player_(std::make_unique<quill::kestrel::MusicPlayer>()) {
    // Made now when another part of the process already runs an archive layer; otherwise the
    // framework's initialisation makes one and BeforeWindowSetup registers it there.
    register_xml_archive();
    companyName = "Quillon77";
    productName = kProductName;
    productVersion = "2.026";
    // Widens character by character without decoding, which is right only for an ASCII name.
    window.title = std::u16string(productName.begin(), productName.end());
    registryKey = companyName + "\\" + productName;
    timing.vsyncUpdates = false;
    screen.threeDPreferred = true;
    timing.unfixedUpdates = true;
    // The game's pictures move slowly: a frame every 32 ms shows them smoothly at half the cost
    // of the display's rate, and drawing every frame by processor is most of what the game costs.
    timing.minFramePeriod = 32;
    // Keep this before the next line, which takes the product folder from the path.
    quill::kestrel::set_postfix(companyName + "/" + productName + "/" + publisher_folder());
    set_product_folder(quill::kestrel::product_path());
    game_views_ = std::make_unique<SVGameViews>();
    town_views_ = std::make_unique<SVTownViews>();
    dialog_views_ = std::make_unique<SVDialogViews>();
    storage_views_ = std::make_unique<SVStorageViews>();
    shop_views_ = std::make_unique<SVShopViews>();
}

App::~App() {
    if (quill::kestrel::Skin* main = quill::kestrel::skin()) {
        main->clear_image_cache();
        main->clear_animation_cache();
    }
    if (quill::kestrel::Skin* common = quill::kestrel::secondary_skin()) common->clear_image_cache();
    if (SVResourceManager::has_instance()) SVResourceManager::instance().clear();
    quill::kestrel::PropertyWnd::destroy_instance();
    // The screens and the session go while the resources they hold can still be given back.
    release_screen_system();
    quill::kestrel::thread_resources_manager::release_instance();
}

FarmScreenSystem* App::screen_system() const {
    // The cast holds because create_screen_system makes a FarmScreenSystem.
    return static_cast<FarmScreenSystem*>(quill::kestrel_game::gui::App::screen_system());
}

std::int32_t App::add_shutdown_callback(std::function<void()> callback) {
    // Refused at registration, because calling an empty function would throw during shutdown.
    if (!callback) {
        quill::raise_runtime_error(QUILL_HERE, "A shutdown callback without a target.");
    }
    // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
    // callback.
    const std::int32_t id = next_callback_id_++;
    shutdown_callbacks_[id] = std::move(callback);
    return id;
}

void App::remove_shutdown_callback(std::int32_t id) { shutdown_callbacks_.erase(id); }

void App::ShuttingDown() {
    // A callback may register or remove others: the ones present now run.
    const std::map<std::int32_t, std::function<void()>> callbacks = shutdown_callbacks_;
    // Runs in ascending id, which is the order of registration. Because of the copy, a callback
    // removed by an earlier one still runs, and one added meanwhile does not.
    for (const auto& entry : callbacks) entry.second();
}

void App::LostFocusHook() { pause_requested_ = true; }

void App::apply_custom_cursor_option() { cursor_manager_->set_enabled(custom_cursor_option()); }

void App::SetCustomCursorsEnabled(bool on) { cursor_manager_->set_enabled(on); }

bool App::GetCustomCursorsEnabled() const { return cursor_manager_->enabled(); }

bool App::UpdateApp() {
    music_player_->update();
    cursor_manager_->update(step_seconds());
    return MosaicHunt3App::UpdateApp();
}

void App::Redraw(const Brio::Rect* area) {
    // Without a display or screen image only the cursor is skipped; the base class still redraws.
    if (Brio::Image* screen = display ? display->GetScreenImage() : nullptr) {
        Brio::Graphics g(screen);
        cursor_manager_->draw_cursor(g);
    }
    MosaicHunt3App::Redraw(area);
}

bool App::can_close() {
    if (!survey_mode_enabled()) return true;
    FarmScreenSystem* system = screen_system();
    if (!system) return true;
    const bool survey_on_top = system->top_screen_name() == SurveyScreen::kName;
    // With the survey enabled, the first request to close replaces the screens with the survey and
    // is refused. A request while the survey is on top removes it and is refused too. Closing is
    // allowed once the system is empty with no changes pending.
    if (!system->is_empty() && !survey_on_top && !survey_shown_) {
        system->pop_all_screens();
        system->push_owned_screen(std::make_unique<SurveyScreen>(*system, &music_player()));
        // While this is set, the survey is not put up a second time.
        survey_shown_ = true;
        return false;
    }
    if (!system->is_empty() && survey_on_top) {
        system->pop_all_screens();
        return false;
    }
    return system->is_empty() && system->no_pending_changes();
}

quill::kestrel_game::gui::GameScreenSystem* App::create_screen_system() {
    // The session factory captures this, so the screen system must not outlive the application.
    return new FarmScreenSystem(*cursor_manager_, this,
                                [this] { return FarmScreenSystem::SessionPtr(new GameSession(this)); });
}

void App::BeforeWindowSetup() {
    MosaicHunt3App::BeforeWindowSetup();
    register_xml_archive();
}

void App::register_xml_archive() {
    if (xml_archive_registered_) return;
    PakInterface* pak = GetPakInterface();
    // Returning before the flag is set lets the later call from BeforeWindowSetup try again.
    if (!pak) return;
    // Set before the archive is added, so a failed attempt is logged once and not repeated.
    xml_archive_registered_ = true;
    // No archive is no error: the loose documents serve.
    if (platform::os::file_exists(kXmlArchive) && !pak->AddArchive(kXmlArchive))
        quill::log_error().open() << kXmlArchive << ": " << pak->ErrorText() << "; the loose files serve\n";
}

}  // namespace sun_vale

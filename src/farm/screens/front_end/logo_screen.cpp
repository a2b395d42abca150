// The logo screen and its hand-over to the main menu.
#include "farm/screens/front_end/logo_screen.h"

#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/gui_host.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/loading_screen.h"
#include "farm/screens/front_end/main_menu_screen.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/skin/skin.h"
#include "platform/os/clock.h"

namespace sun_vale {

namespace {

constexpr char kMenuGroup[] = "main_menu";
constexpr char kCommonInterfaceGroup[] = "common_interface";

bool menu_groups_loaded() {
    SVResourceManager& resources = SVResourceManager::instance();
    return resources.is_group_loaded(kMenuGroup) && resources.is_group_loaded(kCommonInterfaceGroup);
}

}  // namespace

LogoScreen::LogoScreen(GuiHost& session) : LogoFaderScreen(*session.screen_system()), session_(&session) {
    GuiHost* host = &session;
    set_time_step(host->step_seconds());
    SVResourceManager& resources = SVResourceManager::instance();
    resources.font_list();
    set_fade_time(kFadeSeconds);
    set_display_time(kShowSeconds);
    resources.load_group("trophy_room", 1);
    resources.load_group(kMenuGroup, SVResourceManager::kPriorityCritical);
    resources.load_group(kCommonInterfaceGroup, SVResourceManager::kPriorityCritical);
    set_name(kName);
    // The finish may be reported by a skip and again by the step of the same frame: once only.
    set_on_finished([this] {
        if (finished_) return;
        finished_ = true;
        logo_screen_finished(*session_);
    });
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    for (const char* node : {"root/logo/publisher_large", "root/logo/publisher2_large", "root/logo/developer_large"}) {
        std::string path;
        if (!skin || !skin->try_value(node, "path", path) || path.empty()) continue;
        if (Brio::MemoryImage* image = host->image_host()->ImageFromFile(path, true))
            add_image(std::shared_ptr<Brio::Image>(image));
    }
    set_cancellable(menu_groups_loaded());
}

LogoScreen::~LogoScreen() = default;

void LogoScreen::calculate(float seconds) {
    set_time_step(session_->step_seconds());
    give_worker_time();
    LogoFaderScreen::calculate(seconds);
    set_cancellable(menu_groups_loaded());
}

void LogoScreen::give_worker_time() { platform::os::sleep_ms(10); }

void push_logo_screen(GuiHost& session) {
    session.screen_system()->push_owned_screen(std::make_unique<LogoScreen>(session));
}

void logo_screen_finished(GuiHost& session) {
    quill::kestrel::ScreenSystem& system = *session.screen_system();
    system.pop_screen();
    // A player who starts typing a name over the logos (the key that skips them among it) finds
    // it in the name prompt that comes next; the menu drops it when no prompt comes.
    system.start_type_ahead();
    const bool loaded = menu_groups_loaded();
    system.push_owned_screen(std::make_unique<MainMenuScreen>(session));
    if (!loaded)
        system.push_owned_screen(
            std::make_unique<LoadingScreen>(system, "main_menu; common_interface", false, nullptr));
}

}  // namespace sun_vale

// The loading screens: counting what is loaded, the bar, closing and the completion callback.
#include "farm/screens/front_end/loading_screen.h"

#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "framework/host/image_host.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "platform/os/clock.h"

namespace sun_vale {

namespace {

// Windows thread priorities, as the worker takes them.
constexpr int kWorkerHighest = 2;
constexpr int kWorkerLowest = -2;

std::vector<std::string> loading_groups_of(const std::string& list) {
    std::vector<std::string> groups;
    split_semicolon_list(groups, list.c_str());
    return groups;
}

// The bar advances by the host's fixed step, not by the seconds handed to calculate; 0.01 stands
// in when there is no host.
float loading_update_step() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetUpdateStepSeconds() : 0.01f;
}

}  // namespace

SVBaseLoadingScreen::SVBaseLoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path,
                                         bool change_mode)
    : SVBasicScreen(system, skin_path, "loading_screen"), draw_control_(change_mode) {
    control().set_dimensions(draw_control_.dimensions());
    control().add_child(&draw_control_);
}

// The drawing control is a member and goes before the base's root control, so it is detached first
// and the root keeps no pointer to a dead child.
SVBaseLoadingScreen::~SVBaseLoadingScreen() { draw_control_.detach_from_parent(); }

LoadingScreen::LoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& groups, bool change_mode,
                             std::function<void()> on_loaded)
    : SVBaseLoadingScreen(system, "root/screens/screen_loading_screen", change_mode),
      groups_(groups),
      change_mode_(change_mode),
      on_loaded_(std::move(on_loaded)) {
    set_name(kName);
    SVResourceManager& resources = SVResourceManager::instance();
    // Requested at construction, so the counts can already be asked when on_activate compares
    // them.
    for (const std::string& group : loading_groups_of(groups_))
        resources.load_group(group, SVResourceManager::kPriorityCritical);
}

// Lowered here and not in close_now, so a screen taken down in another way lowers it too.
LoadingScreen::~LoadingScreen() { thread_resources::instance()->set_thread_priority(kWorkerLowest); }

// Walks the same list as total_count, so resources are weighed, not groups: 2 of 4 and 6 of 6 give
// 8 of 10.
int LoadingScreen::loaded_count() {
    int count = 0;
    for (const std::string& group : loading_groups_of(groups_))
        count += SVResourceManager::instance().group_loaded_count(group);
    return count;
}

int LoadingScreen::total_count() {
    int count = 0;
    for (const std::string& group : loading_groups_of(groups_))
        count += SVResourceManager::instance().group_resource_count(group);
    return count;
}

bool LoadingScreen::all_loaded() {
    for (const std::string& group : loading_groups_of(groups_))
        if (!SVResourceManager::instance().is_group_loaded(group)) return false;
    return true;
}

void LoadingScreen::close_now() {
    // Activation and the first step may both find the work done: one pop only, or the screen
    // below would go with it.
    if (closing_) return;
    // Set before the pop, so a call that comes back here during it returns at once.
    closing_ = true;
    screen_system().pop_screen();
}

void LoadingScreen::on_activate() {
    SVBaseLoadingScreen::on_activate();
    thread_resources::instance()->set_thread_priority(kWorkerHighest);
    // Zero of zero also counts as finished.
    if (total_count() == loaded_count()) close_now();
}

void LoadingScreen::on_focus_lost() {
    SVBaseLoadingScreen::on_focus_lost();
    // Once: a screen pushed over this one and popped again must not run it a second time.
    if (on_loaded_) {
        // Moved to a local and the member emptied before the call, so the function stays alive
        // while it runs and a nested loss of focus finds nothing to run. The explicit null is
        // needed because a moved-from std::function need not be empty.
        const std::function<void()> on_loaded = std::move(on_loaded_);
        on_loaded_ = nullptr;
        on_loaded();
    }
}

void LoadingScreen::calculate(float seconds) {
    if (change_mode_) {
        // There is no bar to fill in this mode, so the screen closes in the first step that finds
        // everything loaded.
        SVBaseLoadingScreen::calculate(seconds);
        if (all_loaded()) close_now();
    } else {
        const int total = total_count();
        if (total == 0) close_now();
        if (total > 0) {
            const float real = static_cast<float>(loaded_count()) / static_cast<float>(total);
            // A step of 0.01 adds about 0.0033, so a full bar takes some 300 steps even if all is
            // loaded at once. The next line trims any overshoot: with a real share of 0.5, 0.499
            // becomes 0.5023 and then 0.5. It also pulls the bar back when the share falls.
            if (real > progress_) progress_ += loading_update_step() / kFullBarSeconds;
            if (progress_ > real) progress_ = real;
        }
        if (progress_ != 0) started_ = true;
        draw_control().set_progress(progress_);
        SVBaseLoadingScreen::calculate(seconds);
        // A count that fell back does not fill the bar: only everything loaded ends the wait.
        if (progress_ > 0.9999f && all_loaded()) close_now();
    }
    // Runs in both modes, also in a step that has just closed the screen.
    give_worker_time();
}

void LoadingScreen::on_click() {
    const int total = total_count();
    // Skips the slow fill: with everything loaded the share becomes 1 and the next progressive
    // step can close. The test on total avoids a division by zero.
    if (total > 0) progress_ = static_cast<float>(loaded_count()) / static_cast<float>(total);
}

void LoadingScreen::give_worker_time() { platform::os::sleep_ms(10); }

// Passes no groups and no callback: the overridden counts take the place of the list, and nothing
// runs after closing.
CriticalGroupLoadingScreen::CriticalGroupLoadingScreen(quill::kestrel::ScreenSystem& system, bool change_mode)
    : LoadingScreen(system, std::string(), change_mode, nullptr) {}

int CriticalGroupLoadingScreen::loaded_count() { return SVResourceManager::instance().critical_loaded_count(); }

int CriticalGroupLoadingScreen::total_count() { return SVResourceManager::instance().critical_resource_count(); }

// Compares the counts, as there is no list of groups to ask; zero of zero is loaded, and so is a
// count above the total.
bool CriticalGroupLoadingScreen::all_loaded() { return loaded_count() >= total_count(); }

}  // namespace sun_vale

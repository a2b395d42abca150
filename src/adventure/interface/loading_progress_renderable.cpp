// The loading animation or bar.
#include "adventure/interface/loading_progress_renderable.h"

#include <atomic>
#include <thread>

#include "framework/app/brio_app_base.h"
#include "framework/graphics/graphics.h"
#include "framework/services/pak_interface.h"
#include "game_base/resources/language_id.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "platform/os/file_system.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// Shows loading progress as an animation scrubbed to the current progress, or as a bar when no
// animation is held. The animation lives in one static structure beside a count of live instances:
// the constructor raises the count and fills the empty pointer, the destructor lowers it and lets
// go at zero. Drawing looks the pointer up again each time and ends by putting the calling thread
// to sleep.
constexpr int kLoadingBarWidth = 200;
constexpr int kLoadingBarHeight = 20;
constexpr char kLoadingAnimation[] = "/loading/loading.a3d";

// Neither member has a lock, so construction, destruction and drawing belong on one thread.
struct LoadingShared {
    int instances = 0;
    boost::shared_ptr<kestrel::a3d::Animation> animation;
};

LoadingShared& loading_shared() {
    static LoadingShared shared;
    return shared;
}

// Milliseconds; atomic, so the pause can be changed from another thread while a draw reads it.
std::atomic<std::int64_t> loading_draw_pause_ms{50};

// When a pak interface exists its answer is final, and the disk is not asked.
bool loading_file_exists(const std::string& path) {
    if (::PakInterface* pak = ::GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

}  // namespace

LoadingProgressRenderable::LoadingProgressRenderable() {
    const ProfileScope profile("LoadingProgressRenderable::ctor");
    LoadingShared& shared = loading_shared();
    ++shared.instances;
    // The count is raised before this return, so each destructor's decrement has its match.
    if (shared.animation) return;
    for (const std::string& folder : {"data_" + kestrel_game::language_id(), std::string("data")}) {
        const std::string path = folder + kLoadingAnimation;
        if (!loading_file_exists(path)) continue;
        try {
            shared.animation = kestrel::a3d::load_animation(path, 0);
        } catch (const std::exception&) {
            // A damaged animation was logged by the loader; the bar shows instead.
        }
        // Reached after a failed load too: "data" is tried only when the language folder has no
        // such file.
        break;
    }
}

LoadingProgressRenderable::~LoadingProgressRenderable() {
    LoadingShared& shared = loading_shared();
    if (--shared.instances == 0) shared.animation.reset();
}

const boost::shared_ptr<kestrel::a3d::Animation>& LoadingProgressRenderable::animation() {
    return loading_shared().animation;
}

int LoadingProgressRenderable::instance_count() { return loading_shared().instances; }

void LoadingProgressRenderable::set_draw_pause(std::chrono::milliseconds pause) {
    loading_draw_pause_ms.store(pause.count());
}

void LoadingProgressRenderable::on_draw(Brio::Graphics& g) {
    if (const auto& animation = loading_shared().animation) {
        // At progress 0.5 an animation of 4 seconds is drawn at its second 2.
        animation->render_at(g, 0.0f, 0.0f, progress() * animation->play_time(), 1.0f, 255, 255, 255, 255);
    } else {
        const auto* app = dynamic_cast<const Brio::BrioAppBase*>(Brio::ImageHost::GetProcessHost());
        const int width = app ? app->GetAppWidth() : 1024;
        const int height = app ? app->GetAppHeight() : 768;
        std::int32_t offset_x = 0, offset_y = 0;
        if (app) app->GetViewOffset(offset_x, offset_y);
        g.FillRect(0, 0, app ? app->GetViewWidth() : width, app ? app->GetViewHeight() : height);
        // With the default 1024 x 768 the bar starts at (412, 374), before the view offset is
        // added.
        const int x = (width - kLoadingBarWidth) / 2 + offset_x;
        const int y = (height - kLoadingBarHeight) / 2 + offset_y;
        const Brio::Color kept = g.GetColor();
        g.SetColor(Brio::Color(255, 255, 255, 255));
        // Adding 0.5 rounds to the nearest pixel: progress 0.333 gives 66.6, drawn as 67.
        g.FillRect(x, y, static_cast<int>(progress() * kLoadingBarWidth + 0.5f), kLoadingBarHeight);
        g.SetColor(Brio::Color(255, 0, 0, 255));
        g.DrawRect(x, y, kLoadingBarWidth, kLoadingBarHeight);
        g.SetColor(kept);
    }
    const std::int64_t pause = loading_draw_pause_ms.load();
    if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
}

}  // namespace quill::wander_trail

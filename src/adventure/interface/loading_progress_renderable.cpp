// The loading bar.
#include "adventure/interface/loading_progress_renderable.h"

#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"

namespace quill::wander_trail {

namespace {

constexpr int kLoadingBarWidth = 400;
constexpr int kLoadingBarHeight = 12;

}  // namespace

void LoadingProgressRenderable::on_draw(Brio::Graphics& g) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const int x = ((host ? host->GetAppWidth() : 1024) - kLoadingBarWidth) / 2;
    const int y = ((host ? host->GetAppHeight() : 768) - kLoadingBarHeight) / 2;
    g.SetColor(Brio::Color(40, 40, 40, 255));
    g.FillRect(x, y, kLoadingBarWidth, kLoadingBarHeight);
    g.SetColor(Brio::Color(230, 200, 90, 255));
    g.FillRect(x, y, static_cast<int>(kLoadingBarWidth * progress()), kLoadingBarHeight);
}

}  // namespace quill::wander_trail

// The board mini-games' common opening.
#include "adventure/minigames/frame/board_frame.h"

#include "framework/host/image_host.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/mini_games/base_mini_game_control.h"
#include "kestrel/mini_games/base_mini_game_resources.h"

namespace quill::kestrel::mini_games {

namespace {

// Each stands in for its own dimension only while there is no process host to ask.
constexpr int kBoardFrameScreenWidth = 1024;
constexpr int kBoardFrameScreenHeight = 768;

}  // namespace

void fit_to_screen(Control& control) {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    control.set_dimensions(Control::Dimensions(host ? host->GetAppWidth() : kBoardFrameScreenWidth,
                                               host ? host->GetAppHeight() : kBoardFrameScreenHeight));
}

Brio::Image* open_board_frame(BaseMiniGameControl& control, const std::function<Control&()>& make_board,
                              std::shared_ptr<StaticImage>& foreground) {
    fit_to_screen(control);
    // With nullptr as the other branch, the conditional yields a shared_ptr by value. The const
    // reference prolongs that copy's life to the end of the function, so both picture lookups work
    // on resources that stay held.
    const auto& resources = control.callback() ? control.callback()->resources() : nullptr;
    Brio::Image* background = resources ? resources->image("background") : nullptr;
    // The board is made only now, when the control already has its size, and is added before the
    // foreground, which has to lie above it.
    control.add_child(&make_board());
    if (Brio::Image* picture = resources ? resources->image("foreground") : nullptr) {
        // The child is passed on as a plain pointer; the caller's shared pointer is what holds the
        // image.
        foreground = std::make_shared<StaticImage>();
        foreground->set_image(picture);
        control.add_child(foreground.get());
    }
    return background;
}

}  // namespace quill::kestrel::mini_games

// The opening the board mini-games' controls share in init: the screen's size, the background,
// the board and the optional foreground above it.
#pragma once

#include <functional>
#include <memory>

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
class StaticImage;
}  // namespace quill::kestrel

namespace quill::kestrel::mini_games {

class BaseMiniGameControl;

// Sizes `control` to the application's screen, 1024 x 768 without a host.
void fit_to_screen(Control& control);
// Fits `control` to the screen, then adds the board `make_board` makes (it may read the control's
// size) as its child and, when the resources have a "foreground" picture, a static image of it
// above the board (`foreground` keeps what it held when they have none). Returns the "background"
// picture, null without one.
Brio::Image* open_board_frame(BaseMiniGameControl& control, const std::function<Control&()>& make_board,
                              std::shared_ptr<StaticImage>& foreground);

}  // namespace quill::kestrel::mini_games

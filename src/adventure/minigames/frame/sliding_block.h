// A block picture sliding from one point to another along an arc, as the board mini-games move
// their blocks; at the end it rests exactly on the target.
#pragma once

#include <memory>

#include "game_base/controllers/base_controller.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel_game {
class ArcController;
}

namespace quill::kestrel::mini_games {

class SlidingBlock : public kestrel_game::BaseController {
public:
    SlidingBlock(const math::Point2<int>& from, const math::Point2<int>& to, float time, Brio::Image* image);
    ~SlidingBlock() override;

    void draw(Brio::Graphics& g);
    const math::Point2<int>& position() const { return position_; }

protected:
    void on_update(float seconds) override;

private:
    std::shared_ptr<kestrel_game::ArcController> mover_;
    Brio::Image* image_;
    math::Point2<int> position_;
    math::Point2<int> end_;
};

}  // namespace quill::kestrel::mini_games

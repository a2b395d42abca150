// The board mini-games' sliding block.
#include "adventure/minigames/frame/sliding_block.h"

#include <cmath>

#include "game_base/controllers/controllers.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::kestrel::mini_games {

// The picture is kept as a plain pointer, so it has to outlive the block's drawing. The mover's
// callback writes into this very object through the captured pointer.
SlidingBlock::SlidingBlock(const math::Point2<int>& from, const math::Point2<int>& to, float time, Brio::Image* image)
    : image_(image), position_(from), end_(to) {
    mover_ = std::make_shared<kestrel_game::ArcController>(math::Point2<float>(float(from.x), float(from.y)),
                                                           math::Point2<float>(float(to.x), float(to.y)), time);
    mover_->set_callback([this](const math::Point2<float>& p) {
        // Rounds to the nearest pixel, so 10.6 becomes 11, where a plain cast would give 10.
        position_ = math::Point2<int>(int(std::lround(p.x)), int(std::lround(p.y)));
    });
}

SlidingBlock::~SlidingBlock() = default;

void SlidingBlock::draw(Brio::Graphics& g) { draw_image_opaque(image_, &g, position_.x, position_.y); }

// Moves first and tests afterwards. The position is set to the target before finish(), so whatever
// that sets off finds the block in place.
void SlidingBlock::on_update(float seconds) {
    mover_->update(seconds);
    if (!mover_->is_finished()) return;
    // The mover's last step falls short of the end; the block rests there.
    position_ = end_;
    finish();
}

}  // namespace quill::kestrel::mini_games

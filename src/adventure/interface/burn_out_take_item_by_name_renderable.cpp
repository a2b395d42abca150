// The burn-out of a taken object and its fog.
#include "adventure/interface/burn_out_take_item_by_name_renderable.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/helpers/utils.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/a3d/animation_render.h"
#include "platform/random.h"

namespace quill::wander_trail {

namespace {

// Draws a picture burning away under scattered fog puffs. The constructor fits the picture into a
// square texture for the burn animation and lays out the puffs. Updates count the delay down to
// the completion call and advance both effects, until the burn has played out and the last puff is
// gone. A constructor that stops before making the burn leaves it null, and the first update then
// removes the renderable.
constexpr int kBurnTextureSize = 256;
constexpr float kBurnFogArea = 22500.0f;

int burn_rounded(float value) { return static_cast<int>(std::lround(value)); }

// 0 to n - 1; n above 0.
int burn_random_below(int n) {
    return static_cast<int>(static_cast<unsigned>(platform::effects_rand()) % static_cast<unsigned>(n));
}

}  // namespace

BurnOutTakeItemByNameRenderable::BurnOutTakeItemByNameRenderable(kestrel_game::BaseAnimationLoader& loader,
                                                                 const boost::shared_ptr<Brio::Image>& picture,
                                                                 const math::Point2<int>& position, float delay)
    : delay_(delay) {
    const boost::shared_ptr<kestrel::a3d::Animation> animation = loader.load_animation("game/item_by_name_dissapear");
    if (!animation || !picture) return;
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    if (w <= 0 || h <= 0) return;
    burn_ = boost::make_shared<kestrel::a3d::AnimationRender>();
    burn_->set_animation(animation);

    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The smaller ratio keeps the proportions: 512 by 128 gives 0.5 and is drawn as 256 by 64.
    const float s = std::min(kBurnTextureSize / fw, kBurnTextureSize / fh);
    auto texture = boost::make_shared<Brio::MemoryImage>();
    texture->Create(kBurnTextureSize, kBurnTextureSize);
    texture->Clear();
    {
        Brio::Graphics g(texture.get());
        g.DrawImage(picture.get(), 0, 0, burn_rounded(fw * s), burn_rounded(fh * s));
    }
    burn_->set_texture("@ghost_object", texture);
    burn_->set_position(static_cast<float>(position.x), static_cast<float>(position.y));
    // The inverse of s, which undoes the shrinking: 2 for that 512 by 128 picture.
    burn_->scale = std::max(fw / kBurnTextureSize, fh / kBurnTextureSize);

    std::vector<boost::shared_ptr<kestrel::a3d::Animation>> fogs;
    const std::string fog_name = "game/item_by_name_overed_fog";
    // Tries the bare name first, then the suffixes _2, _3 and so on, and stops at the first one
    // that fails to load.
    for (auto fog = loader.load_animation(fog_name); fog;
         fog = loader.load_animation(fog_name + "_" + std::to_string(fogs.size() + 1)))
        fogs.push_back(fog);
    if (fogs.empty()) return;

    int step_x = 10;
    int step_y = 10;
    const float f = fw * fh / kBurnFogArea;
    // Larger pictures get a wider grid: 300 by 300 gives f = 4, a step of 40 and 7 by 7 points,
    // while 150 by 150 keeps 10 and has 15 by 15.
    if (f > 1) step_x = step_y = burn_rounded(10 * f);
    const int jx = std::max(1, burn_rounded(step_x / 1.5f));
    const int jy = std::max(1, burn_rounded(step_y / 1.5f));
    for (int y = step_y / 2; y < h; y += step_y)
        for (int x = step_x / 2; x < w; x += step_x) {
            // Tested at the grid point before the random shift, so a puff can still land slightly
            // outside the visible shape.
            if (!kestrel_game::utils::is_visible_at(*picture, math::Point2<int>(x, y))) continue;
            FogPuff puff;
            puff.wait = 0.25f * (static_cast<float>(burn_random_below(101)) / 100.0f);
            puff.render = boost::make_shared<kestrel::a3d::AnimationRender>();
            puff.render->set_animation(
                fogs[static_cast<std::size_t>(burn_random_below(static_cast<int>(fogs.size())))]);
            // With a step of 10, jy is 7 and the shift runs from -3 to 3.
            const int dy = burn_random_below(jy) - jy / 2;
            const int dx = burn_random_below(jx) - jx / 2;
            puff.render->set_position(static_cast<float>(position.x + x + dx), static_cast<float>(position.y + y + dy));
            fog_.push_back(std::move(puff));
        }
}

BurnOutTakeItemByNameRenderable::~BurnOutTakeItemByNameRenderable() = default;

void BurnOutTakeItemByNameRenderable::on_update(float seconds) {
    if (!burn_) {
        remove();
        return;
    }
    if (delay_ >= 0) {
        delay_ -= seconds;
        // A delay that lands exactly on 0 enters this block again at the next update; fired_ keeps
        // the completion to one call.
        if (delay_ <= 0 && !fired_) {
            fired_ = true;
            run_completion();
        }
    }
    burn_->update(seconds);
    for (auto puff = fog_.begin(); puff != fog_.end();) {
        if (puff->wait <= 0) {
            puff->render->update(seconds);
            if (puff->render->time() >= puff->render->play_time()) {
                // erase already returns the next puff, so the increment below must be skipped.
                puff = fog_.erase(puff);
                continue;
            }
        } else {
            puff->wait -= seconds;
        }
        ++puff;
    }
    if (burn_->time() >= burn_->play_time() && fog_.empty()) remove();
}

void BurnOutTakeItemByNameRenderable::on_draw(Brio::Graphics& g) {
    if (burn_) burn_->render(g);
    for (const FogPuff& puff : fog_)
        if (puff.wait <= 0) puff.render->render(g);
}

}  // namespace quill::wander_trail

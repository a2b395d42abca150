// A taken object burnt away on the spot: the burn animation plays over the object with its
// picture as the texture "@ghost_object", while fog puffs rise over its opaque pixels. After the
// delay the completion runs; the renderable removes itself once the burn and every puff ended.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>

#include "adventure/objects/take_item_by_name_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace quill::kestrel_game {
class BaseAnimationLoader;
}

namespace quill::wander_trail {

class BurnOutTakeItemByNameRenderable : public TakeItemByNameRenderable {
public:
    struct FogPuff {
        float wait = 0;
        boost::shared_ptr<kestrel::a3d::AnimationRender> render;
    };

    // Without "game/item_by_name_dissapear", or with a picture without area, nothing plays: the
    // renderable removes itself at its first update and the completion runs then.
    BurnOutTakeItemByNameRenderable(kestrel_game::BaseAnimationLoader& loader,
                                    const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& position,
                                    float delay);
    ~BurnOutTakeItemByNameRenderable() override;

    const boost::shared_ptr<kestrel::a3d::AnimationRender>& burn() const { return burn_; }
    const std::list<FogPuff>& fog() const { return fog_; }
    float delay() const { return delay_; }
    bool fired() const { return fired_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<kestrel::a3d::AnimationRender> burn_;
    float delay_;
    bool fired_ = false;
    std::list<FogPuff> fog_;
};

}  // namespace quill::wander_trail

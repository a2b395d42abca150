// The pictures of an inventory item in the player's hand: the item's image centred on the input
// handler's cursor, with the flags that ask for its contour over a target and a short pulse when
// the item enters a usable target; and the hint image shown for a moment at such a target.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class GameResources;
}

namespace quill::kestrel_game::logic {
class BaseInputHandler;
}

namespace quill::wander_trail {

class InventoryItemGameObject;

class InventoryItemInHandRenderable : public kestrel_game::BaseRenderable {
public:
    // The image is "inventory/<item name>" of the resources of the game the handler's scene runs
    // in; none outside a running game. The handler must outlive the renderable (it owns it).
    InventoryItemInHandRenderable(const boost::shared_ptr<InventoryItemGameObject>& item,
                                  const kestrel_game::logic::BaseInputHandler* handler, bool contour);
    ~InventoryItemInHandRenderable() override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    // Where the image's top-left corner lies now: the cursor minus half the image, integer halves.
    math::Point2<int> image_position() const;
    void set_over_target(bool over) { over_target_ = over; }
    bool over_target() const { return over_target_; }
    bool contour() const { return contour_; }
    // True while the item is over a target and the contour is wanted.
    bool shows_contour() const { return over_target_ && contour_; }
    // The image grows by a tenth and back over 0.35 seconds.
    void start_target_pulse();
    bool pulse_running() const { return pulse_left_ > 0; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> image_;
    const kestrel_game::logic::BaseInputHandler* handler_;
    bool contour_;
    bool over_target_ = false;
    float pulse_left_ = 0;
};

// The same picture for an item shared by every scene; its image comes from the same set.
class GlobalInventoryItemInHandRenderable : public InventoryItemInHandRenderable {
public:
    using InventoryItemInHandRenderable::InventoryItemInHandRenderable;
};

// "game/item_in_hand_target_hint" centred on the point for the duration, then removed; removed
// at once when the image is missing or the duration is not positive.
class ItemInHandTargetHintRenderable : public kestrel_game::BaseRenderable {
public:
    ItemInHandTargetHintRenderable(float duration, const math::Point2<int>& point,
                                   const boost::shared_ptr<kestrel_game::GameResources>& resources);
    ~ItemInHandTargetHintRenderable() override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    float time_left() const { return left_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> image_;
    math::Point2<int> point_;
    float left_;
};

}  // namespace quill::wander_trail

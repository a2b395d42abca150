// The pictures of an inventory item in the player's hand: the item centred on the input
// handler's cursor, with a coloured contour that fades in while the cursor is over a target and a
// short pulse; and the mark shown for a moment where the player clicked with the item.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/render/image_renderable.h"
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

class InventorySlotGameObject;

class InventoryItemInHandRenderable : public kestrel_game::BaseRenderable {
public:
    static constexpr float kPulseTime = 0.2f;
    // Contour alpha per second.
    static constexpr float kContourFadeSpeed = 5.0f;

    // The handler owns the renderable and outlives it.
    InventoryItemInHandRenderable(const boost::shared_ptr<InventorySlotGameObject>& item,
                                  const kestrel_game::logic::BaseInputHandler* handler, bool contour_enabled);
    ~InventoryItemInHandRenderable() override;

    void set_contour_shown(bool shown) { contour_shown_ = shown; }
    bool contour_shown() const { return contour_shown_; }
    bool contour_enabled() const { return contour_enabled_; }
    float contour_alpha() const { return contour_alpha_; }
    const boost::shared_ptr<Brio::Image>& contour_image() const { return contour_image_; }
    // From full size down towards half size over 0.2 seconds, then full size again.
    void start_pulse();
    bool pulse_running() const { return pulse_left_ > 0; }
    float scale() const { return scale_; }

    // The resolved picture, looked up on the first draw or call; may be empty.
    const boost::shared_ptr<Brio::Image>& image();
    // Where the picture's top-left corner lies: the cursor minus half the picture.
    math::Point2<int> image_position();
    // "inventory/<name>_in_hand", else "inventory/<name>", from the current scene's resources.
    virtual boost::shared_ptr<Brio::Image> item_image() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    boost::shared_ptr<InventorySlotGameObject> item() const { return item_.lock(); }
    const kestrel_game::logic::BaseInputHandler* handler() const { return handler_; }

private:
    void make_contour();

    boost::weak_ptr<InventorySlotGameObject> item_;
    const kestrel_game::logic::BaseInputHandler* handler_;
    bool contour_enabled_;
    bool contour_shown_ = false;
    boost::shared_ptr<Brio::Image> image_;
    boost::shared_ptr<Brio::Image> contour_image_;
    math::Point2<int> contour_offset_;
    float contour_alpha_ = 0;
    float scale_ = 1.0f;
    float pulse_to_ = 1.0f;
    float pulse_from_ = 1.0f;
    float pulse_duration_ = 0;
    float pulse_left_ = 0;
};

// A global item: its picture comes from the game's resources.
class GlobalInventoryItemInHandRenderable : public InventoryItemInHandRenderable {
public:
    using InventoryItemInHandRenderable::InventoryItemInHandRenderable;
    boost::shared_ptr<Brio::Image> item_image() const override;
};

// "game/item_in_hand_target_hint" shrinking to nothing around the click point while its alpha
// rises from 0 to 0.5; removed at once without the picture or with a duration not above 0.
class ItemInHandTargetHintRenderable : public kestrel_game::ImageRenderable {
public:
    ItemInHandTargetHintRenderable(float duration, const math::Point2<int>& centre,
                                   const boost::shared_ptr<kestrel_game::GameResources>& resources);
    ~ItemInHandTargetHintRenderable() override;

    float time_left() const { return left_; }

protected:
    void on_update(float seconds) override;

private:
    math::Point2<int> centre_;
    float duration_;
    float left_;
};

}  // namespace quill::wander_trail

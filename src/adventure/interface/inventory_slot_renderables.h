// What the inventory panel draws in a slot: the slot object's picture fitted into the slot's
// rectangle, with the stack count of an item or the counter of a find-by-type slot, and a red
// placeholder with the name when the picture is missing. Beside them, the flight that spins a
// picture into a slot's rectangle.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/controllers/controller_manager.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
class TextSpot;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

class GlobalInventoryItemGameObject;
class InventoryGameObject;
class InventoryItemGameObject;
class InventoryItemsByTypeGameObject;

// The slot's rectangle in the panel's drawing context.
class InventorySlotRenderable : public kestrel_game::BaseRenderable {
public:
    void set_position(const math::Point2<float>& position) { position_ = position; }
    void set_dimensions(const math::Dimensions2<float>& dimensions) { dimensions_ = dimensions; }
    const math::Point2<float>& position() const { return position_; }
    const math::Dimensions2<float>& dimensions() const { return dimensions_; }

protected:
    // The picture scaled by the smaller of the two ratios and centred in the rectangle.
    void draw_fitted(Brio::Graphics& g, Brio::Image& picture) const;
    // A red rectangle with the name centred in black 12-point "Courier New".
    void draw_placeholder(Brio::Graphics& g, const std::string& name) const;

private:
    math::Point2<float> position_;
    math::Dimensions2<float> dimensions_;
};

// An item taken from a scene: its state's "image" from the current scene's resources (a red
// 50 x 50 picture when missing), remade when the state changes, and the stack count.
class InventorySlotItemRenderable : public InventorySlotRenderable {
public:
    explicit InventorySlotItemRenderable(const boost::shared_ptr<InventoryItemGameObject>& item);
    ~InventorySlotItemRenderable() override;

    virtual boost::shared_ptr<Brio::Image> make_picture();
    const boost::shared_ptr<Brio::Image>& picture() const { return picture_; }

protected:
    void on_draw(Brio::Graphics& g) override;
    boost::shared_ptr<InventoryItemGameObject> item() const { return item_.lock(); }

private:
    boost::weak_ptr<InventoryItemGameObject> item_;
    boost::shared_ptr<Brio::Image> picture_;
    std::string picture_state_;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color color_{0, 0, 0, 255};
    boost::weak_ptr<InventoryGameObject> inventory_;
};

// A global item: the picture comes from the game's resources and follows the "image" property
// of the state the item had when the renderable was made; a missing one shows the placeholder.
class GlobalInventorySlotItemRenderable : public InventorySlotItemRenderable {
public:
    explicit GlobalInventorySlotItemRenderable(const boost::shared_ptr<GlobalInventoryItemGameObject>& item);
    ~GlobalInventorySlotItemRenderable() override;

    boost::shared_ptr<Brio::Image> make_picture() override;

protected:
    void on_remove() override;

private:
    // Kept alive by the renderable: the item may go while it draws.
    boost::shared_ptr<GlobalInventoryItemGameObject> global_item_;
    boost::shared_ptr<Brio::Image> global_picture_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> picture_holder_;
};

// A find-by-type slot: "inventory/" + the type from the current scene's resources and a counter
// bar along the bottom edge from the skin text "root/tasks/by_type/@counter".
class InventorySlotItemsByTypeRenderable : public InventorySlotRenderable {
public:
    explicit InventorySlotItemsByTypeRenderable(const boost::shared_ptr<InventoryItemsByTypeGameObject>& item);
    ~InventorySlotItemsByTypeRenderable() override;

    const std::shared_ptr<kestrel::TextSpot>& counter() const { return counter_; }

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<InventoryItemsByTypeGameObject> item_;
    boost::shared_ptr<Brio::Image> picture_;
    std::shared_ptr<kestrel::TextSpot> counter_;
    boost::shared_ptr<Brio::Font> font_;
    std::int64_t shown_remaining_ = -1;
    Brio::Color back_color_{255, 255, 255, 255};
};

// A flight into an inventory slot that reports its landing.
class BaseFlyToInventorySlotRenderable : public kestrel_game::BaseRenderable {
public:
    void set_on_arrive(std::function<void()> on_arrive) { on_arrive_ = std::move(on_arrive); }
    void call_on_arrive() {
        if (on_arrive_) on_arrive_();
    }

private:
    std::function<void()> on_arrive_;
};

// The picture spins once into the slot's rectangle in 0.5 seconds; the landing is reported in
// the frame after.
class WhirlFlyToInventorySlotRenderable : public BaseFlyToInventorySlotRenderable {
public:
    static constexpr float kDuration = 0.5f;

    WhirlFlyToInventorySlotRenderable(const boost::shared_ptr<Brio::Image>& picture, const math::Point2<float>& start,
                                      const math::Point2<int>& target_position,
                                      const math::Dimensions2<int>& target_size);
    ~WhirlFlyToInventorySlotRenderable() override;

    const boost::shared_ptr<kestrel_game::ImageRenderable>& image() const { return image_; }
    const math::Point2<int>& target_position() const { return target_position_; }
    const math::Dimensions2<int>& target_size() const { return target_size_; }

protected:
    void on_update(float seconds) override;
    void on_remove() override;
    void on_draw(Brio::Graphics& g) override;

private:
    math::Point2<int> target_position_;
    math::Dimensions2<int> target_size_;
    bool started_ = false;
    bool arrived_ = false;
    boost::shared_ptr<kestrel_game::ImageRenderable> image_;
    kestrel_game::ControllerManager controllers_;
};

}  // namespace quill::wander_trail

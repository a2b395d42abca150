// The flights back after the hand lets go: an inventory item's image flying from the cursor to
// the inventory, and a dropped object's own picture moving back to its place. Both move in a
// straight line at a steady speed and remove themselves on arrival.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class InventoryGameObject;
class SceneObjectRenderableInterface;

// Pixels per second of both flights; a flight lasts at least kMinFlightTime seconds.
constexpr float kFlyBackSpeed = 1500.0f;
constexpr float kMinFlightTime = 0.1f;

class InventoryItemFlyBackRenderable : public kestrel_game::BaseRenderable {
public:
    // The target is the inventory panel's place at the bottom middle of the screen, where the item's
    // slot lies; the image ends its flight there.
    InventoryItemFlyBackRenderable(const boost::shared_ptr<Brio::Image>& image, const math::Point2<int>& start,
                                   const boost::shared_ptr<InventoryGameObject>& inventory,
                                   const std::string& item_name);
    ~InventoryItemFlyBackRenderable() override;

    const std::string& item_name() const { return item_name_; }
    math::Point2<int> position() const;
    const math::Point2<int>& target() const { return target_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> image_;
    math::Point2<int> start_;
    math::Point2<int> target_;
    boost::weak_ptr<InventoryGameObject> inventory_;
    std::string item_name_;
    float duration_ = kMinFlightTime;
    float elapsed_ = 0;
};

// Moves the object's renderable itself; draws nothing of its own.
class ObjectInHandFlyBackRenderable : public kestrel_game::BaseRenderable {
public:
    ObjectInHandFlyBackRenderable(const boost::shared_ptr<SceneObjectRenderableInterface>& renderable,
                                  const math::Point2<int>& start, const math::Point2<int>& end);
    ~ObjectInHandFlyBackRenderable() override;

    const math::Point2<int>& end() const { return end_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    boost::weak_ptr<SceneObjectRenderableInterface> renderable_;
    math::Point2<int> start_;
    math::Point2<int> end_;
    float duration_ = kMinFlightTime;
    float elapsed_ = 0;
};

}  // namespace quill::wander_trail

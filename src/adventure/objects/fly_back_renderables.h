// The flights back after the hand lets go: an inventory item's picture whirls from the cursor
// into its inventory slot, and a carried object's picture whirls back to its place. Each turns
// once in 0.5 seconds and removes itself when it lands or when what it flies for is gone.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/controllers/controller_manager.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

class InventoryGameObject;
class SceneObjectRenderableInterface;

constexpr float kFlyBackTime = 0.5f;

class InventoryItemFlyBackRenderable : public kestrel_game::BaseRenderable {
public:
    // Aims at the panel's place of the slot holding the item and holds the panel open for it;
    // removed at once when the inventory does not hold the item.
    InventoryItemFlyBackRenderable(const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& start,
                                   const boost::shared_ptr<InventoryGameObject>& inventory,
                                   const std::string& item_name);
    ~InventoryItemFlyBackRenderable() override;

    const std::string& item_name() const { return item_name_; }
    const math::Point2<int>& target_position() const { return target_position_; }
    const math::Dimensions2<int>& target_size() const { return target_size_; }
    const boost::shared_ptr<kestrel_game::ImageRenderable>& image() const { return image_; }

protected:
    void on_update(float seconds) override;
    void on_remove() override;
    void on_draw(Brio::Graphics& g) override;

private:
    bool holds_item() const;

    boost::weak_ptr<InventoryGameObject> inventory_;
    std::string item_name_;
    math::Point2<int> target_position_;
    math::Dimensions2<int> target_size_;
    bool started_ = false;
    bool finished_ = false;
    boost::shared_ptr<kestrel_game::ImageRenderable> image_;
    kestrel_game::ControllerManager controllers_;
};

// Hides the object's own renderable while its picture flies and shows it again at the end.
class ObjectInHandFlyBackRenderable : public kestrel_game::BaseRenderable {
public:
    ObjectInHandFlyBackRenderable(const boost::weak_ptr<SceneObjectRenderableInterface>& renderable,
                                  const math::Point2<int>& start, const math::Point2<int>& end);
    ~ObjectInHandFlyBackRenderable() override;

    const math::Point2<int>& end() const { return target_position_; }

protected:
    void on_update(float seconds) override;
    void on_remove() override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::weak_ptr<SceneObjectRenderableInterface> renderable_;
    math::Point2<int> target_position_;
    math::Dimensions2<int> target_size_;
    bool started_ = false;
    bool finished_ = false;
    boost::shared_ptr<kestrel_game::ImageRenderable> image_;
    kestrel_game::ControllerManager controllers_;
};

}  // namespace quill::wander_trail

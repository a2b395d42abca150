// The pointers a hint puts over the scene: a ring of sparkles turning about a point (on a scene
// object, or smaller on an inventory slot) or a 3D animation, each fading away once finished,
// and the mover that glides a hint onto the object it now points at. They live beside the hint
// game object that makes them, since the model folders may not include the interface.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/controllers/base_controller.h"
#include "game_base/controllers/controller_manager.h"
#include "game_base/render/base_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {
class Animation;
class AnimationRender;
}  // namespace quill::kestrel::a3d

namespace quill::wander_trail {

class InventorySlotGameObject;
class RenderableSceneObject;

class BaseHintRenderable : public kestrel_game::BaseRenderable {
public:
    using Point = math::Point2<int>;

    ~BaseHintRenderable() override;

    // The controller list takes it at its next update.
    void add_controller(const boost::shared_ptr<kestrel_game::BaseController>& controller);
    void set_position(const Point& position);
    const Point& position() const { return position_; }
    // The hint fades out and removes itself.
    void finish() { finishing_ = true; }
    bool is_finishing() const { return finishing_; }

protected:
    void on_update(float seconds) override;
    virtual void on_position_changed() {}

private:
    kestrel_game::ControllerManager controllers_;
    bool finishing_ = false;
    Point position_;
};

// Fades in over the first tenth of its life, stays, and fades out over the last quarter; a
// looping ring stays on the plateau until finished. A finished ring loses one unit of alpha a
// second.
class HintRenderable : public BaseHintRenderable {
public:
    void set_looping(bool looping) { looping_ = looping; }
    void set_image(const boost::shared_ptr<Brio::Image>& image) { image_ = image; }
    void set_radius(unsigned radius) { radius_ = radius; }
    void set_count(unsigned count) { count_ = count; }
    void set_scale(float scale) { scale_ = scale; }
    float alpha() const { return alpha_; }
    bool is_looping() const { return looping_; }
    unsigned radius() const { return radius_; }
    unsigned count() const { return count_; }
    float rotation() const { return rotation_; }
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    float duration_ = 20.0f;
    float remaining_ = 20.0f;
    bool looping_ = false;
    float rotation_ = 0;
    float alpha_ = 0;
    boost::shared_ptr<Brio::Image> image_;
    unsigned radius_ = 125;
    unsigned count_ = 20;
    float scale_ = 0.25f;
};

class Animation3DHintRenderable : public BaseHintRenderable {
public:
    explicit Animation3DHintRenderable(const boost::shared_ptr<kestrel::a3d::Animation>& animation);
    ~Animation3DHintRenderable() override;

    const boost::shared_ptr<kestrel::a3d::AnimationRender>& animation_render() const { return render_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    void on_position_changed() override;

private:
    boost::shared_ptr<kestrel::a3d::AnimationRender> render_;
};

// A ring over a scene object; finishes once the object is gone, hidden, out of its scene, or
// under an open mini-game.
class RenderableSceneObjectHintRenderable : public HintRenderable {
public:
    explicit RenderableSceneObjectHintRenderable(const boost::weak_ptr<RenderableSceneObject>& object);

    // Points at another object from now on (the mover brings the ring there).
    void set_object(const boost::weak_ptr<RenderableSceneObject>& object) { object_ = object; }
    const boost::weak_ptr<RenderableSceneObject>& object() const { return object_; }
    // The point the ring circles on the object: its contour's centre when it has one, else its
    // own, moved by its "hint_offset".
    static Point hint_point(const RenderableSceneObject& object);

protected:
    void on_update(float seconds) override;

private:
    boost::weak_ptr<RenderableSceneObject> object_;
};

// A smaller ring over the inventory slot holding an item; it follows the slot as the panel
// scrolls and finishes when the item leaves the game.
class InventoryItemSceneObjectHintRenderable : public HintRenderable {
public:
    explicit InventoryItemSceneObjectHintRenderable(const boost::weak_ptr<InventorySlotGameObject>& item);

protected:
    void on_update(float seconds) override;

private:
    void follow_slot();

    boost::weak_ptr<InventorySlotGameObject> item_;
};

// Glides a hint from where it is to the centre of an object in half a second; stops where the
// hint is when the object goes or hides.
class MoveHintRenderableToObject : public kestrel_game::BaseController {
public:
    MoveHintRenderableToObject(const boost::weak_ptr<BaseHintRenderable>& hint,
                               const boost::weak_ptr<RenderableSceneObject>& target);

protected:
    void on_update(float seconds) override;

private:
    math::Point2<float> start_;
    boost::weak_ptr<BaseHintRenderable> hint_;
    boost::weak_ptr<RenderableSceneObject> target_;
    float progress_ = 0;
};

}  // namespace quill::wander_trail

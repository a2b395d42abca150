// The ring of a circles object: one circular slot per wanted item fans out of the object along
// an animated path, shows the item's picture (grey while missing, in colour once brought or
// while hovered), flies taken items into their slots and folds back. It lives beside the circles
// object that makes it, since the model folders may not include the interface.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::wander_trail {

class CirclesPositionController;
class CirclesSceneObject;
class MaterialSceneObject;
class SceneResourcesObject;
class TrackedRenderables;

// The ring's state and the operations its owner calls.
class BaseCirclesControl : public kestrel::Control {
public:
    enum State { closed = 0, opening = 1, closing = 2, opened = 3 };
    using ObjectPtr = boost::shared_ptr<MaterialSceneObject>;
    using TakeDone = std::function<void(const ObjectPtr&)>;

    int state() const { return state_; }
    void set_state(int state) { state_ = state; }
    // Nothing while opening or opened.
    void open() {
        if (state_ != opening && state_ != opened) begin_open();
    }
    // Nothing while closing or closed.
    void close() {
        if (state_ != closing && state_ != closed) request_close();
    }

    // The object's picture (or the given image from the start point) flies into its circle; the
    // callback gets the object when it lands. The base lands at once.
    virtual void take_item(const ObjectPtr& object, const boost::shared_ptr<Brio::Image>& /*image*/,
                           const math::Point2<int>& /*start*/, const TakeDone& done) {
        if (done) done(object);
    }
    virtual void take_object(const ObjectPtr& object, const TakeDone& done) {
        if (done) done(object);
    }
    virtual void load_properties() = 0;

protected:
    virtual void begin_open() = 0;
    virtual void request_close() = 0;

private:
    int state_ = closed;
};

class CirclesControl : public BaseCirclesControl {
public:
    using Point = math::Point2<int>;
    using Size = math::Dimensions2<int>;
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    // One slot: the item's name, its picture fitted to the icon size, the same picture shown
    // while hovered, its grey copy, and the holder of the item's node.
    struct ItemData {
        std::string name;
        ImagePtr image;
        ImagePtr hovered_image;
        ImagePtr grey_image;
        std::shared_ptr<kestrel::KestrelPropertyHolder> properties;
    };
    using ItemPtr = std::shared_ptr<ItemData>;

    // As large as the logical screen, at its origin.
    explicit CirclesControl(CirclesSceneObject* owner);
    ~CirclesControl() override;

    // The look of "root/gui/circles" in the common document, following its edits: icon size and
    // offset, shadow offset, "circle_image", "circle_shadow_image", and the path animation
    // "interface/circle_animation" (without it the ring never opens).
    void load_properties() override;
    void take_item(const ObjectPtr& object, const ImagePtr& image, const Point& start, const TakeDone& done) override;
    void take_object(const ObjectPtr& object, const TakeDone& done) override;

    void set_angle(float angle);
    void set_angle_between_circles(float angle);
    void set_open_time(float seconds);
    void set_close_time(float seconds);
    // What load_properties reads, applied one by one.
    void set_circle_image(const ImagePtr& image);
    void set_circle_shadow_image(const ImagePtr& image) { circle_shadow_image_ = image; }
    void set_animation(const boost::shared_ptr<kestrel::a3d::Animation>& animation);
    void set_icon_dimensions(const Size& size) { icon_dimensions_ = size; }
    void set_icon_offset(const Point& offset) { icon_offset_ = offset; }
    void set_shadow_offset(const Point& offset) { shadow_offset_ = offset; }

    float angle() const { return angle_; }
    float angle_between_circles() const { return angle_between_circles_; }
    float open_time() const { return open_time_; }
    float close_time() const { return close_time_; }
    CirclesSceneObject* owner() const { return owner_; }
    const std::shared_ptr<CirclesPositionController>& position_controller() const { return controller_; }
    const std::vector<ItemPtr>& items() const { return items_; }
    const std::string& hovered_name() const { return hovered_name_; }
    int flights() const { return flights_; }
    bool close_requested() const { return close_requested_; }
    const ImagePtr& circle_image() const { return circle_image_; }
    const ImagePtr& grey_circle_image() const { return grey_circle_image_; }
    const Size& icon_dimensions() const { return icon_dimensions_; }

    // Where the item's picture stands with the ring fully out; (0, 0) without a path or for a
    // name not in the ring.
    Point target_position(const std::string& name) const;
    // The slot under a point relative to the control, tested at the fully opened places.
    ItemPtr item_at(const Point& point) const;
    // Slot `index`'s centre now.
    Point slot_centre(int index) const;

    // The picture of a resource of the scene (an image, or an animation's first frame; a red
    // placeholder with the id for neither) fitted into width x height, centred.
    static ImagePtr make_item_image(SceneResourcesObject* resources, const std::string& id, int width, int height);

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

protected:
    void begin_open() override;
    void request_close() override;

private:
    void begin_close();
    void on_item_resource(const std::weak_ptr<ItemData>& item, const std::string& id);
    void on_flight_finished(const boost::weak_ptr<MaterialSceneObject>& object, const TakeDone& done);
    Point base_point() const;
    Point final_centre(int index) const;
    bool is_taken(const ItemData& item) const;
    TrackedRenderables* renderables();

    CirclesSceneObject* owner_;
    std::shared_ptr<CirclesPositionController> controller_;
    Size icon_dimensions_ = Size(50, 50);
    Point icon_offset_;
    Point shadow_offset_ = Point(10, 10);
    float angle_ = 0;
    float angle_between_circles_ = 3.1415927f / 4.0f;
    float open_time_ = 1;
    float close_time_ = 1;
    ImagePtr circle_image_;
    ImagePtr hovered_circle_image_;
    ImagePtr grey_circle_image_;
    ImagePtr circle_shadow_image_;
    int flights_ = 0;
    bool close_requested_ = false;
    std::string hovered_name_;
    std::vector<ItemPtr> items_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> properties_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail

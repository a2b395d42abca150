// The ring of a circles object: the control that fans its circles out, flies taken items into
// them and folds them back. The least the circles object needs of it so far: the ring's state,
// opened and closed at once, takes that end at once, and the four timing settings; the picture,
// the animation and the cursor come with the ring control's own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class CirclesSceneObject;
class MaterialSceneObject;

class CirclesControl : public kestrel::Control {
public:
    enum State { closed = 0, opening = 1, closing = 2, opened = 3 };
    using ObjectPtr = boost::shared_ptr<MaterialSceneObject>;
    using TakeDone = std::function<void(const ObjectPtr&)>;

    explicit CirclesControl(CirclesSceneObject* owner) : owner_(owner) {}

    int state() const { return state_; }
    void set_state(int state) { state_ = state; }
    // Nothing while opening or opened, nor while closing or closed.
    void open() {
        if (state_ != opening && state_ != opened) begin_open();
    }
    void close() {
        if (state_ != closing && state_ != closed) request_close();
    }

    // The object's picture (or the given image from the start point) flies into its circle; the
    // callback gets the object when it lands.
    virtual void take_object(const ObjectPtr& object, const TakeDone& done) {
        if (done) done(object);
    }
    virtual void take_item(const ObjectPtr& object, const boost::shared_ptr<Brio::Image>& /*image*/,
                           const math::Point2<int>& /*start*/, const TakeDone& done) {
        if (done) done(object);
    }
    virtual void load_properties() {}

    void set_angle(float angle) { angle_ = angle; }
    void set_angle_between_circles(float angle) { angle_between_circles_ = angle; }
    void set_open_time(float seconds) { open_time_ = seconds; }
    void set_close_time(float seconds) { close_time_ = seconds; }
    float angle() const { return angle_; }
    float angle_between_circles() const { return angle_between_circles_; }
    float open_time() const { return open_time_; }
    float close_time() const { return close_time_; }
    CirclesSceneObject* owner() const { return owner_; }

protected:
    virtual void begin_open() { state_ = opened; }
    virtual void request_close() { state_ = closed; }

private:
    CirclesSceneObject* owner_;
    int state_ = closed;
    float angle_ = 0;
    float angle_between_circles_ = 0.7853982f;
    float open_time_ = 1;
    float close_time_ = 1;
};

}  // namespace quill::wander_trail

// What the inventory game object asks of its panel and of the panel's show controller, and the
// creator through which it makes them: the panel, the controller and the default flight into a
// slot are interface classes, whose creator the adventure's wiring (`wire_adventure`) sets.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>

#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::wander_trail {

class InventoryGameObject;

// Opens the panel far enough for a number of slots, holds it while requests are pending or the
// cursor is over it, and closes it again. State: 0 closed, 1 opening, 2 open, 3 closing.
class InventoryShowController {
public:
    virtual ~InventoryShowController() = default;
    virtual void update(float seconds) = 0;
    // Open for every item, at most all slots, at least one.
    virtual void show_all() = 0;
    // Close unless requests are pending.
    virtual void hide() = 0;
    // Open for at least `count` slots; seconds above 0 end the request by themselves.
    virtual void request_show(unsigned count, float seconds) = 0;
    // Ends one request; closes when none is left and the cursor is not over the panel.
    virtual void release_request() = 0;
    virtual int state() const = 0;
    virtual bool is_requested() const = 0;
};

// The slot places of the inventory panel, relative to the panel; an index is taken modulo the
// slot count.
class InventorySlotPlaces {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    virtual ~InventorySlotPlaces() = default;
    virtual int slots_count() const = 0;
    virtual Point slot_position(unsigned index) const = 0;
    virtual Dimensions slot_dimensions(unsigned index) const = 0;
};

// The panel's slot places, or none when the control is not an inventory panel.
const InventorySlotPlaces* slot_places(const kestrel::Control* control);

class InventoryInterfaceCreator {
public:
    using ControlPtr = std::shared_ptr<kestrel::Control>;
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;

    virtual ~InventoryInterfaceCreator() = default;
    virtual ControlPtr create_control(InventoryGameObject& inventory) = 0;
    virtual std::shared_ptr<InventoryShowController> create_show_controller(kestrel::Control& control) = 0;
    // The plain flight of a picture into place `place` of the panel's shown page.
    virtual RenderablePtr create_fly_to_slot_renderable(const boost::shared_ptr<Brio::Image>& picture,
                                                        const math::Point2<int>& start, kestrel::Control& control,
                                                        int place) = 0;
    // Has a flight into the panel call `on_arrival` once when it lands; false for a renderable
    // that is no such flight.
    virtual bool bind_arrival(const RenderablePtr& flight, std::function<void()> on_arrival) = 0;

    // The process's creator; none until the interface registers one.
    static InventoryInterfaceCreator* instance();
    static void set_instance(InventoryInterfaceCreator* creator);
};

}  // namespace quill::wander_trail

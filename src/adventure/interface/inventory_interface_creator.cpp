// The interface's side of the inventory's creator: the adventure's panel, its show controller
// and the plain flight into a slot.
#include "adventure/interface/inventory_interface_creator.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/interface/fly_image_renderables.h"
#include "adventure/interface/inventory_control.h"
#include "adventure/interface/inventory_show_controller.h"
#include "adventure/interface/inventory_slot_renderables.h"
#include "adventure/objects/inventory_interface.h"

namespace quill::wander_trail {

namespace {

// Gives the inventory its adventure-side pieces through one stateless object. The inventory asks
// for a panel, then passes that panel back as a plain Control to get the controller that slides it
// and the flights that end in its slots. A flight is handed out as a general renderable, so the
// wish to hear of its arrival is bound in a separate call.
class WTInventoryInterfaceCreator : public InventoryInterfaceCreator {
public:
    ControlPtr create_control(InventoryGameObject& inventory) override {
        return std::make_shared<InventoryControl>(&inventory);
    }

    std::shared_ptr<InventoryShowController> create_show_controller(kestrel::Control& control) override {
        // A control of another kind gets no show controller, so the caller must be ready for null.
        auto* panel = dynamic_cast<InventoryControl*>(&control);
        return panel ? std::make_shared<WTInventoryShowController>(*panel) : nullptr;
    }

    RenderablePtr create_fly_to_slot_renderable(const boost::shared_ptr<Brio::Image>& picture,
                                                const math::Point2<int>& start, kestrel::Control& control,
                                                int place) override {
        return boost::make_shared<FlyToInventorySlotRenderable>(picture, start, control, place);
    }

    bool bind_arrival(const RenderablePtr& flight, std::function<void()> on_arrival) override {
        // Two classes of flight report arrival through differently named setters, so each is tried
        // in turn. The callback is moved only into the one that matches; false means that it was
        // bound to nothing.
        if (auto* fly = dynamic_cast<FlyImageRenderable*>(flight.get())) {
            fly->set_on_arrival(std::move(on_arrival));
            return true;
        }
        if (auto* whirl = dynamic_cast<BaseFlyToInventorySlotRenderable*>(flight.get())) {
            whirl->set_on_arrive(std::move(on_arrival));
            return true;
        }
        return false;
    }
};

}  // namespace

InventoryInterfaceCreator& wt_inventory_interface_creator() {
    // Built on the first call and never replaced, so the reference stays valid for later callers.
    static WTInventoryInterfaceCreator creator;
    return creator;
}

}  // namespace quill::wander_trail

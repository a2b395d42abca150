// The hidden-object game's inventory: the dock-like panel topped by a title, a show controller
// that opens the panel by a fixed offset, the panel in interface layer 1 with priority 1, and
// taken items whirling into their slots. Beside it, the controller that keeps a hint's start on
// the slot holding an item.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/interface/inventory_show_controller.h"
#include "adventure/objects/inventory_game_object.h"
#include "game_base/controllers/base_controller.h"

namespace quill::kestrel_game::gui {
class StaticSpotsPanel;
}

namespace quill::wander_trail {
class BaseHintRenderable;
}

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3InventoryGameObject : public wander_trail::InventoryGameObject {
public:
    MosaicHunt3InventoryGameObject();
    ~MosaicHunt3InventoryGameObject() override;

    // A 4-byte version 0, then the adventure inventory's record; any version loads.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    ControlPtr create_control() override;
    std::shared_ptr<wander_trail::InventoryShowController> create_show_controller(kestrel::Control& control) override;
    void attach_control(logic::ActionDispatcher& dispatcher, kestrel::Control& control) override;
    // A whirl into the slot, the picture fitted into the slot and centred.
    RenderablePtr create_fly_renderable(const boost::shared_ptr<Brio::Image>& picture, const math::Point2<int>& start,
                                        kestrel::Control& control, int place) override;

    const std::shared_ptr<gui::StaticSpotsPanel>& title_panel() const { return title_panel_; }

private:
    std::shared_ptr<gui::StaticSpotsPanel> title_panel_;
};

class MosaicHunt3InventoryShowController : public wander_trail::WTInventoryShowController {
public:
    // Reads "opened_offset" (default 0; -100) of the panel's node and follows its edits.
    explicit MosaicHunt3InventoryShowController(wander_trail::InventoryControl& control);
    ~MosaicHunt3InventoryShowController() override;

    // The starting position moved by the offset, whatever the count.
    math::Point2<int> opened_position(unsigned count) override;
    math::Point2<int> opened_offset() const { return *opened_offset_; }

private:
    // Shared with the holder's updater, which may outlive the controller.
    std::shared_ptr<math::Point2<int>> opened_offset_;
};

// Moves a hint's start point (a star's; any other hint's target) onto the centre of the slot
// holding the item; ends the hint once the item has left the inventory.
class InventorySlotUpdatePositionController : public BaseController {
public:
    InventorySlotUpdatePositionController(const boost::weak_ptr<wander_trail::BaseHintRenderable>& hint,
                                          const boost::weak_ptr<wander_trail::InventoryGameObject>& inventory,
                                          const std::string& item_name);
    ~InventorySlotUpdatePositionController() override;

protected:
    void on_update(float seconds) override;

private:
    boost::weak_ptr<wander_trail::BaseHintRenderable> hint_;
    boost::weak_ptr<wander_trail::InventoryGameObject> inventory_;
    std::string item_name_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject")

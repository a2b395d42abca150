// The inventory panel: a background picture and a row of slot rectangles read from
// "root/gui/interface/inventory" ("_wide" on a screen that is not 4:3), showing one page of the
// inventory through slot renderables. It tells the game when the cursor enters or leaves it,
// reports the hovered item, and turns a click on a slot into the use of the item in hand, a put
// into an open circles puzzle, or the clicked item's click actions.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/inventory_interface.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::logic {
struct BaseAction;
class BaseGame;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class InventoryGameObject;
class InventorySlotGameObject;
class InventorySlotRenderable;

class InventoryControl : public kestrel::Control, public InventorySlotPlaces {
public:
    using Point = kestrel::Control::Point;
    using Dimensions = kestrel::Control::Dimensions;
    using ItemPtr = boost::shared_ptr<InventorySlotGameObject>;

    struct SlotData {
        kestrel::BasicSpot spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };

    static const std::string& default_path();  // "root/gui/interface/inventory"

    // The inventory made the panel and outlives it.
    explicit InventoryControl(InventoryGameObject* inventory);
    InventoryControl(InventoryGameObject* inventory, const std::string& path);
    ~InventoryControl() override;

    // Every cursor event.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // With no slots the position is (0, 0) and the size 0 x 0.
    int slots_count() const override;
    Point slot_position(unsigned index) const override;
    Dimensions slot_dimensions(unsigned index) const override;
    // The hit test accepts the last cursor position and, with a background, its pixel there is
    // not transparent.
    virtual bool is_cursor_over() const;
    virtual void on_hovered_item_changed(const boost::weak_ptr<InventorySlotGameObject>& item);
    // The inventory index shown in the slot under the point (relative to the panel); -1 when
    // none. It may pass the inventory's slot count.
    virtual int slot_index_at(const Point& point) const;

    InventoryGameObject* inventory() const { return inventory_; }
    kestrel::PropertyControlHolder& holder() const { return *holder_; }
    const std::string& path() const { return path_; }
    const Point& cursor_position() const { return cursor_; }
    bool cursor_inside() const { return cursor_inside_; }
    int hovered_index() const { return hovered_index_; }
    const boost::shared_ptr<Brio::Image>& background() const { return background_; }
    const std::map<ItemPtr, boost::shared_ptr<InventorySlotRenderable>>& renderables() const { return renderables_; }

    // A slot renderable of the object's kind; empty for any other kind.
    static boost::shared_ptr<InventorySlotRenderable> make_slot_renderable(const ItemPtr& object);

protected:
    // Sends the message through the inventory's game, when it runs.
    void dispatch(const kestrel_game::logic::BaseAction& message) const;
    kestrel_game::logic::BaseGame* game() const;

private:
    void rebuild_slots(int count);
    void find_background();
    // An enabled circles object of the current scene that accepts the item opens and takes it
    // from the slot; the item leaves the inventory.
    bool put_into_circles(const ItemPtr& object);
    void click(const Point& position);

    InventoryGameObject* inventory_;
    std::string path_;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    boost::shared_ptr<Brio::Image> background_;
    std::vector<std::shared_ptr<SlotData>> slots_;
    std::map<ItemPtr, boost::shared_ptr<InventorySlotRenderable>> renderables_;
    bool cursor_inside_ = false;
    int hovered_index_ = -1;
    Point cursor_;
};

}  // namespace quill::wander_trail

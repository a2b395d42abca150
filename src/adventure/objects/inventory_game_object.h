// The player's inventory: numbered slots of stacked items (the last item of a slot is its top),
// the flights of taken items into the panel, the untakeable marks on item names, the page of
// slots the panel shows, holds that keep the panel open, and the drop of items that belong to
// another scene. It makes its panel and show controller while attached; its state is saved.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_game_object.h"
#include "quill/insertion_ordered.h"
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

namespace quill::kestrel_game::logic {
class ActionConnections;
class ActionDispatcher;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class InventoryItemSceneObject;
class InventoryShowController;
class InventorySlotGameObject;
class TrackedRenderables;
class WanderTrailScene;

class InventoryGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using ItemPtr = boost::shared_ptr<InventorySlotGameObject>;
    using Slot = std::vector<ItemPtr>;
    using SceneObjectPtr = boost::shared_ptr<InventoryItemSceneObject>;
    using ControlPtr = std::shared_ptr<kestrel::Control>;
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;

    InventoryGameObject();
    ~InventoryGameObject() override;

    // A 4-byte version 3: the slots, the flying items with their arrived flags, the pending game
    // and scene removals, the untakeable marks, then hidden, the first visible slot and the hold
    // count. Versions 0 to 2 lack the last three, one by one; items read in flight arrive at the
    // first update.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_added_to_game() override;
    void on_removed_from_game() override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Factory hooks that derived inventories replace. The defaults make the adventure's panel and
    // show controller through the interface's creator, and no flight (the plain one is used).
    virtual ControlPtr create_control();
    virtual std::shared_ptr<InventoryShowController> create_show_controller(kestrel::Control& control);
    // "attach_control" with the control, layer 1 and order -1.
    virtual void attach_control(kestrel_game::logic::ActionDispatcher& dispatcher, kestrel::Control& control);
    virtual RenderablePtr create_fly_renderable(const boost::shared_ptr<Brio::Image>& picture,
                                                const math::Point2<int>& start, kestrel::Control& control, int place);

    // Slots.
    std::int32_t items_count() const { return static_cast<std::int32_t>(slots_.size()); }
    boost::weak_ptr<InventorySlotGameObject> item_at(std::int32_t index) const;
    std::int32_t slot_items_count(std::int32_t index) const;
    // The first slot whose top item has the name; -1 when none.
    std::int32_t item_index(const std::string& name) const;
    bool has_item(const std::string& name) const;
    bool is_item_takeable(const std::string& name) const;
    // The first slot whose top item shares the item's slot name; else where a new slot will go.
    std::int32_t slot_index_for(const InventorySlotGameObject& item) const;
    const std::vector<Slot>& slots() const { return slots_; }

    std::weak_ptr<kestrel::Control> inventory_control() const { return control_; }
    std::weak_ptr<InventoryShowController> show_controller() const { return show_controller_; }
    std::int32_t first_visible_slot() const { return first_visible_slot_; }
    void set_first_visible_slot(std::int32_t slot) { first_visible_slot_ = slot; }
    bool is_hidden() const { return hidden_; }
    std::int32_t hold_count() const { return hold_count_; }
    const std::map<std::string, std::int32_t>& untakeable_marks() const { return untakeable_; }
    const InsertionOrderedMap<ItemPtr, bool>& flying_items() const { return flying_; }
    const std::list<ItemPtr>& pending_game_removals() const { return pending_game_removals_; }
    const std::list<SceneObjectPtr>& pending_scene_removals() const { return pending_scene_removals_; }

    // Files the item on top of the first slot with its slot name (else a new slot), adds it to
    // the game and pages the panel to it unless it is still flying.
    void add_item(const ItemPtr& item);
    // add_item, then the item's take actions on the current scene and "take_inventory_item".
    void take_item(const ItemPtr& item);
    // The first item of that name, from the bottom of the lowest slot holding one, leaves the
    // slot now and the game at the next update.
    void remove_item_by_name(const std::string& name);
    void move_slot(std::int32_t from, std::int32_t to);
    void hold_inventory();
    void release_inventory();
    bool inventory_held() const { return hold_count_ != 0; }

    // The item made from a scene object: the global kind for a global scene object.
    static ItemPtr make_item(const SceneObjectPtr& object);
    void on_action(const kestrel_game::logic::BaseAction& message);

    // The slot places of the panel's page; 0 without a panel.
    std::int32_t places_count() const;

private:
    WanderTrailScene* current_scene() const;
    void create_controls();
    void click_item(const SceneObjectPtr& object);
    void on_item_arrived(const boost::weak_ptr<InventorySlotGameObject>& item);
    void drop_items_of_other_scenes(const std::string& scene_name);
    void flush_removals();
    void run_custom_action(const kestrel_game::logic::Action& action);

    std::vector<Slot> slots_;
    std::list<ItemPtr> pending_game_removals_;
    std::list<SceneObjectPtr> pending_scene_removals_;
    std::map<std::string, std::int32_t> untakeable_;
    // Each item with its arrived flag, in the order the items were taken: saved so, and they
    // enter the slots so.
    InsertionOrderedMap<ItemPtr, bool> flying_;
    ControlPtr control_;
    std::shared_ptr<InventoryShowController> show_controller_;
    bool hidden_;
    std::int32_t hold_count_ = 0;
    std::int32_t first_visible_slot_ = 0;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::unique_ptr<TrackedRenderables> renderables_;
    std::list<float> hold_timers_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryGameObject, "class quill::wander_trail::InventoryGameObject")

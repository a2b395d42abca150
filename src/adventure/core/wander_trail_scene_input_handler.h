// The player's mouse in one adventure scene: which object lies under the cursor and which cursor
// shows, hover notices, presses and releases, the scene's exits, the inventory item carried in
// hand with its target search, use and fly-back, the scene object carried in hand, miss clicks,
// and the input locks other objects and actions take.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game_base/logic/base_input_handler.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class FindTaskSceneObject;
class InventoryGameObject;
class InventoryItemGameObject;
class InventoryItemInHandRenderable;
class MaterialSceneObject;
class ObjectInHandSceneObject;
class WanderTrailScene;

class WanderTrailSceneInputHandler : public kestrel_game::logic::BaseInputHandler {
public:
    using Point = math::Point2<int>;
    using ItemPtr = boost::shared_ptr<InventoryItemGameObject>;
    using ObjectPtr = boost::shared_ptr<MaterialSceneObject>;
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;

    // Seconds a target hint shows.
    static constexpr float kTargetHintTime = 0.35f;

    WanderTrailSceneInputHandler();
    ~WanderTrailSceneInputHandler() override;

    // A 4-byte version 1, then the count of action locks; version 0 reads no count (0).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    void on_mouse_move(bool over_interface) override;
    void on_lb_down(bool over_interface) override;
    void on_lb_up(bool over_interface) override;

    virtual RenderablePtr create_fly_back_renderable(const boost::shared_ptr<Brio::Image>& image, const Point& start,
                                                     const boost::shared_ptr<InventoryGameObject>& inventory,
                                                     const std::string& item_name);
    // The target hint; the hidden-object game shows its own feedback instead.
    virtual void update_item_in_hand_hover(bool over_interface);
    // Plays "miss_click".
    virtual void on_miss_click();

    const ItemPtr& item_in_hand() const { return item_in_hand_; }
    // The name the item in hand is listed under; empty with an empty hand.
    std::string item_in_hand_name() const;
    const boost::weak_ptr<InventoryItemGameObject>& item_flying_back() const { return item_flying_back_; }
    const boost::weak_ptr<MaterialSceneObject>& hovered_object() const { return hovered_object_; }
    // The scene's first find task of each kind, looked up at the first update after an attach.
    const boost::weak_ptr<FindTaskSceneObject>& by_name_task() const { return by_name_task_; }
    const boost::weak_ptr<FindTaskSceneObject>& by_type_task() const { return by_type_task_; }
    const boost::weak_ptr<FindTaskSceneObject>& by_contour_task() const { return by_contour_task_; }
    ObjectPtr item_target() const { return item_target_.lock(); }
    boost::shared_ptr<ObjectInHandSceneObject> object_in_hand() const;
    const boost::shared_ptr<InventoryItemInHandRenderable>& item_in_hand_renderable() const {
        return item_in_hand_renderable_;
    }
    const RenderablePtr& fly_back_renderable() const { return fly_back_renderable_; }
    const RenderablePtr& target_hint_renderable() const { return target_hint_renderable_; }
    const RenderablePtr& object_fly_back_renderable() const { return object_fly_back_renderable_; }
    const std::string& cursor_name() const { return cursor_name_; }
    bool reset_item_pending() const { return reset_item_pending_; }
    bool contour_for_item_in_hand() const { return contour_for_item_in_hand_; }
    std::int32_t input_lock_count() const { return input_lock_count_; }
    std::int32_t action_input_lock_count() const { return action_input_lock_count_; }
    // Either count is above 0.
    bool input_locked() const { return input_lock_count_ > 0 || action_input_lock_count_ > 0; }

    // The item replaces any item in hand, without a fly-back.
    void take_item_in_hand(const ItemPtr& item);
    // With fly_back, the item's image flies back to the inventory.
    void reset_item_in_hand(bool fly_back);
    // An unlock (enable) takes 1, a lock adds 1. An unlock without a lock to undo keeps the count
    // at 0 and is logged, so a later lock still switches the input off.
    void change_input_lock(bool enable, bool by_action);
    // The first object the item in hand, placed at the cursor, would be used on; empty when none.
    ObjectPtr find_object_for_use_item_in_hand();
    void use_item_in_hand(const ItemPtr& item, const ObjectPtr& target);
    void use_item_on_target();
    // True when the object in hand was dropped.
    bool release_object_in_hand();
    void handle_message(const kestrel_game::logic::BaseAction& message);

private:
    WanderTrailScene* owner() const;
    bool scene_ready() const;
    bool changing_scene() const;
    // An exit whose rectangle holds the cursor while no container is open; empty otherwise.
    std::string exit_under_cursor(bool evaluate_anew) const;
    void set_cursor(const std::string& cursor);
    void add_renderable(const RenderablePtr& renderable, std::int32_t kind, std::int32_t layer);
    void find_task_objects();
    void hover_without_item();
    void hover_with_item();
    void press_exit(const std::string& exit);
    ObjectPtr press_object(bool& consumed, bool& miss);
    bool is_miss(const ObjectPtr& clicked) const;
    void pick_up(const boost::shared_ptr<ObjectInHandSceneObject>& object);

    ItemPtr item_in_hand_;
    boost::weak_ptr<InventoryItemGameObject> item_flying_back_;
    boost::shared_ptr<InventoryItemInHandRenderable> item_in_hand_renderable_;
    RenderablePtr fly_back_renderable_;
    RenderablePtr target_hint_renderable_;
    boost::weak_ptr<ObjectInHandSceneObject> object_in_hand_;
    Point grab_offset_;
    RenderablePtr object_fly_back_renderable_;
    std::string object_in_hand_state_ = "normal";
    std::int32_t object_release_blocked_ = 0;
    boost::weak_ptr<MaterialSceneObject> hovered_object_;
    boost::weak_ptr<MaterialSceneObject> pressed_object_;
    boost::weak_ptr<MaterialSceneObject> item_target_;
    boost::weak_ptr<FindTaskSceneObject> by_name_task_;
    boost::weak_ptr<FindTaskSceneObject> by_type_task_;
    boost::weak_ptr<FindTaskSceneObject> by_contour_task_;
    bool task_objects_stale_ = true;
    std::int32_t input_lock_count_ = 0;
    std::int32_t action_input_lock_count_ = 0;
    bool reset_item_pending_ = false;
    bool item_used_on_press_ = false;
    std::string cursor_name_;
    std::map<std::string, boost::weak_ptr<MaterialSceneObject>> target_cache_;
    bool contour_for_item_in_hand_ = false;
    std::shared_ptr<kestrel::KestrelPropertyHolder> properties_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailSceneInputHandler,
                "class quill::wander_trail::WanderTrailSceneInputHandler")

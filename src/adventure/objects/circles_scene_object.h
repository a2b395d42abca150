// A collecting puzzle: a ring of circles, one per item (another material object of the scene),
// that opens around the object. A clicked or script-taken item flies into its circle and leaves
// the scene; when every circle is filled the completion actions run on the next update, the ring
// closes and the puzzle stops reacting.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/material_scene_object.h"
#include "game_base/logic/action.h"
#include "quill/insertion_ordered.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class CirclesControl;

class CirclesSceneObject : public MaterialSceneObject {
public:
    using ObjectPtr = boost::shared_ptr<MaterialSceneObject>;
    using Actions = std::vector<kestrel_game::logic::Action>;

    // The lists of one item: run when it lands in its circle, and when its empty circle is clicked.
    struct ItemData {
        Actions take_actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> take_holder;
        Actions hint_actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> hint_holder;
    };

    CirclesSceneObject();
    CirclesSceneObject(const std::string& name, std::int32_t deep_level);
    ~CirclesSceneObject() override;

    // Version 1: the material record, the taken map, the objects to remove, those in flight and
    // the three flags; version 0 lacks `completed` (false).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    void load_properties() override;
    // Opens a closed or closing ring, closes an open or opening one.
    void on_click(const Point& point) override;

    // Only while enabled.
    void open();
    void close();
    bool is_open() const;
    bool is_enabled() const { return enabled_; }
    bool is_completed() const { return completed_; }
    bool is_complete_pending() const { return complete_pending_; }
    const Point& position_offset() const { return position_offset_; }
    const std::shared_ptr<kestrel::KestrelPropertyHolder>& circles_holder() const { return circles_holder_; }
    const std::shared_ptr<CirclesControl>& circles_control() const { return control_; }
    std::size_t item_count() const { return items_.size(); }
    const std::string& item_name(std::size_t index) const { return items_[index]; }
    bool is_item(const std::string& name) const;
    // Empty while the item's circle is empty.
    ObjectPtr taken_object(const std::string& name) const;
    const std::list<ObjectPtr>& to_remove() const { return to_remove_; }
    const InsertionOrderedSet<ObjectPtr>& in_flight() const { return in_flight_; }

    // Nothing while disabled, complete pending or completed. Not instantly the object is hidden
    // and flies in; it is placed when the flight ends. Placing records it, queues it to leave the
    // scene, runs its take actions and marks completion due once every circle is filled.
    void take(const ObjectPtr& object, bool instantly);
    // A flight of the image from the start point; the landing tests the puzzle's state.
    void take_with_image(const ObjectPtr& object, const boost::shared_ptr<Brio::Image>& image, const Point& start);
    // The hint actions of an item whose circle is still empty.
    void click_circle(const std::string& item_name);

private:
    void handle_message(const kestrel_game::logic::BaseAction& message);
    void run_custom_action(const kestrel_game::logic::Action& action);
    void read_items(const std::string& value);
    void flight_landed(const ObjectPtr& object);

    std::shared_ptr<CirclesControl> control_;
    std::vector<std::string> items_;
    std::map<std::string, ObjectPtr> taken_;
    std::list<ObjectPtr> to_remove_;
    // In the order the flights began: saved so, and landed so when an attach ends them.
    InsertionOrderedSet<ObjectPtr> in_flight_;
    Point position_offset_;
    bool enabled_ = true;
    bool complete_pending_ = false;
    bool completed_ = false;
    Actions on_complete_actions_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> on_complete_holder_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> circles_holder_;
    std::map<std::string, std::shared_ptr<ItemData>> item_data_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::CirclesSceneObject, "class quill::wander_trail::CirclesSceneObject")

// An object the player picks up with the mouse and drops on other objects: a key carried to a
// lock. It names its targets with the actions a drop on each runs, an "any_click" list run on
// every drop, the conditions under which it may be picked up and what runs when it may not.
// The scene's input handler picks it up, drags and drops it; this object answers and runs the use.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/material_scene_object.h"

namespace quill::wander_trail {

class ObjectInHandSceneObject : public MaterialSceneObject {
public:
    struct ObjectData {
        Actions actions;
        bool keep_in_hand = false;
        HolderPtr holder;
    };

    ObjectInHandSceneObject();
    ObjectInHandSceneObject(const std::string& name, std::int32_t deep_level);
    ~ObjectInHandSceneObject() override;

    // A 4-byte version 0, then the material record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // In design mode, the first update warns when an object at or above this one could hide it
    // after a drop that does not place it back.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    // "normal" while the object may not be picked up.
    std::string cursor() const override;
    std::string default_cursor() const override { return "active_object"; }

    // The "/can_take" conditions hold; an empty list holds.
    bool scene_object_conditions_hold() const;
    bool run_cant_take_actions();
    // The drop: the first visible overlapping target (scene order, then deep level) gets its
    // actions, then "any_click" runs. True when the object leaves the hand.
    bool use();
    bool place_back() const { return place_back_; }
    // The targets in name order, "any_click" included.
    void target_names(std::vector<std::string>& out) const;

private:
    void rebuild_use_on(const std::string& objects);

    std::map<std::string, std::shared_ptr<ObjectData>> use_on_;
    std::map<std::string, boost::weak_ptr<RenderableSceneObject>> target_cache_;
    bool check_layering_ = true;
    bool place_back_ = true;
    Actions cant_take_actions_;
    std::string can_take_conditions_;
    HolderPtr use_on_holder_;
    HolderPtr can_take_holder_;
    HolderPtr cant_take_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ObjectInHandSceneObject, "class quill::wander_trail::ObjectInHandSceneObject")

// The one object per scene that counts the groups of items collected by name: how many items each
// group needs, how many are collected, which groups the story has enabled and which are complete.
// A group's completion actions run once, when its need is met.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
class BaseScene;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class ItemByNameSceneObject;

class ItemsByNameGroupManagerSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    // A group's completion list and the holder of its node.
    struct ActionsProp {
        std::vector<kestrel_game::logic::Action> actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    ItemsByNameGroupManagerSceneObject();
    ~ItemsByNameGroupManagerSceneObject() override;

    // A 4-byte version 0, the enabled groups, the collected counts and the completed groups;
    // reading makes the next update count again.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Counts the groups in the first update after attaching, loading or a group change.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    bool is_group_enabled(const std::string& group) const { return enabled_groups_.count(group) != 0; }
    // Without a need, collected exactly when anything of it was collected.
    bool is_group_collected(const std::string& group) const;
    std::int32_t need_count(const std::string& group) const;
    std::int32_t collected_count(const std::string& group) const;
    bool is_group_completed(const std::string& group) const { return completed_groups_.count(group) != 0; }
    bool counted() const { return counted_; }

    // The first item by name of the scene's list with that name; empty when none.
    static boost::shared_ptr<ItemByNameSceneObject> find_item_by_name(const kestrel_game::logic::BaseScene& scene,
                                                                      const std::string& name);
    // Some item by name left (with a group manager: one whose group is not complete).
    static bool scene_has_items_to_find(const kestrel_game::logic::BaseScene& scene);

    // Needs from the scene's items, "need_objects" and the collected counts; completion lists.
    void recount_groups();

private:
    void on_take_object_by_name(const kestrel_game::logic::BaseAction& message);
    void on_custom_action(const kestrel_game::logic::BaseAction& message);
    void warn_about_multi_items();

    std::set<std::string> enabled_groups_;
    std::map<std::string, std::int32_t> need_counts_;
    std::map<std::string, std::int32_t> collected_counts_;
    std::set<std::string> completed_groups_;
    bool counted_ = false;
    std::map<std::string, std::shared_ptr<ActionsProp>> completion_actions_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ItemsByNameGroupManagerSceneObject,
                "class quill::wander_trail::ItemsByNameGroupManagerSceneObject")

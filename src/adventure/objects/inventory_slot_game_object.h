// What an item does while it is in the inventory or in the player's hand, read from the node of
// the scene object it came from: its take list, the click list of its current state, and per
// target object the use, hover and leave lists with whether a use takes it out of the hand or
// the inventory and the cursor over the target. The inventory, its panel and the scene's input
// handler run the lists; this object reads them, keeps them current and answers about them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_game_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class InventorySlotGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using Actions = std::vector<kestrel_game::logic::Action>;
    using HolderPtr = std::shared_ptr<kestrel::KestrelPropertyHolder>;

    // One target of a list; its action list lives in the list's map under the same name.
    struct ObjectData {
        std::string name;
        Actions* actions = nullptr;
        bool remove_after_use = true;
        bool remove_from_inventory = false;
        std::string over_object_cursor = "normal";
        HolderPtr holder;
    };
    using ObjectDataMap = std::map<std::string, std::shared_ptr<ObjectData>>;

    InventorySlotGameObject();
    ~InventorySlotGameObject() override;

    // A 4-byte version 0, then the state.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Reloads the state's click list after set_state.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    virtual std::string scene_name() const = 0;
    virtual std::string sub_scene_name() const = 0;
    virtual std::string object_name() const = 0;
    virtual std::string slot_name() const = 0;

    const std::string& state() const { return state_; }
    // Takes effect in the click list at the next update.
    void set_state(const std::string& state);

    const std::map<std::string, Actions>& use_actions() const { return use_actions_; }
    const std::map<std::string, Actions>& over_actions() const { return over_actions_; }
    const std::map<std::string, Actions>& leave_actions() const { return leave_actions_; }
    const Actions& click_actions() const { return click_actions_; }
    const Actions& take_actions() const { return take_actions_; }

    // The use entry's answers; for an unlisted name true, false, "normal" and none.
    bool removes_after_use(const std::string& target) const;
    bool removes_from_inventory(const std::string& target) const;
    std::string over_object_cursor(const std::string& target) const;
    HolderPtr object_holder(const std::string& target) const;

    // The item's scene object node.
    std::string node_path() const;

private:
    void load_click_actions();
    void convert_old_click_actions(const std::string& path);
    void read_use_list(const std::string& value);
    void read_target_list(const std::string& value, const std::string& list_path, ObjectDataMap& data,
                          std::map<std::string, Actions>& actions);
    HolderPtr bind_list(const std::string& path, const char* key, Actions* list);

    std::string state_ = "normal";
    std::map<std::string, Actions> use_actions_;
    std::map<std::string, Actions> over_actions_;
    std::map<std::string, Actions> leave_actions_;
    Actions click_actions_;
    Actions take_actions_;
    bool state_changed_ = false;
    ObjectDataMap use_data_;
    ObjectDataMap over_data_;
    ObjectDataMap leave_data_;
    HolderPtr use_holder_;
    HolderPtr over_holder_;
    HolderPtr leave_holder_;
    HolderPtr state_holder_;
    HolderPtr take_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventorySlotGameObject, "class quill::wander_trail::InventorySlotGameObject")

// A list of items the player is asked to collect into the inventory ("inventory_item_task"): a
// name may be asked for several times; each item taken counts its entry down. The list is saved
// with the game; its panel shows the names or the pictures of the items still to collect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class InventoryItemTaskControl;

class InventoryItemTaskGameObject : public kestrel_game::logic::BaseGameObject {
public:
    struct Entry {
        std::string name;  // the slot name of the item kind
        std::uint32_t remaining = 0;
        std::uint32_t total = 0;
    };

    // Detached when the interface mode "inventory_item_task" is not enabled.
    InventoryItemTaskGameObject();
    ~InventoryItemTaskGameObject() override;

    // A 4-byte version 0, the view type, the entries (each with a version 0 of its own), then
    // whether the panel is detached.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;

    // 1: pictures; 0: names.
    std::uint32_t view_type() const { return view_type_; }
    std::size_t entries_count() const { return entries_.size(); }
    const std::string& entry_name(std::size_t index) const { return entries_[index].name; }
    bool is_entry_done(std::size_t index) const { return entries_[index].remaining == 0; }
    std::uint32_t entry_total(std::size_t index) const { return entries_[index].total; }
    std::uint32_t entry_remaining(std::size_t index) const { return entries_[index].remaining; }
    bool is_control_detached() const { return control_detached_; }
    const std::shared_ptr<InventoryItemTaskControl>& control() const { return control_; }

    void on_action(const kestrel_game::logic::BaseAction& message);

private:
    void set_task(const std::string& item_names, const std::string& view_type);
    void take(const std::string& slot_name);
    void switch_interface_mode(const std::string& modes);
    void attach_control();

    std::uint32_t view_type_ = 0;
    std::vector<Entry> entries_;
    std::shared_ptr<InventoryItemTaskControl> control_;
    bool control_detached_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::InventoryItemTaskGameObject,
                "class quill::wander_trail::InventoryItemTaskGameObject")

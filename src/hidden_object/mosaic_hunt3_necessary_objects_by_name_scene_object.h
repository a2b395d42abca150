// The hidden-object game's find-by-name task: the adventure's task with a table of panel cells per
// task context (a name keeps its cell, and a found name stays in its cell until a new name takes
// it over), its own grid panel, the burn-out take effect, and a fresh layout of the panel when a
// listed object is shown or hidden.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/tasks/necessary_objects_by_name_scene_object.h"

namespace quill::wander_trail {
class NecessaryObjectByNameSlot;
}

namespace quill::kestrel_game::mosaic_hunt_3 {

// One cell of the panel's grid.
struct NameCell {
    std::string task_context;
    std::string object_name;
    std::u16string title;
    // A live name of the panel shows this cell; false once its object has left the list.
    bool occupied = false;
};

class MosaicHunt3NecessaryObjectsByNameSceneObject : public wander_trail::NecessaryObjectsByNameSceneObject {
public:
    using Cells = std::vector<NameCell>;

    static constexpr float kDefaultRemoveFromListDelay = 0.25f;

    MosaicHunt3NecessaryObjectsByNameSceneObject();
    ~MosaicHunt3NecessaryObjectsByNameSceneObject() override;

    // A 4-byte version 0, the adventure task's record, then the cells per task context (each cell
    // with its own version 1). A cell count may be preceded by -2; a context cut short by a
    // damaged stream is dropped and reading stops.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_game_attached() override;
    void on_game_detached() override;

    std::shared_ptr<wander_trail::NecessaryObjectsByNameControl> create_control() override;
    // The object burns out where it stands; the slot's place and size are not used.
    boost::shared_ptr<wander_trail::TakeItemByNameRenderable> create_take_renderable(
        const ItemPtr& object, const Point& target, const Dimensions& slot_size) override;
    // Frees the object's cell.
    void on_entry_removed(const wander_trail::TaskItemList::ItemPtr& entry) override;

    // The cell of a name slot: the one holding its object's name, else the first free cell (which
    // it then takes), else a new one at the end.
    unsigned slot_index(const wander_trail::NecessaryObjectByNameSlot& slot);
    // Of the current task context; 0 when it has none.
    int cells_count() const;
    // An empty cell when the current task context has none.
    const NameCell& cell_at(int index) const;
    bool lists_object_named(const std::string& name) const;
    const std::map<std::string, Cells>& cells() const { return cells_; }
    float remove_from_list_delay() const { return *remove_from_list_delay_; }

private:
    void on_custom_action(const logic::BaseAction& message);

    std::map<std::string, Cells> cells_;
    // Shared with the panel holder's updater, which may outlive a detach.
    std::shared_ptr<float> remove_from_list_delay_;
    std::shared_ptr<logic::ActionConnections> custom_action_connections_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3NecessaryObjectsByNameSceneObject,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3NecessaryObjectsByNameSceneObject")

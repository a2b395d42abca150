// One slot of the plant upgrade screen, in a group of slots of which at most one is selected.
// For now only its place (laid out from its node) and its selection; its name, picture and frames
// join it later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;

class UpgradeVegetationControl : public quill::kestrel::Control {
public:
    using Group = std::vector<std::shared_ptr<UpgradeVegetationControl>>;

    // A child of the parent laid out from the node at the path in the common document; the group
    // is the screen's and outlives the slot.
    UpgradeVegetationControl(quill::kestrel::Control* parent, Game* game, const std::string& path,
                             const std::string& plant_name, std::int32_t index, Group* group);
    ~UpgradeVegetationControl() override;

    // Selects this slot and unselects the others of the group.
    void select();
    // select() when the window point hits the slot; otherwise nothing.
    void select_at(const Point& point);
    bool is_selected() const { return selected_; }
    std::int32_t index() const { return index_; }
    const std::string& plant_name() const { return plant_name_; }

private:
    Game* game_;
    std::string plant_name_;
    std::int32_t index_;
    bool selected_ = false;
    Group* group_;
};

}  // namespace sun_vale

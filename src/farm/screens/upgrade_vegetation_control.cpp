// A slot of the plant upgrade screen.
#include "farm/screens/upgrade_vegetation_control.h"

#include "kestrel/properties/property_managers.h"

namespace sun_vale {

UpgradeVegetationControl::UpgradeVegetationControl(quill::kestrel::Control* parent, Game* game, const std::string& path,
                                                   const std::string& plant_name, std::int32_t index, Group* group)
    : Control(parent, path, quill::kestrel::kCommonPropertyManagerId),
      game_(game),
      plant_name_(plant_name),
      index_(index),
      group_(group) {}

UpgradeVegetationControl::~UpgradeVegetationControl() = default;

void UpgradeVegetationControl::select() {
    if (group_)
        for (const auto& slot : *group_)
            if (slot) slot->selected_ = false;
    selected_ = true;
}

void UpgradeVegetationControl::select_at(const Point& point) {
    if (hit_test(point)) select();
}

}  // namespace sun_vale

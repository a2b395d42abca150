// The flight of a gathered quest item or prize.
#include "farm/effects/gather_bug_item_effect_controller.h"

#include "farm/field/farm_types.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/quest_item.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/position_on_window_selecter.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/properties/property_value_selecter.h"

// Sends the picture of a gathered quest item or prize from the field to a tuned point. The
// constructor picks the tuning node by the item's kind, chooses the destination and starts the
// shared flight; the base class then steps it and calls advance for the speed rule. The item is
// held as long as the controller lives, but is not part of the saved record.
QUILL_REGISTER_FACTORY(sun_vale::GatherBugItemEffectController)

namespace sun_vale {

namespace {

boost::shared_ptr<quill::kestrel::a3d::Animation> picture_of(InventoryItem* item) {
    // A null item fails both casts, and an item whose render is not there falls through too; both
    // give a null picture, which ends the flight at its first update.
    if (auto* quest = dynamic_cast<QuestItem*>(item)) {
        if (const auto& render = quest->animation_render()) return render->animation();
    } else if (auto* prize = dynamic_cast<DroppedItem*>(item)) {
        if (const auto& render = prize->render()) return render->animation();
    }
    return nullptr;
}

}  // namespace

GatherBugItemEffectController::GatherBugItemEffectController(const Point& start,
                                                             const boost::shared_ptr<InventoryItem>& item, Farm* farm)
    : GatherEffectController(farm), item_(item) {
    const std::string kind = item_ ? item_->type_name() : std::string();
    // The kind becomes part of the path: "quest_item" reads
    // "root/common/gether_quest_item_effect".
    const std::string node = "root/common/gether_" + kind + "_effect";
    quill::kestrel::KestrelPropertyHolder tuning(node, true);
    // Asks for "start_speed" but not for the curve's shape, so bias, tension and continuity are
    // zero.
    flight_.read_tuning(tuning, true, false);
    if (quill::properties::property_selecters())
        quill::properties::set_selecter(node, "end_position",
                                        quill::kestrel::make_position_on_window_selecter(Point(0, 0), "", true));
    Point end = tuning.get_point("end_position", Point(0, 0));
    // This kind can only have come from an item, so item_ is not null inside the branch.
    if (kind == "dropped_item") {
        // A prize named for neither goes to the common end point.
        const std::string& name = item_->name();
        // "exp" is looked for first, so a name that holds both words goes to the "exp" point.
        if (name.find("exp") != std::string::npos) end = tuning.get_point("exp_end_position", Point(0, 0));
        else if (name.find("gold") != std::string::npos) end = tuning.get_point("gold_end_position", Point(0, 0));
    }
    flight_.start(start, end, picture_of(item_.get()), 1.0f);
}

void GatherBugItemEffectController::advance(float seconds) {
    // The speed grows before it is used: from 0.1 with an accel of 0.098, a step of half a second
    // makes it 0.149 and advances the curve by 0.0745.
    flight_.speed += flight_.accel * seconds;
    flight_.curve.advance(flight_.speed * seconds);
}

}  // namespace sun_vale

// The farm field of the game screen: the location's picture, then every drawable object of the
// farm in the order of its cached draw key, the rain and the running effects. It steps those
// objects when the farm steps it, and a context click on the field calls the helper. The least the
// farm drives; the field's 3D scene, hint layer, quest panel, cursor and click handling and the
// developer overlays join it with the game-screen overlays.
#pragma once

#include <vector>

#include "farm/app/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Farm;
class Vegetation;
class VisualObject;

class FieldControl : public quill::kestrel::Control {
public:
    // A child of the parent at (0, 0), the parent's size; the picture is "data/game/farms/" + the
    // farm's location, in the location's group.
    FieldControl(quill::kestrel::Control* parent, Farm& farm);
    ~FieldControl() override;

    // The field's share of the farm's step: every drawable object steps, in collection order.
    void update(float seconds);
    // Fills the list with the farm's drawable objects, in this order: decorations; per ridge the
    // ridge and its plant; flying products; pests; quest and bug items lying on the field; prizes;
    // the field's effects; the helper; the boss pest. Things that are not drawable yet are left
    // out.
    void collect_visual_objects(std::vector<VisualObject*>& objects);
    // The plant's want marker, shown by the hint layer once it exists.
    void show_water_progress(Vegetation& plant);

    Farm& farm() const { return *farm_; }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // Never handled, so controls behind the field hear the same event.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    // The picture, the objects sorted by their cached keys (equal keys in collection order), the
    // rain, the farm's effect controllers.
    void on_draw(Brio::Graphics& g) override;

private:
    Farm* farm_;
    ImageHandle background_;
    std::vector<VisualObject*> visual_objects_;
};

}  // namespace sun_vale

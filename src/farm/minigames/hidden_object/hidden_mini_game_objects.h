// The hidden-object mini-game's hint, inventory and task game objects and its find-by-contour
// task: the hidden-object layer's objects, each making the farm's control instead of its own.
#pragma once

#include "adventure/objects/tasks_game_object.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"

namespace sun_vale {

// Each record: a 4-byte version 0, then the base's record; any version reads.

class HiddenMiniGameHintGameObject : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject {
public:
    HiddenMiniGameHintGameObject();
    ~HiddenMiniGameHintGameObject() override;
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    // The farm's hint and skip buttons.
    ControlPtr create_control() override;
};

class HiddenMiniGameInventoryGameObject : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject {
public:
    HiddenMiniGameInventoryGameObject();
    ~HiddenMiniGameInventoryGameObject() override;
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    // The adventure's dock panel without the hidden-object title.
    ControlPtr create_control() override;
};

class HiddenMiniGameTaskGameObject : public quill::wander_trail::TasksGameObject {
public:
    HiddenMiniGameTaskGameObject();
    ~HiddenMiniGameTaskGameObject() override;
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    // The current task's line on its background.
    PanelPtr create_control() override;
};

class HiddenMiniGameNecessaryObjectsByContourSceneObject
    : public quill::wander_trail::NecessaryObjectsByContourSceneObject {
public:
    HiddenMiniGameNecessaryObjectsByContourSceneObject();
    ~HiddenMiniGameNecessaryObjectsByContourSceneObject() override;
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;
    // The farm's panel of contour cells.
    PanelPtr create_control() override;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HiddenMiniGameHintGameObject, "class quill::sun_vale::HiddenMiniGameHintGameObject")
QUILL_TYPE_NAME(sun_vale::HiddenMiniGameInventoryGameObject, "class quill::sun_vale::HiddenMiniGameInventoryGameObject")
QUILL_TYPE_NAME(sun_vale::HiddenMiniGameTaskGameObject, "class quill::sun_vale::HiddenMiniGameTaskGameObject")
QUILL_TYPE_NAME(sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject,
                "class quill::sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject")

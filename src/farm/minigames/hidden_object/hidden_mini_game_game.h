// The farm's hidden-object mini-game: the hidden-object game with the name the farm started it
// under, a mark set when the player skips a scene, and the farm's own game objects, scenes and
// input handler.
#pragma once

#include <string>

#include "farm/rules/hidden_scene_game.h"
#include "hidden_object/mosaic_hunt3_game.h"
#include "hidden_object/mosaic_hunt3_game_scenario.h"

namespace sun_vale {

class HiddenMiniGameGame : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game, public HiddenSceneGame {
public:
    HiddenMiniGameGame();
    ~HiddenMiniGameGame() override;

    // Version 1: the name, the skipped mark as a byte, then the hidden-object game's record;
    // version 0 has neither (an empty name, not skipped).
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    ObjectPtr create_inventory_object() override;
    ObjectPtr create_hint_object() override;
    ObjectPtr create_tasks_object() override;
    boost::shared_ptr<quill::wander_trail::WanderTrailGameScenario> create_scenario() override;

    const std::string& name() const override { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    bool skipped() const override { return skipped_; }
    // Nothing clears it but a new game.
    void set_skipped() { skipped_ = true; }
    std::string scene_name() const override;

private:
    std::string name_;
    bool skipped_ = false;
};

class HiddenMiniGameScenario : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3GameScenario {
protected:
    boost::shared_ptr<quill::wander_trail::WanderTrailScene> create_scene_object(const std::string& name) override;
    void register_builders(Builders& builders) override;
};

// The hidden-object builder whose find-by-contour task shows the farm's contour panel.
class HiddenMiniGameHiddenObjectsSceneBuilder
    : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HiddenObjectsSceneBuilder {
public:
    ObjectPtr create_find_by_contour_object() override;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HiddenMiniGameGame, "class quill::sun_vale::HiddenMiniGameGame")

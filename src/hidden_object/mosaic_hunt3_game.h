// The hidden-object game: the adventure game with the hidden-object objects, scenario and scene
// transitions, every scene started on the main thread, and the balance of the interface panel's
// shows and hides kept with the saved game.
#pragma once

#include <cstdint>

#include "adventure/core/wander_trail_game.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3Game : public wander_trail::WanderTrailGame {
public:
    // Seconds of the "default" fades, out of the old scene and into the new one.
    static constexpr float kFadeTime = 0.25f;
    // The "fade" reveal: the snapshot fades over 0.5 s above black fading over 0.25 s.
    static constexpr float kSnapshotFadeTime = 0.5f;
    static constexpr float kBlackFadeTime = 0.25f;
    // The "zoom" reveal: the region 256 pixels wide, 0.75 s in all, the last 0.25 s fading.
    static constexpr unsigned int kZoomWidth = 256;
    static constexpr float kZoomTime = 0.75f;
    static constexpr float kZoomFadeTime = 0.25f;

    MosaicHunt3Game();
    ~MosaicHunt3Game() override;

    // Version 1: the adventure game's record, then the interface balance; version 0 has none.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void create_game_objects() override;
    void remove_game_objects() override;
    ObjectPtr create_inventory_object() override;
    ObjectPtr create_hint_object() override;
    ObjectPtr create_tasks_object() override;
    boost::shared_ptr<wander_trail::WanderTrailGameScenario> create_scenario() override;
    ChangeRenderablePtr create_change_scene_renderable(const ScenePtr& current, const ScenePtr& next,
                                                       std::int32_t& layer, std::int32_t& order) override;
    ChangeRenderablePtr create_show_scene_renderable(const ScenePtr& current, const ScenePtr& next) override;
    bool start_scene_in_background() const override { return false; }
    float scene_change_time() const override { return ambients_fade_time_; }
    virtual ObjectPtr create_info_object();

    // The interface panel's shows minus its hides; a rebuilt panel replays them.
    void increase_interface_balance() { ++interface_balance_; }
    void decrease_interface_balance() { --interface_balance_; }
    std::int32_t interface_balance() const { return interface_balance_; }

private:
    void send_control_layer(std::int32_t layer, bool shown);

    std::int32_t interface_balance_ = 0;
    float ambients_fade_time_ = 1.0f;
    // After the value it updates, so it goes first.
    kestrel::KestrelPropertyHolder params_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game")

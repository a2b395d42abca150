// A scene of the farm's hidden-object mini-game: the hidden-object scene with a skip timer that
// fills while the player plays it, up to the level's "skip_time", and whether the level shows the
// skip button at all ("skip_button"). A scene whose skip asks first ("skip_asks") is skipped only
// by the answer that says so, through the custom action "skip_scene". Its input handler puts items
// back without a flight.
#pragma once

#include <memory>
#include <string>

#include "hidden_object/mosaic_hunt3_input_handler.h"
#include "hidden_object/mosaic_hunt3_scene.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
}  // namespace quill::kestrel_game::logic

namespace sun_vale {

class HiddenMiniGameScene : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Scene {
public:
    HiddenMiniGameScene();
    explicit HiddenMiniGameScene(const std::string& name);
    ~HiddenMiniGameScene() override;

    // A 4-byte version 0, the hidden-object scene's record, then the elapsed skip time. The two
    // settings come from the level each time the scene is attached.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The hidden-object scene's step, then the timer grows up to the skip time.
    void on_update(float seconds) override;
    // Reads "skip_time" (0), "skip_button" (true) and "skip_asks" (false) of the scene's
    // parameters and follows edits; listens for "skip_scene" while attached.
    void on_game_attached() override;
    void on_game_detached() override;
    ObjectPtr create_input_handler() override;

    float skip_time() const { return settings_->skip_time; }
    float skip_elapsed() const { return skip_elapsed_; }
    bool skip_button() const { return settings_->skip_button; }
    void reset_skip_elapsed() { skip_elapsed_ = 0; }
    bool skip_asks() const { return settings_->skip_asks; }
    // The skip taken: the timer anew and the game marked skipped.
    void skip();

private:
    // Shared with the parameter holder's updaters.
    struct Settings {
        float skip_time = 0;
        bool skip_button = true;
        bool skip_asks = false;
    };
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    float skip_elapsed_ = 0;
    std::unique_ptr<quill::kestrel_game::logic::ActionConnections> connections_;
};

class HiddenMiniGameInputHandler : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InputHandler {
public:
    HiddenMiniGameInputHandler();
    ~HiddenMiniGameInputHandler() override;

    // No flight back into the inventory.
    RenderablePtr create_fly_back_renderable(
        const boost::shared_ptr<Brio::Image>& image, const Point& start,
        const boost::shared_ptr<quill::wander_trail::InventoryGameObject>& inventory,
        const std::string& item_name) override;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HiddenMiniGameScene, "class quill::sun_vale::HiddenMiniGameScene")
QUILL_TYPE_NAME(sun_vale::HiddenMiniGameInputHandler, "class quill::sun_vale::HiddenMiniGameInputHandler")

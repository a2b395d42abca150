// The hidden-object scene's input handler: the adventure's, with the cursor of an item in hand
// chosen from the item's properties, a contour fading in and out over the item's target, and a
// miss sound only where there is something to find.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "adventure/core/wander_trail_scene_input_handler.h"

namespace quill::wander_trail {
class AlphaFaderImageRenderable;
}

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3InputHandler : public wander_trail::WanderTrailSceneInputHandler {
public:
    // Seconds of a full contour fade.
    static constexpr float kContourFadeTime = 0.25f;

    MosaicHunt3InputHandler();
    ~MosaicHunt3InputHandler() override;

    // A 4-byte version 0, then the adventure handler's record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Drops a contour left without an item in hand or over a gone or hidden object, at once.
    void on_update(float seconds) override;
    void on_game_detached() override;
    void update_item_in_hand_hover(bool over_interface) override;
    // Silent in a scene without a find task.
    void on_miss_click() override;

    const boost::weak_ptr<wander_trail::MaterialSceneObject>& contoured_object() const { return contoured_object_; }
    const boost::shared_ptr<wander_trail::AlphaFaderImageRenderable>& contour_renderable() const {
        return contour_renderable_;
    }

private:
    void send_cursor(const std::string& cursor);
    void add_contour_renderable(const boost::shared_ptr<wander_trail::AlphaFaderImageRenderable>& renderable);
    void drop_contour();
    void show_contour(const ObjectPtr& target);
    void fade_out_contour();

    boost::weak_ptr<wander_trail::MaterialSceneObject> contoured_object_;
    boost::shared_ptr<wander_trail::AlphaFaderImageRenderable> contour_renderable_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

QUILL_TYPE_NAME(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InputHandler,
                "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InputHandler")

// The hidden-object hint button: the hint button itself, an inactive hint image, a gauge that
// fills while the hint recharges, the skip button of a skipable block and a gauge of that block's
// progress. Pressing the hint button runs the hint search; pressing skip skips the scene's block.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class Animation3dButton;
class Animation3dButtonProp;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {
class BaseHintRenderable;
class InventoryGameObject;
class RenderableSceneObject;
class WanderTrailScene;
}  // namespace quill::wander_trail

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3DoubleHintRenderable;
class MosaicHunt3HintGameObject;

class MosaicHunt3HintGameObjectControl : public kestrel::Control {
public:
    static constexpr float kDrainTime = 0.5f;

    // The hint object (not owned) outlives its control.
    explicit MosaicHunt3HintGameObjectControl(MosaicHunt3HintGameObject* hint);
    ~MosaicHunt3HintGameObjectControl() override;

    void on_update(float seconds) override;
    void on_hint_clicked();
    void on_skip_clicked();
    // The search for what the player should do next in the scene, shown and paid for.
    void hint_quest_scene();

    // A pair hint from the object's hint point to the target's.
    boost::shared_ptr<MosaicHunt3DoubleHintRenderable> make_object_pair_hint(
        const wander_trail::RenderableSceneObject& object, const wander_trail::RenderableSceneObject& target) const;
    // A pair hint towards the target whose start follows the slot holding the item.
    boost::shared_ptr<MosaicHunt3DoubleHintRenderable> make_slot_pair_hint(
        const boost::shared_ptr<wander_trail::InventoryGameObject>& inventory, const std::string& item_name,
        const wander_trail::RenderableSceneObject& target) const;
    // The exit mark at the point: "game/exit_hint_" + the cursor's suffix, else + the point's
    // direction, else the plain hint.
    boost::shared_ptr<wander_trail::BaseHintRenderable> make_exit_hint(const math::Point2<int>& point,
                                                                       const std::string& cursor) const;
    // "bottom", "left_top", "right_top", "top", "left" or "right" for a point near an edge.
    static std::string direction_suffix(const math::Point2<int>& point);

    bool rehint_after_close() const { return rehint_after_close_; }
    float hint_drain_left() const { return hint_drain_left_; }
    float skip_drain_left() const { return skip_drain_left_; }
    bool hide_hint_in_skip_mode() const { return *hide_hint_in_skip_mode_; }
    kestrel::Animation3dButtonProp& hint_button() const { return *hint_button_; }
    kestrel::Animation3dButtonProp& skip_button() const { return *skip_button_; }
    kestrel::Animation3dButtonProp& inactive_hint_button() const { return *inactive_hint_button_; }
    kestrel::Animation3dButton& hint_charge_view() const { return *hint_charge_view_; }
    kestrel::Animation3dButton& skip_charge_view() const { return *skip_charge_view_; }

private:
    std::shared_ptr<kestrel::Animation3dButtonProp> make_button(const std::string& node);
    std::shared_ptr<kestrel::Animation3dButton> make_gauge(const kestrel::Animation3dButtonProp& source);
    wander_trail::WanderTrailScene* current_scene() const;

    MosaicHunt3HintGameObject* hint_game_object_;
    float hint_drain_time_ = kDrainTime;
    float skip_drain_time_ = kDrainTime;
    float hint_drain_left_ = 0;
    float skip_drain_left_ = 0;
    // Shared with the hint holder's updater, which may outlive the control.
    std::shared_ptr<bool> hide_hint_in_skip_mode_;
    bool rehint_after_close_ = false;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    std::shared_ptr<kestrel::Animation3dButtonProp> hint_button_;
    std::shared_ptr<kestrel::Animation3dButtonProp> skip_button_;
    std::shared_ptr<kestrel::Animation3dButton> hint_charge_view_;
    std::shared_ptr<kestrel::Animation3dButton> skip_charge_view_;
    std::shared_ptr<kestrel::Animation3dButtonProp> inactive_hint_button_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

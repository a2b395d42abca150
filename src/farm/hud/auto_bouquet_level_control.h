// The automatic bouquet level on the bouquets screen: a level animation scrubbed to the progress
// of the current level, a completed animation, flowers, and one medal per level that shows when
// its level is reached. A level reached pushes a result screen with the new medal; hovering the
// control or a medal puts a title and a text into the screen's item-info slot.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class ControlPropertyHolder;
class PropertyControlHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class AnimationRenderControl;
class AutoBouquetLevel;
class BouquetsView;

class AutoBouquetLevelControl : public quill::kestrel::Control {
public:
    static constexpr char kLevelAnimation[] = "data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d";
    static constexpr char kCompletedAnimation[] =
        "data/bouquets_shop/bouquet_level_control/bouquet_level_control_completed.a3d";
    static constexpr char kFlowersAnimation[] = "data/bouquets_shop/bouquet_level_control/flowers.a3d";
    static constexpr char kMedalPictures[] = "data/bouquets_shop/medals/";
    // The level animation's tail that the progress never reaches.
    static constexpr float kLevelTail = 1.167f;

    struct Medal {
        std::shared_ptr<AnimationRenderControl> control;
        std::unique_ptr<quill::kestrel::ControlPropertyHolder> holder;
        std::int32_t level = 0;
        ~Medal();
    };
    using RenderPtr = std::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    // A child of the parent; the medals are children of the parent too.
    AutoBouquetLevelControl(const boost::shared_ptr<AutoBouquetLevel>& level, quill::kestrel::Control* parent,
                            BouquetsView& screen);
    ~AutoBouquetLevelControl() override;

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const std::vector<std::shared_ptr<Medal>>& medals() const { return medals_; }
    std::int32_t shown_level() const { return shown_level_; }
    std::int32_t hovered_medal() const { return hovered_medal_; }
    bool hovered() const { return hovered_; }
    const RenderPtr& level_render() const { return level_render_; }
    const RenderPtr& completed_render() const { return completed_render_; }
    const RenderPtr& flowers_render() const { return flowers_render_; }

private:
    boost::shared_ptr<AutoBouquetLevel> level_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
    BouquetsView* screen_;
    RenderPtr level_render_;
    RenderPtr completed_render_;
    RenderPtr flowers_render_;
    std::vector<std::shared_ptr<Medal>> medals_;
    bool hovered_ = false;
    std::int32_t shown_level_ = 0;
    std::int32_t hovered_medal_ = -1;
};

}  // namespace sun_vale

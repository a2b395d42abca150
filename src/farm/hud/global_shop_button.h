// The balloon on the global map that opens the global shop: looping 3D animations scaled to the
// "height" property, a highlighted look under the pointer and an optional shadow. A click is a
// release inside the scaled rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class GlobalShopButton : public quill::kestrel::Control {
public:
    static constexpr char kResourceGroup[] = "global_map";
    static constexpr char kBalloon[] = "data/game/global_map/baloon/baloon.a3d";
    static constexpr char kBalloonSelected[] = "data/game/global_map/baloon/baloon_selected.a3d";
    static constexpr char kBalloonShadow[] = "data/game/global_map/baloon/baloon_shadow.a3d";
    static constexpr char kBalloonSelectedShadow[] = "data/game/global_map/baloon/baloon_selected_shadow.a3d";
    // The balloon's height when its animation is missing or has no height.
    static constexpr int kDefaultNaturalHeight = 50;

    // Laid out from the node at `path` in the common document; "height", "shadow",
    // "shadow_offset" and "shadow_zoom" follow the designer.
    explicit GlobalShopButton(const std::string& path);
    ~GlobalShopButton() override;

    void set_click_handler(std::function<void()> handler) { click_handler_ = std::move(handler); }
    // Inside the control's rectangle scaled by the button's scale, from its window position.
    bool is_inside(const Point& point) const;
    // "height" over the balloon's own height.
    float scale() const { return static_cast<float>(height_) / static_cast<float>(natural_height_); }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    void on_cursor_enter() override { hovered_ = true; }
    void on_cursor_leave() override { hovered_ = false; }

    int natural_height() const { return natural_height_; }
    int height() const { return height_; }
    bool shadow() const { return shadow_; }
    bool hovered() const { return hovered_; }
    float time() const { return time_; }
    // Each null when its animation is missing.
    quill::kestrel::a3d::AnimationRender* balloon() const { return balloon_.get(); }
    quill::kestrel::a3d::AnimationRender* balloon_selected() const { return balloon_selected_.get(); }
    quill::kestrel::a3d::AnimationRender* balloon_shadow() const { return balloon_shadow_.get(); }
    quill::kestrel::a3d::AnimationRender* selected_shadow() const { return selected_shadow_.get(); }

private:
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> balloon_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> balloon_selected_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> balloon_shadow_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> selected_shadow_;
    Point shadow_offset_{0, 0};
    int height_ = 0;
    float shadow_zoom_ = 1.0f;
    int natural_height_ = kDefaultNaturalHeight;
    float time_ = 0.0f;
    bool hovered_ = false;
    bool shadow_ = false;
    std::function<void()> click_handler_;
    // Last, so its updaters go before the fields they write.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

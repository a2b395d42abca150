// The people in a town who give quests: a small picture per holder name with quests in the town,
// and the large talking figure that stands in for the holder who has something to do.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
}  // namespace Brio

namespace quill::kestrel {
class PropertyControlHolder;
}
namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class TownScreen;

using HolderClick = std::function<void(const std::string&)>;

// Alpha moves by the speed per second, held within 0 and 1.
float step_holder_alpha(float alpha, float speed, float seconds);

class QuestHolderControl : public quill::kestrel::Control {
public:
    // Laid out from "root/locations/<town>/quest_holders/<name>" (common document): "image",
    // "position", "dimensions".
    QuestHolderControl(TownScreen& screen, const std::string& town, const std::string& name, HolderClick on_click);
    ~QuestHolderControl() override;

    // "data/game/towns/quests/small_talkers/<town>/<value>"; it sizes the holder and is its hit mask.
    void set_image(const std::string& value);
    // Out: the picture fades away and the tooltip goes. In: back, with the tooltip.
    void fade_out();
    void fade_in();
    void advance(float seconds) { alpha_ = step_holder_alpha(alpha_, fade_speed_, seconds); }

    // Only while fully shown with a picture.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // On the rectangle and on a fully opaque pixel of the picture.
    bool on_holder(const Point& point) const;
    const std::string& holder_name() const { return name_; }
    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha; }
    float fade_speed() const { return fade_speed_; }
    bool has_picture() const { return picture_ != nullptr; }

private:
    void set_holder_tooltip();

    std::string name_;
    HolderClick on_click_;
    boost::shared_ptr<Brio::Image> picture_;
    float fade_speed_ = 1.0f;
    float alpha_ = 1.0f;
    TownScreen* screen_;
    std::string town_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
};

class LargeQuestHolderControl : public quill::kestrel::Control {
public:
    // "data/game/towns/quests/quest_a3d_talker/<name>.a3d" of the town's group, laid out from
    // "root/locations/<town>/large_quest_holders/<name>" (language document), drawn "height"
    // pixels high.
    LargeQuestHolderControl(TownScreen& screen, const std::string& town, const std::string& name, HolderClick on_click);
    ~LargeQuestHolderControl() override;

    void advance(float seconds);
    bool hit_test(const Point& point) const override;
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    const std::string& holder_name() const { return name_; }
    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha; }
    float fade_speed() const { return fade_speed_; }
    void set_fade_speed(float speed) { fade_speed_ = speed; }
    bool has_render() const { return render_ != nullptr; }

private:
    HolderClick on_click_;
    std::string name_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> render_;
    float fade_speed_ = 1.0f;
    float alpha_ = 1.0f;
    TownScreen* screen_;
    bool hovered_ = false;
    float height_ = 0.0f;
    int frame_width_ = 0;
    int frame_height_ = 0;
    float frame_offset_x_ = 0.0f;
    float frame_offset_y_ = 0.0f;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
};

// The second control's lower edge (y plus height, in its parent) is at or below the first's.
bool lower_edge_before(const quill::kestrel::Control& first, const quill::kestrel::Control& second);

}  // namespace sun_vale

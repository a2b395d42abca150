// The player's and the helper's progress on the head-up display: a portrait, a progress
// animation that fills toward the next level and a level button showing the next level's number,
// or "+" with a highlight while a level waits to be taken. The helper's half shows only while the
// game has a helper.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class RectanglePropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Game;
class ImageSpotProp;
class SVA3DButtonSpot;
class SVTextButtonSpot;
class SVUniversalSpotButton;

class LevelsExpControl : public quill::kestrel::Control {
public:
    // The share of the way from lo to hi that x has gone, 0 to 1; equal thresholds count as
    // reached.
    static float level_progress(std::int32_t x, std::int32_t lo, std::int32_t hi);

    // At the parent's path + "/levels_exp_control" (language document).
    LevelsExpControl(quill::kestrel::Control* parent, Game& game);
    ~LevelsExpControl() override;

    // Takes a pending level of the character; with none pending opens the level-up screen.
    void on_level_click(bool for_helper);

    // What the level buttons show: the next level's number, or "+".
    const std::u16string& player_text() const { return player_.text; }
    const std::u16string& helper_text() const { return helper_.text; }
    SVA3DButtonSpot* player_highlight() const { return player_.highlight.get(); }
    SVA3DButtonSpot* helper_highlight() const { return helper_.highlight.get(); }
    SVUniversalSpotButton& player_button() { return *player_.button; }
    SVUniversalSpotButton& helper_button() { return *helper_.button; }
    float player_progress() const { return player_.progress; }
    float helper_progress() const { return helper_.progress; }
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& player_animation() const { return player_.render; }
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& helper_animation() const { return helper_.render; }

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    struct Half {
        std::unique_ptr<quill::kestrel::RectanglePropertyHolder> node;
        std::shared_ptr<SVUniversalSpotButton> button;
        boost::shared_ptr<SVTextButtonSpot> text_spot;
        boost::shared_ptr<SVA3DButtonSpot> highlight;
        std::shared_ptr<quill::kestrel::a3d::AnimationRender> render;
        std::unique_ptr<ImageSpotProp> portrait;
        ImageHandle portrait_image;
        std::u16string text;
        float progress = 0.0f;
    };
    void update_half(Half& half, bool helper);
    void build_half(Half& half, const std::string& suffix, const std::string& portrait, bool helper);

    ImageHandle background_;
    Game* game_;
    std::string path_;
    Half player_;
    Half helper_;
};

}  // namespace sun_vale

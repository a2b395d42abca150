// The star sky on screen: the background, the stars, the lines the player joins, a thumb per
// constellation with its title, a title on the sky for each one completed, the highlight of the
// selected star and the hints. A click on a star selects it; a click on a chain neighbour of the
// selected star joins the two. While animations it started run, the control is busy, and the
// mini-game waits for it before it ends.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"
#include "framework/graphics/color.h"
#include "game_base/controllers/controller_manager.h"
#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class AlphaImageRenderableController;
class ImageRenderable;
}  // namespace quill::kestrel_game

namespace quill::wander_trail {

class DelayLoadSimpleImageRenderable;
class HintRenderable;
class SceneResourcesObject;
class StarSkyStarConnectionRenderable;
class StarSkyStarImageRenderable;

class StarSkyMiniGameControl : public kestrel::Control {
public:
    using LinePtr = boost::shared_ptr<StarSkyStarConnectionRenderable>;
    using Constellation = StarSkyMiniGameSceneObject::Constellation;

    struct Highlight {
        boost::shared_ptr<kestrel_game::ImageRenderable> image;
        boost::shared_ptr<kestrel_game::AlphaImageRenderableController> controller;
    };
    struct Thumb {
        boost::shared_ptr<DelayLoadSimpleImageRenderable> thumb;
        boost::shared_ptr<kestrel_game::ImageRenderable> title;  // empty without a task title font
        std::shared_ptr<kestrel::BasicSpot> spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };
    struct SkyTitle {
        std::shared_ptr<kestrel::BasicSpot> spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };

    // Seconds: a new line's growth and a highlight's fade in; a completed constellation's
    // animations; a hint line's fade in and out.
    static constexpr float kLineGrowTime = 0.5f;
    static constexpr float kHighlightTime = 0.5f;
    static constexpr float kCompleteTime = 1.0f;
    static constexpr float kHintLineTime = 2.0f;
    // A click this far from a star's centre, or nearer, still hits it.
    static constexpr float kHitDistance = 10.0f;

    // Laid out from the mini-game's node; the owner must be in a scene and outlive the control.
    explicit StarSkyMiniGameControl(StarSkyMiniGameSceneObject* owner);
    ~StarSkyMiniGameControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // Builds everything shown from the owner's stars and constellations; once.
    void create();
    void update(float seconds);
    bool is_idle() const { return busy_time_ <= 0; }
    float busy_time() const { return busy_time_; }
    void show_hint(const Constellation& constellation);
    // A click at a point of the control: joins, then selects.
    void click(const Point& point);
    std::shared_ptr<StarSkyStar> find_star_at(const Point& point) const;
    void show_sky_title(const std::string& constellation, bool fade_in);

    StarSkyMiniGameSceneObject* scene_object() const { return owner_; }
    boost::shared_ptr<StarSkyStarImageRenderable> star_renderable(const std::string& name) const;
    const std::shared_ptr<StarSkyStar>& selected_star() const { return selected_; }
    const std::map<std::string, Highlight>& highlights() const { return highlights_; }
    const std::map<std::string, Thumb>& thumbs() const { return thumbs_; }
    const std::map<std::size_t, std::vector<LinePtr>>& open_lines() const { return open_lines_; }
    const std::map<boost::shared_ptr<HintRenderable>, std::vector<LinePtr>>& hints() const { return hints_; }
    const kestrel_game::RenderableLayers& layers() const { return layers_; }
    const Brio::Color& connected_colour() const { return connected_colour_; }
    const Brio::Color& not_connected_colour() const { return not_connected_colour_; }

private:
    void create_connection_lines();
    void update_hints();
    void select(const std::shared_ptr<StarSkyStar>& star);
    void on_thumb_moved(const Point& point, const std::string& name);
    LinePtr make_line(const std::shared_ptr<StarSkyStar>& from, const std::shared_ptr<StarSkyStar>& to,
                      float grow_time) const;
    void raise_busy(float seconds) { busy_time_ = std::max(busy_time_, seconds); }
    boost::weak_ptr<SceneResourcesObject> resources() const;

    StarSkyMiniGameSceneObject* owner_;
    std::map<std::string, boost::shared_ptr<StarSkyStarImageRenderable>> star_renderables_;
    std::map<boost::shared_ptr<HintRenderable>, std::vector<LinePtr>> hints_;
    std::shared_ptr<StarSkyStar> selected_;
    std::string active_star_image_id_;
    boost::shared_ptr<Brio::Image> active_star_image_;
    std::map<std::string, Highlight> highlights_;
    kestrel_game::RenderableLayers layers_;
    kestrel_game::ControllerManager controllers_;
    std::string dot_image_id_;
    Brio::Color connected_colour_{255, 255, 255, 255};
    Brio::Color not_connected_colour_{255, 255, 255, 255};
    Brio::Color hint_colour_{255, 255, 255, 255};
    boost::shared_ptr<Brio::Font> sky_title_font_;
    boost::shared_ptr<Brio::Font> task_title_font_;
    Brio::Color sky_title_colour_{0, 0, 0, 255};
    Brio::Color task_title_colour_{0, 0, 0, 255};
    float busy_time_ = 0;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    // By the constellation's index in the owner's list.
    std::map<std::size_t, std::vector<LinePtr>> open_lines_;
    std::map<std::string, Thumb> thumbs_;
    std::vector<SkyTitle> sky_titles_;
    // Shared with the updaters the holders keep, which may outlive this control.
    std::shared_ptr<StarSkyMiniGameControl*> self_;
};

// The text in the colour on a clear picture as wide as the text and as high as the font.
boost::shared_ptr<Brio::Image> make_text_image(Brio::Font& font, const Brio::Color& colour, const std::u16string& text);
// The centre of the box around the chain's stars; names without a star are left out, and a
// chain with no star at all gives (0, 0).
math::Point2<int> constellation_centre(const StarSkyMiniGameSceneObject& owner,
                                       const StarSkyMiniGameSceneObject::Constellation& constellation);

}  // namespace quill::wander_trail

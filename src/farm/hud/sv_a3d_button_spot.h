// A 3D animation per button state, each at its own place, playing or frozen, its time restarted or
// carried over on a change of state; a caption can be written into a named texture of the
// animations. The hit test is pixel-exact.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <string>

#include "farm/hud/button_spot_loaders.h"
#include "framework/graphics/color.h"
#include "game_base/gui/button_with_spots.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Font;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class SVA3DButtonSpot : public quill::kestrel_game::gui::ButtonWithSpots::BaseSpot {
public:
    using State = quill::kestrel_game::gui::ButtonWithSpots::State;
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using RenderPtr = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    // Everything is read from the node in the manager; animations come by name from the loader.
    SVA3DButtonSpot(const std::string& node_path, const std::string& manager_id,
                    const boost::shared_ptr<BaseA3dLoader>& loader);
    ~SVA3DButtonSpot() override;

    // A hidden spot neither updates, draws nor hits.
    void set_visible(bool visible) { visible_ = visible; }
    bool is_visible() const { return visible_; }

    // On a change of state the time is restarted or carried over first; then the state's
    // animation advances when its "need_update" is set.
    void update(float seconds, State state) override;
    void draw(Brio::Graphics& g, State state) override;
    // The state's position moved back by its size as "h_align" and "v_align" say.
    Point position(State state) override;
    // The state's animation's box at time 0, measured once; 0 x 0 without an animation.
    Dimensions dimensions(State state) override;
    // A pixel of the state's animation that is not fully transparent, where it is drawn.
    bool inside(const Point& point, State state) override;

    void set_state_animation(const std::string& name, int state);
    void set_state_position(const Point& position, int state);
    void set_text_position(const Point& position, int state);
    void set_text_color(const Brio::Color& color, int state);
    void set_h_align(const std::string& align) { h_align_ = align; }
    void set_v_align(const std::string& align) { v_align_ = align; }
    void set_text_alignment_hor(const std::string& align);
    void set_text_alignment_vert(const std::string& align);
    void set_text_path(const std::string& path);
    void set_texture_name(const std::string& name);
    void set_font_name(const std::string& name);

    const RenderPtr& animation(State state) const { return animations_[state]; }
    bool reset_time_on_change() const { return reset_time_on_change_; }
    bool need_update(State state) const { return need_update_[state]; }
    const boost::shared_ptr<Brio::MemoryImage>& text_image(State state) const { return text_images_[state]; }

protected:
    // Both times to 0 when restarting on change, else the new state takes the old one's time.
    void carry_time(int from, int to);
    // Draws the state's render at its position.
    void draw_render(Brio::Graphics& g, State state);

private:
    // Writes the caption into each state's texture of that name, when text path, texture name
    // and font name are all set and the font exists.
    void render_state_texts();

    bool visible_ = true;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::string text_path_;
    std::string texture_name_;
    std::string font_name_;
    quill::kestrel::KestrelPropertyHolder holder_;
    boost::shared_ptr<BaseA3dLoader> loader_;
    bool reset_time_on_change_ = true;
    RenderPtr animations_[4];
    Point positions_[4];
    bool need_update_[4] = {true, true, true, true};
    std::string text_alignment_hor_ = "left";
    std::string text_alignment_vert_ = "top";
    Brio::Color text_colors_[4];
    Point text_positions_[4];
    boost::shared_ptr<Brio::MemoryImage> text_images_[4];
    std::map<int, Dimensions> sizes_;
    boost::shared_ptr<Brio::Font> font_;
    int last_state_ = 4;
};

boost::shared_ptr<SVA3DButtonSpot> make_a3d_button_spot(const std::string& node_path, const std::string& manager_id,
                                                        const boost::shared_ptr<BaseA3dLoader>& loader);

}  // namespace sun_vale

// A plant bed on the farm field: its rectangle and animation read from its node, its obstacle on
// the way map, and at most one plant.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

#include "farm/base/visuals/visual_object.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Farm;
class Obstacle;
class Vegetation;

// The rectangle of a ridge in the common document. The on-screen editor may pick it only on its
// own location while the farm's game or shop screen is set up.
class RidgeRectangleHolder : public quill::kestrel::RectanglePropertyHolder {
public:
    RidgeRectangleHolder(const std::string& name, const Point& position, const Dimensions& dimensions,
                         const std::string& location);

    bool is_editable() override;
    const std::string& location() const { return location_; }

    // Shared by every ridge holder (the obstacle holders keep copies of their own).
    static void set_current_location(const std::string& location);
    static void set_game_screen_shown(bool shown);
    static void set_shop_screen_shown(bool shown);

private:
    std::string location_;
};

class Ridge : public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using PointF = quill::math::Point2<float>;
    using Dimensions = quill::math::Dimensions2<int>;

    // A ridge to be loaded: no rectangle, no obstacle, no name.
    explicit Ridge(Farm* farm);
    // A ridge of the location: the farm passes (0, 0), 50 x 50, a new obstacle of that rectangle
    // and the ridge's node path, then binds it.
    Ridge(const Point& position, const Dimensions& dimensions, const boost::shared_ptr<Obstacle>& obstacle,
          const std::string& name, Farm* farm);
    ~Ridge() override;
    Ridge(const Ridge&) = delete;
    Ridge& operator=(const Ridge&) = delete;

    // Binds the node: "dimensions", "image_a3d", "veg_name", "position", "zoom" and
    // "ridge_offset", each followed live; then a plant on the ridge learns the farm.
    void bind_to_farm(Farm* farm);

    Farm* farm() const { return farm_; }
    const std::string& name() const { return name_; }
    const Point& position() const { return position_; }
    const Dimensions& dimensions() const { return dimensions_; }
    bool is_installed() const { return installed_; }
    void set_installed(bool installed) { installed_ = installed; }
    const boost::shared_ptr<Obstacle>& obstacle() const { return obstacle_; }
    // The name of the plant kind the ridge was made for ("veg_name").
    const std::string& veg_name() const { return veg_name_; }
    const std::string& image_a3d() const { return image_a3d_; }
    float zoom() const { return zoom_; }
    const Point& ridge_offset() const { return ridge_offset_; }
    RidgeRectangleHolder* holder() const { return holder_.get(); }

    const boost::shared_ptr<Vegetation>& vegetation() const { return vegetation_; }
    void set_vegetation(const boost::shared_ptr<Vegetation>& vegetation);
    // Marks the plant removed, then lets it go.
    void remove_vegetation();
    // The plant's name, "" without one.
    const std::string& vegetation_name() const;

    const Brio::Color& color() const { return color_; }
    void set_color(const Brio::Color& color) { color_ = color; }

    // Runs after every change of position through the node.
    void set_on_moved(std::function<void()> on_moved) { on_moved_ = std::move(on_moved); }

    // Inside the rectangle (right and bottom edges excluded) on a pixel of the animation that is
    // not fully transparent.
    bool hit_test(const Point& p);
    // Where the plant stands: the position less the offset, moved by the animation's
    // "pivot_point" when there is one.
    Point center_position();
    PointF center_position_f();

    std::int32_t draw_priority() override;
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override;

    // Setters bound to the node.
    void on_dimensions_changed(const Dimensions& dimensions);
    void on_position_changed(const Point& position);
    void set_image_a3d(const std::string& image_a3d) { image_a3d_ = image_a3d; }

    const boost::shared_ptr<quill::kestrel::a3d::AnimationRender>& render() const { return render_; }

private:
    friend void save_ridge(quill::io::OStream& out, const Ridge& ridge);
    friend void load_ridge(quill::io::IStream& in, Ridge& ridge);

    // The animation of image_a3d in the location's group, or the level's animation of the farm's
    // decoration "ridge"; a new render when it changed.
    void refresh_animation();
    PointF pivot_point();

    Farm* farm_;
    Point position_;
    Dimensions dimensions_;
    boost::shared_ptr<Obstacle> obstacle_;
    boost::shared_ptr<Vegetation> vegetation_;
    std::string name_;
    bool installed_ = false;
    std::string veg_name_;
    std::string image_a3d_;
    float zoom_ = 1.0f;
    Point ridge_offset_;
    Brio::Color color_{255, 255, 255, 255};
    std::unique_ptr<RidgeRectangleHolder> holder_;
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> render_;
    std::function<void()> on_moved_;
};

// Version 1, position, dimensions, installed (one byte), name, the plant and veg_name, the
// obstacle (shared references). Loading reads into a ridge made for loading; the farm binds it
// afterwards.
void save_ridge(quill::io::OStream& out, const Ridge& ridge);
void load_ridge(quill::io::IStream& in, Ridge& ridge);

}  // namespace sun_vale

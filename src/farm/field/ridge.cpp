// Ridges: their node, anchor, animation, drawing and record.
#include "farm/field/ridge.h"

#include "farm/base/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/plants/vegetation.h"
#include "farm/shop/decoration.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// What every ridge holder asks before the editor may pick it.
struct RidgeEditing {
    // Empty until set, and then equal to the location of a holder bound without a farm.
    std::string current_location;
    bool game_screen_shown = false;
    bool shop_screen_shown = false;
};

// Built on the first call, so it can be used before any global of this file would be ready.
RidgeEditing& ridge_editing() {
    static RidgeEditing editing;
    return editing;
}

// Adds one half and truncates toward zero: 2.6 gives 3, and -2.6 gives -2.
std::int32_t ridge_round(float value) { return static_cast<std::int32_t>(value + 0.5f); }

}  // namespace

RidgeRectangleHolder::RidgeRectangleHolder(const std::string& name, const Point& position, const Dimensions& dimensions,
                                           const std::string& location)
    : RectanglePropertyHolder(name, position, dimensions, true), location_(location) {}

bool RidgeRectangleHolder::is_editable() {
    const RidgeEditing& editing = ridge_editing();
    if (location_ != editing.current_location) return false;
    return editing.game_screen_shown || editing.shop_screen_shown;
}

void RidgeRectangleHolder::set_current_location(const std::string& location) {
    ridge_editing().current_location = location;
}

void RidgeRectangleHolder::set_game_screen_shown(bool shown) { ridge_editing().game_screen_shown = shown; }

void RidgeRectangleHolder::set_shop_screen_shown(bool shown) { ridge_editing().shop_screen_shown = shown; }

Ridge::Ridge(Farm* farm) : farm_(farm) {}

// Makes no holder. bind_to_farm does that later, because it uses the name, position and size as
// the node and its defaults.
Ridge::Ridge(const Point& position, const Dimensions& dimensions, const boost::shared_ptr<Obstacle>& obstacle,
             const std::string& name, Farm* farm)
    : farm_(farm), position_(position), dimensions_(dimensions), obstacle_(obstacle), name_(name) {}

Ridge::~Ridge() {
    // Dropped first, so nothing that happens during the teardown can call the listener.
    on_moved_ = nullptr;
    render_.reset();
    // The holder's updaters point into the ridge: it goes before the fields they write.
    holder_.reset();
}

// May be called again for another farm. Without a farm the holder gets an empty location. The name
// must be final by now, since it chooses the holder's node.
void Ridge::bind_to_farm(Farm* farm) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    farm_ = farm;
    // The old holder goes before the new one is made, so two sets of updaters never write the same
    // fields.
    holder_.reset();
    const std::string location = farm_ ? farm_->location() : std::string();
    holder_ = std::make_unique<RidgeRectangleHolder>(name_, position_, dimensions_, location);
    // The returned values are ignored here and below; the document reaches the ridge through the
    // updaters alone.
    holder_->get_dimensions(
        "dimensions", dimensions_,
        make_property_value_updater<const Dimensions&>([this](const Dimensions& d) { on_dimensions_changed(d); }));
    holder_->get_string(
        "image_a3d", "",
        make_property_value_updater<const std::string&>([this](const std::string& image) { set_image_a3d(image); }));
    holder_->get_string("veg_name", veg_name_, make_value_updater(&veg_name_));
    holder_->get_point("position", position_,
                       make_property_value_updater<const Point&>([this](const Point& p) { on_position_changed(p); }));
    holder_->get_float("zoom", 1.0f, make_value_updater(&zoom_));
    holder_->get_point("ridge_offset", Point(), make_value_updater(&ridge_offset_));
    // A plant set or loaded before this call learns its farm here; set_vegetation does not tell
    // it.
    if (vegetation_) vegetation_->set_farm(farm_);
}

void Ridge::set_vegetation(const boost::shared_ptr<Vegetation>& vegetation) { vegetation_ = vegetation; }

void Ridge::remove_vegetation() {
    // Marked before the pointer is dropped, because others may share the plant and keep it alive.
    if (vegetation_) vegetation_->set_removed();
    vegetation_.reset();
}

// Names the plant actually standing here, not veg_name_. The static empty string gives the
// reference something lasting to point to on a bare ridge.
const std::string& Ridge::vegetation_name() const {
    static const std::string none;
    return vegetation_ ? vegetation_->name() : none;
}

void Ridge::on_dimensions_changed(const Dimensions& dimensions) {
    // The corner less half the size stays where it was.
    position_.x = position_.x - dimensions_.width / 2 + dimensions.width / 2;
    // The halves are whole numbers: y 100 with height 40 growing to 61 becomes 100 - 20 + 30 =
    // 110, and 110 - 30 is 80 as before.
    position_.y = position_.y - dimensions_.height / 2 + dimensions.height / 2;
    // Stored only now, because the shift above needs the old size.
    dimensions_ = dimensions;
    // The result is not used; the call matters because it looks for an animation when there is no
    // render yet.
    center_position();
    if (!obstacle_) return;
    // The obstacle follows the whole rectangle, so no cell stays blocked where the ridge left.
    obstacle_->set_position(Obstacle::Point(position_.x, position_.y));
    obstacle_->set_dimensions(Obstacle::Dimensions(dimensions.width, dimensions.height));
}

void Ridge::on_position_changed(const Point& position) {
    position_ = position;
    center_position();
    if (obstacle_) obstacle_->set_position(Obstacle::Point(position.x, position.y));
    // Called last, so the listener finds both ridge and obstacle at the new place. A change of
    // size does not call it.
    if (on_moved_) on_moved_();
}

// Starts with the ridge's own image, then lets the art of the farm's decoration named "ridge"
// replace it. The first decoration of that name ends the search, and if it has no art the ridge's
// own image stays.
void Ridge::refresh_animation() {
    boost::shared_ptr<quill::kestrel::a3d::Animation> chosen;
    if (!image_a3d_.empty() && farm_ && SVResourceManager::has_instance())
        chosen = SVResourceManager::instance().get_animation(farm_->location(), image_a3d_);
    if (farm_) {
        for (const auto& decoration : farm_->decorations()) {
            if (!decoration || decoration->name() != "ridge") continue;
            if (const auto art = decoration->current_art()) chosen = art->animation();
            break;
        }
    }
    // A new render is made only when the animation differs, so a running one keeps its time. If
    // the animation vanishes, the new render holds none, which is why pivot_point tests for that
    // too.
    if ((render_ && render_->animation() != chosen) || (!render_ && chosen)) {
        render_ = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>(new quill::kestrel::a3d::AnimationRender());
        render_->set_animation(chosen);
    }
    // Copied on each refresh, because the document's updater writes zoom_ directly and does not
    // reach the render.
    if (render_) render_->scale = zoom_;
}

// Falls back to (0, 0) without a render, an animation or the track, so the centre is then the
// position less the offset.
Ridge::PointF Ridge::pivot_point() {
    if (!render_) refresh_animation();
    if (!render_ || !render_->animation() || !render_->animation()->has_track("pivot_point")) return PointF(0, 0);
    return render_->animation()->object_position("pivot_point", render_->time());
}

Ridge::Point Ridge::center_position() {
    if (!render_) refresh_animation();
    if (!render_) return Point(position_.x - ridge_offset_.x, position_.y - ridge_offset_.y);
    const PointF pivot = pivot_point();
    // Only the pivot is rounded: x 100, pivot 24.6 and offset 5 give 100 + 25 - 5 = 120, where
    // center_position_f gives 119.6.
    return Point(position_.x + ridge_round(pivot.x) - ridge_offset_.x,
                 position_.y + ridge_round(pivot.y) - ridge_offset_.y);
}

Ridge::PointF Ridge::center_position_f() {
    if (!render_) refresh_animation();
    const PointF pivot = render_ ? pivot_point() : PointF(0, 0);
    return PointF(static_cast<float>(position_.x - ridge_offset_.x) + pivot.x,
                  static_cast<float>(position_.y - ridge_offset_.y) + pivot.y);
}

// The right and bottom edges are outside, so ridges side by side never both claim a point. Inside
// the rectangle the picture decides: a pixel whose top byte is 0 is a miss.
bool Ridge::hit_test(const Point& p) {
    if (p.x < position_.x || p.x >= position_.x + dimensions_.width) return false;
    if (p.y < position_.y || p.y >= position_.y + dimensions_.height) return false;
    if (!render_) return false;
    // Where `draw` puts the render, so a ridge not yet drawn is hit where it will show.
    const quill::math::Point2<std::int32_t> inside(p.x - (position_.x - ridge_offset_.x),
                                                   p.y - (position_.y - ridge_offset_.y));
    return (render_->pixel_at(inside) >> 24) != 0;
}

// Ridges further down get a larger value. A centre at y 300 with height 60 gives 300.5 - 30 - 1 =
// 269.5, cut to 269, and then -9731.
std::int32_t Ridge::draw_priority() {
    const float y = center_position_f().y;
    return static_cast<std::int32_t>(y + 0.5f - static_cast<float>(dimensions_.height / 2) - 1.0f) - 10000;
}

void Ridge::update(float seconds) {
    cache_draw_key();
    // Runs on every update, so new art on the farm's ridge decoration shows without any notice to
    // the ridge.
    refresh_animation();
    if (render_) render_->update(seconds);
}

void Ridge::draw(Brio::Graphics& g) {
    if (!render_) return;
    render_->set_color(color_.GetRed(), color_.GetGreen(), color_.GetBlue(), color_.GetAlpha());
    // The offset is subtracted exactly as in hit_test; change both together or clicks will miss
    // the picture.
    render_->set_position(static_cast<float>(position_.x - ridge_offset_.x),
                          static_cast<float>(position_.y - ridge_offset_.y));
    render_->render(g);
}

// The order of the writes is the format, and load_ridge has to read in the same order. Image, zoom
// and offset are left out, since bind_to_farm asks the document for them.
void save_ridge(quill::io::OStream& out, const Ridge& ridge) {
    out.write_int(std::int32_t{1});
    out.write_int(ridge.position_.x);
    out.write_int(ridge.position_.y);
    out.write_int(ridge.dimensions_.width);
    out.write_int(ridge.dimensions_.height);
    out.write_bool(ridge.installed_);
    out.write_std_string(ridge.name_);
    quill::io::write_item(out, ridge.vegetation_);
    out.write_std_string(ridge.veg_name_);
    quill::io::write_item(out, ridge.obstacle_);
}

// Fills fields only. Farm, holder and render are untouched, so bind_to_farm has to follow, and it
// then uses the loaded name and rectangle.
void load_ridge(quill::io::IStream& in, Ridge& ridge) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(ridge.position_.x);
    in.read_int(ridge.position_.y);
    in.read_int(ridge.dimensions_.width);
    in.read_int(ridge.dimensions_.height);
    in.read_bool(ridge.installed_);
    in.read_string(ridge.name_);
    quill::io::read_item(in, ridge.vegetation_);
    in.read_string(ridge.veg_name_);
    quill::io::read_item(in, ridge.obstacle_);
}

}  // namespace sun_vale

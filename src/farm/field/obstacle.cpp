// Obstacles, their holders and their records.
#include "farm/field/obstacle.h"

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Keeps rectangles on the field in step with the property nodes that describe them. An obstacle
// with both a name and a location owns a holder whose callbacks feed its setters, and the setters
// pass changes back to the holder; other obstacles are plain rectangles. Whether a holder may be
// edited depends on one state shared by all holders: the current location and which screens are
// shown. Loading reads the plain fields first and then builds the holder anew from the name and
// location.
QUILL_REGISTER_FACTORY(sun_vale::Obstacle)

namespace sun_vale {

namespace {

// What every obstacle holder asks before the editor may pick it.
struct ObstacleEditing {
    std::string current_location;
    bool game_screen_shown = false;
    bool shop_screen_shown = false;
};

// The state is created on the first call, so it is there even for a caller that runs during static
// initialisation.
ObstacleEditing& obstacle_editing() {
    static ObstacleEditing editing;
    return editing;
}

}  // namespace

ObstacleRectanglePropertyHolder::ObstacleRectanglePropertyHolder(const std::string& name, const std::string& location)
    : RectanglePropertyHolder(node_path(name, location), location), location_(location) {}

// The tag marks the string as a complete node path. Without it the other constructor would take
// the string for a name and build a path around it.
ObstacleRectanglePropertyHolder::ObstacleRectanglePropertyHolder(AtNode, const std::string& node,
                                                                 const std::string& location)
    : RectanglePropertyHolder(node, location), location_(location) {}

// A holder of another location is never editable; in the current one, either of the two screens is
// enough.
bool ObstacleRectanglePropertyHolder::is_editable() {
    const ObstacleEditing& editing = obstacle_editing();
    if (location_ != editing.current_location) return false;
    return editing.game_screen_shown || editing.shop_screen_shown;
}

void ObstacleRectanglePropertyHolder::set_current_location(const std::string& location) {
    obstacle_editing().current_location = location;
}

void ObstacleRectanglePropertyHolder::set_game_screen_shown(bool shown) {
    obstacle_editing().game_screen_shown = shown;
}

void ObstacleRectanglePropertyHolder::set_shop_screen_shown(bool shown) {
    obstacle_editing().shop_screen_shown = shown;
}

std::string ObstacleRectanglePropertyHolder::node_path(const std::string& name, const std::string& location) {
    // The name "rock" in the location "yard" gives root/locations/yard/farm/obstacles/rph/rock.
    return "root/locations/" + location + "/farm/obstacles/rph/" + name;
}

// Without a name and a location no holder is made, and the setters change only the fields.
Obstacle::Obstacle(const Point& position, const Dimensions& dimensions)
    : position_(position), dimensions_(dimensions) {}

Obstacle::Obstacle(const std::string& name, const std::string& location) : name_(name), location_(location) {
    make_holder();
}

Obstacle::Obstacle(const Point& position, const Dimensions& dimensions, const std::string& name,
                   const std::string& location)
    : name_(name), location_(location), position_(position), dimensions_(dimensions) {
    make_holder();
}

Obstacle::~Obstacle() = default;

void Obstacle::make_holder() {
    // The old holder goes first because it may belong to a former name or location. If either is
    // empty now, the obstacle stays without one.
    holder_.reset();
    if (name_.empty() || location_.empty()) return;
    holder_ = std::make_unique<ObstacleRectanglePropertyHolder>(name_, location_);
    bind_holder();
}

void Obstacle::bind_holder() {
    if (!holder_) return;
    // The callbacks capture this obstacle's address, so it must stay in place as long as its
    // holder lives.
    holder_->get_point(
        "position", Point(),
        quill::properties::make_property_value_updater<const Point&>([this](const Point& p) { set_position(p); }));
    holder_->get_dimensions("dimensions", Dimensions(50, 50),
                            quill::properties::make_property_value_updater<const Dimensions&>(
                                [this](const Dimensions& d) { set_dimensions(d); }));
}

void Obstacle::set_position(const Point& position) {
    // The holder is written only when its value differs. If that write calls back into this
    // method, the second call finds equal values and the exchange ends.
    if (holder_ && holder_->position() != position) holder_->set_position(position);
    position_ = position;
}

void Obstacle::set_dimensions(const Dimensions& dimensions) {
    if (holder_ && holder_->dimensions() != dimensions) holder_->set_dimensions(dimensions);
    dimensions_ = dimensions;
}

// The holder is left out: two obstacles are equal when their rectangle, name and location are.
bool Obstacle::operator==(const Obstacle& other) const {
    return position_ == other.position_ && dimensions_ == other.dimensions_ && name_ == other.name_ &&
           location_ == other.location_;
}

quill::io::OStream& Obstacle::save(quill::io::OStream& out) const {
    // The leading 0 is the record's version, which load reads before the fields in this same
    // order.
    out.write_int(std::int32_t{0});
    out.write_int(position_.x);
    out.write_int(position_.y);
    out.write_int(dimensions_.width);
    out.write_int(dimensions_.height);
    out.write_std_string(name_);
    out.write_std_string(location_);
    return out;
}

quill::io::IStream& Obstacle::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // The fields are filled directly and not through the setters, which would push the loaded
    // values into the holder of the old name.
    in.read_int(position_.x);
    in.read_int(position_.y);
    in.read_int(dimensions_.width);
    in.read_int(dimensions_.height);
    in.read_string(name_);
    in.read_string(location_);
    // The holder needs the loaded name and location, so it comes last. After a failed read the
    // previous holder is kept.
    if (in) make_holder();
    return in;
}

}  // namespace sun_vale

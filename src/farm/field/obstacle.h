// A rectangle of the farm field that walkers go round, optionally bound to a location's document.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

// The rectangle of a named obstacle in its location's document
// ("root/locations/<location>/farm/obstacles/rph/<name>"). The on-screen editor may pick it only
// on its own location while the farm's game or shop screen is set up.
class ObstacleRectanglePropertyHolder : public quill::kestrel::RectanglePropertyHolder {
public:
    // On the node of the obstacle's name in the document whose manager id is the location.
    ObstacleRectanglePropertyHolder(const std::string& name, const std::string& location);
    // On a node of its own path in that document (the farm's property-driven obstacles).
    struct AtNode {};
    ObstacleRectanglePropertyHolder(AtNode, const std::string& node, const std::string& location);

    bool is_editable() override;
    const std::string& location() const { return location_; }

    // Shared by every obstacle holder (the ridges' holders keep copies of their own).
    static void set_current_location(const std::string& location);
    static void set_game_screen_shown(bool shown);
    static void set_shop_screen_shown(bool shown);

    static std::string node_path(const std::string& name, const std::string& location);

private:
    std::string location_;
};

// The rectangle extends from the position to the right and downwards. An obstacle with both a
// name and a location has a holder: the document decides its rectangle and hears its changes.
class Obstacle : public quill::io::Object {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    Obstacle() = default;
    // The obstacle of a ridge: no name, no holder.
    Obstacle(const Point& position, const Dimensions& dimensions);
    Obstacle(const std::string& name, const std::string& location);
    Obstacle(const Point& position, const Dimensions& dimensions, const std::string& name, const std::string& location);
    // The holder's updaters refer to this object.
    Obstacle(const Obstacle&) = delete;
    Obstacle& operator=(const Obstacle&) = delete;
    ~Obstacle() override;

    const Point& position() const { return position_; }
    const Dimensions& dimensions() const { return dimensions_; }
    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    ObstacleRectanglePropertyHolder* holder() const { return holder_.get(); }

    // Writes the holder first when its value differs, so the document follows the game.
    void set_position(const Point& position);
    void set_dimensions(const Dimensions& dimensions);

    // Equal rectangle, name and location.
    bool operator==(const Obstacle& other) const;
    bool operator!=(const Obstacle& other) const { return !(*this == other); }

    // Version 0, position, dimensions, name, location.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    // Then takes the rectangle from the document when it has a holder.
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    // A new holder when both name and location are set, bound at once.
    void make_holder();
    void bind_holder();

    std::string name_;
    std::string location_;
    Point position_;
    Dimensions dimensions_;
    // Last, so it goes first and takes its updaters with it.
    std::unique_ptr<ObstacleRectanglePropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Obstacle, "class quill::sun_vale::Obstacle")

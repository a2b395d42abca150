// A group of static drawables (texts, images) placed from property documents and drawn together
// at an offset, and the ready-made control that owns one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::properties {
class PropertyHolder;
}

namespace quill::kestrel_game::gui {

// Not a control: the control that holds a panel updates and draws it from its own hooks and
// takes its input. Spots are drawn in the order they were added.
class SpotsPanel {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    class BaseSpot {
    public:
        using Point = math::Point2<int>;
        using Dimensions = math::Dimensions2<int>;

        virtual ~BaseSpot() = default;
        virtual void update(float seconds) = 0;
        // Draws at position() plus the panel's offset, in the drawing owner's coordinates.
        virtual void draw(Brio::Graphics& g, const Point& offset) = 0;
        // The aligned top-left corner, without the panel's offset.
        virtual Point position() = 0;
        virtual Dimensions dimensions() = 0;
    };
    using SpotPtr = boost::shared_ptr<BaseSpot>;

    SpotsPanel() = default;
    ~SpotsPanel();

    // An empty pointer is ignored.
    void add_spot(const SpotPtr& spot);
    void clear();
    const std::list<SpotPtr>& spots() const { return spots_; }

    // What scrolling changes: added to every spot's position when drawing.
    void set_offset(const Point& offset) { offset_ = offset; }
    const Point& offset() const { return offset_; }

    void update(float seconds);
    void draw(Brio::Graphics& g);

    // The extent of the spots without the offset. An empty panel gives the largest int for the
    // top-left corner and the smallest for the bottom-right one.
    Point spots_top_left() const;
    Point spots_bottom_right() const;

private:
    std::list<SpotPtr> spots_;
    Point offset_;
};

// A control that only shows its panel. It keeps the widget's clipping, so its rectangle must
// cover its spots (its node's "dimensions", or fit_to_spots).
class StaticSpotsPanel : public kestrel::Control {
public:
    StaticSpotsPanel() = default;
    ~StaticSpotsPanel() override;

    SpotsPanel& spots_panel() { return panel_; }
    // Kept alive for the builder; the control never reads it.
    void set_property_holder(const boost::shared_ptr<properties::PropertyHolder>& holder) { holder_ = holder; }
    // Width and height become the panel's bottom-right extent.
    void fit_to_spots();

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    SpotsPanel panel_;
    // Declared after the panel, so released before it.
    boost::shared_ptr<properties::PropertyHolder> holder_;
};

}  // namespace quill::kestrel_game::gui

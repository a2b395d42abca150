// A button that draws nothing of its own: its look and its hit area are a list of spots, each
// asked with the button's current state at every update, draw and hit test.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>

#include "kestrel/gui/buttons/basic_button.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
}

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace quill::kestrel_game::gui {

class ButtonWithSpots : public kestrel::BasicButton {
public:
    using State = kestrel::BasicButton::State;

    // A drawable of a button with spots. Positions, sizes and hit points are in the button's
    // coordinates, (0, 0) being its top-left corner.
    class BaseSpot {
    public:
        BaseSpot() = default;
        virtual ~BaseSpot() = default;
        BaseSpot(const BaseSpot&) = delete;
        BaseSpot& operator=(const BaseSpot&) = delete;

        virtual void update(float seconds, State state) = 0;
        virtual void draw(Brio::Graphics& g, State state) = 0;
        // The top-left corner in that state.
        virtual math::Point2<int> position(State state) = 0;
        virtual math::Dimensions2<int> dimensions(State state) = 0;
        virtual bool inside(const math::Point2<int>& point, State state) = 0;

        // Lower orders draw first. A change marks the owner's list for sorting at its next update.
        void set_order(int order);
        int order() const { return order_; }
        // The button the spot was last added to, or none.
        ButtonWithSpots* owner() const { return owner_; }

    private:
        friend class ButtonWithSpots;

        ButtonWithSpots* owner_ = nullptr;
        std::int32_t order_ = 0;
    };

    using SpotPtr = boost::shared_ptr<BaseSpot>;

    // Mask 0: always shown; 1: only while `alternate` is set; 2: only while it is clear; any
    // other value: never. Only shown entries are updated, drawn and hit-tested.
    struct Entry {
        SpotPtr spot;
        std::int32_t mask = 0;
    };

    // With the class-wide default sound, no clipping (spots may draw outside the rectangle) and
    // the hand cursor switched from the button's own hit test.
    ButtonWithSpots();
    // The spots' owners are cleared, so a spot kept elsewhere never reaches a freed button.
    ~ButtonWithSpots() override;

    // An empty pointer is ignored. The same spot added twice makes two entries.
    void add_spot(const SpotPtr& spot, std::int32_t mask);
    void clear_spots();
    const std::list<Entry>& spot_entries() const { return spot_entries_; }
    bool spots_unsorted() const { return spots_unsorted_; }

    // Kept for the builder; the button never reads it. Hides the control's own layout holder.
    void set_property_holder(const boost::shared_ptr<kestrel::PropertyControlHolder>& holder);
    const boost::shared_ptr<kestrel::PropertyControlHolder>& property_holder() const { return property_holder_; }

    // With the flag, every point inside the control's rectangle hits, whatever the spots say.
    void set_flag(bool whole_rectangle) { whole_rectangle_ = whole_rectangle; }
    bool flag() const { return whole_rectangle_; }
    void set_alternate(bool alternate) { alternate_ = alternate; }
    bool alternate() const { return alternate_; }

    // The sound template of buttons constructed later; empty leaves theirs unset.
    static void set_default_sound(const std::string& sound_template);
    static const std::string& default_sound();

    // Over every entry whatever its mask, in the current state: the smallest corner, and the
    // largest corner plus size. Without entries they stay at the int range's far ends.
    math::Point2<int> spots_top_left() const;
    math::Point2<int> spots_bottom_right() const;

    // Window coordinates: the control's own test, then the whole rectangle or any shown spot.
    bool hit_test(const Point& point) const override;
    // Sorts by order first when marked (equal orders keep their order), then updates the spots.
    void on_update(float seconds) override;
    // Draws in list order; sorting waits for the next update.
    void on_draw(Brio::Graphics& g) override;

private:
    bool shown(const Entry& entry) const;

    bool spots_unsorted_ = false;
    std::list<Entry> spot_entries_;
    bool whole_rectangle_ = false;
    bool alternate_ = false;
    boost::shared_ptr<kestrel::PropertyControlHolder> property_holder_;
};

// The union of the button's spots in its current state (bottom right minus top left); none when
// it has no spot.
bool spots_extent(const ButtonWithSpots& button, math::Dimensions2<int>& extent);

}  // namespace quill::kestrel_game::gui

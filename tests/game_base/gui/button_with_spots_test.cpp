// The button with spots: masks, draw order, hit tests, the state handed to spots, the extent of
// the spots and the spots' owner. Drawing is read back from a memory image.
#include "game_base/gui/button_with_spots.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/fixed_font.h"

namespace quill::kestrel_game::gui {
namespace {

using State = ButtonWithSpots::State;
using SpotPoint = math::Point2<int>;

// A filled rectangle that hits over its whole area and records the states it was given.
class SwatchSpot : public ButtonWithSpots::BaseSpot {
public:
    // The colour is read as red, green and blue in the low three bytes; draw ignores the top byte
    // and paints opaque.
    SwatchSpot(int x, int y, int width, int height, uint32_t color)
        : corner_(x, y), size_(width, height), color_(color) {}

    void update(float, State state) override { updates.push_back(state); }
    void draw(Brio::Graphics& g, State state) override {
        draws.push_back(state);
        g.SetColor(Brio::Color((color_ >> 16) & 255, (color_ >> 8) & 255, color_ & 255, 255));
        g.FillRect(corner_.x, corner_.y, size_.width, size_.height);
    }
    SpotPoint position(State) override { return corner_; }
    math::Dimensions2<int> dimensions(State) override { return size_; }
    // Records the point and state before testing, so misses are logged too. The right and bottom
    // edges are outside: a spot at x 30 with width 30 covers 30 to 59.
    bool inside(const SpotPoint& point, State state) override {
        hits.push_back(point);
        hit_states.push_back(state);
        return point.x >= corner_.x && point.x < corner_.x + size_.width && point.y >= corner_.y &&
               point.y < corner_.y + size_.height;
    }

    std::vector<State> updates;
    std::vector<State> draws;
    std::vector<SpotPoint> hits;
    std::vector<State> hit_states;

private:
    SpotPoint corner_;
    math::Dimensions2<int> size_;
    uint32_t color_;
};

// The top byte is full alpha, so the same constant serves as a spot's colour and as the pixel
// expected back from the image.
constexpr uint32_t kSpotsRed = 0xFFFF0000u;
constexpr uint32_t kSpotsGreen = 0xFF00FF00u;
constexpr uint32_t kSpotsBlue = 0xFF0000FFu;
constexpr uint32_t kSpotsBlack = 0xFF000000u;

// A button at (10, 10), 40 by 20, drawn into a black 80 by 60 picture.
class SpotsButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button_.set_position({10, 10});
        button_.set_dimensions({40, 20});
        window_.AddWidget(button_.impl());
    }
    // The container is declared before the button and so destroyed after it. Removing the widget
    // first keeps the container from holding a pointer to a destroyed button.
    void TearDown() override { window_.RemoveWidget(button_.impl()); }

    // Draws the whole button into a fresh black image and returns one pixel. It is drawn at the
    // button's own position, so the coordinates match those of hit_test. Each call also adds to
    // the draws recorded by the spots shown.
    uint32_t drawn_at(int x, int y) {
        Brio::MemoryImage target;
        kestrel_test::fill_image(target, 80, 60, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&target);
        button_.draw_at(g, 10, 10);
        return kestrel_test::pixel(target, x, y);
    }
    // The cursor is set before the event is built from the input. The event goes in through the
    // container, not straight to the button.
    void press(int x, int y) {
        input_.set_position({x, y});
        kestrel::deliver_event(window_, kestrel::SelectPressEvent(input_));
    }
    void move(int x, int y) {
        input_.set_position({x, y});
        kestrel::deliver_event(window_, kestrel::PositionEvent(input_, {0, 0}));
    }

    Brio::WidgetContainer window_;
    ButtonWithSpots button_;
    kestrel::Input input_;
};

TEST_F(SpotsButtonTest, MasksFollowTheAlternateFlag) {
    // Four spots side by side, 10 pixels wide each, masks 0 to 3.
    std::vector<boost::shared_ptr<SwatchSpot>> spots;
    for (int mask = 0; mask < 4; ++mask) {
        spots.push_back(boost::make_shared<SwatchSpot>(mask * 10, 0, 10, 10, kSpotsRed));
        // The mask decides when a spot is shown: 0 in both states, 1 only with the alternate flag,
        // 2 only without it, 3 in neither.
        button_.add_spot(spots.back(), mask);
    }
    struct Case {
        bool alternate;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{false, {true, false, true, false}}, Case{true, {true, true, false, false}}}) {
        button_.set_alternate(c.alternate);
        // The records pile up over the cases, so an update from the first case would otherwise
        // count as one in the second.
        for (auto& spot : spots) spot->updates.clear();
        button_.on_update(0.01f);
        for (int mask = 0; mask < 4; ++mask) {
            const bool shown = c.shown[mask];
            SCOPED_TRACE("alternate " + std::to_string(c.alternate) + ", mask " + std::to_string(mask));
            EXPECT_EQ(!spots[mask]->updates.empty(), shown);
            // Samples the middle of each spot: for mask 2 that is x = 10 + 20 + 5 = 35. Updating,
            // drawing and hit testing must agree on which spots are shown.
            EXPECT_EQ(drawn_at(10 + mask * 10 + 5, 15), shown ? kSpotsRed : kSpotsBlack);
            EXPECT_EQ(button_.hit_test({10 + mask * 10 + 5, 15}), shown);
        }
    }
}

TEST_F(SpotsButtonTest, EqualOrdersDrawInAddOrderAndAnOrderChangeSortsAtTheNextUpdate) {
    // All three cover the same pixels, so the colour read back names the spot drawn last.
    auto first = boost::make_shared<SwatchSpot>(0, 0, 10, 10, kSpotsRed);
    auto second = boost::make_shared<SwatchSpot>(0, 0, 10, 10, kSpotsGreen);
    auto third = boost::make_shared<SwatchSpot>(0, 0, 10, 10, kSpotsBlue);
    button_.add_spot(first, 0);
    button_.add_spot(second, 0);
    button_.on_update(0.01f);
    EXPECT_EQ(drawn_at(15, 15), kSpotsGreen) << "the later of equal orders lies on top";

    // Also shows that a spot starts with order 0, since setting 0 changes nothing.
    second->set_order(0);
    EXPECT_FALSE(button_.spots_unsorted()) << "the same order marks nothing";

    // A spot added with a lower order is drawn in add order until the next update sorts it.
    third->set_order(-1);
    button_.add_spot(third, 0);
    EXPECT_EQ(drawn_at(15, 15), kSpotsBlue);
    // Sorted, the list is third (-1), first (0), second (0). The sort must keep equal orders in
    // add order, or red could come out on top.
    button_.on_update(0.01f);
    EXPECT_EQ(drawn_at(15, 15), kSpotsGreen);

    // Changing the order of a spot already added marks its button as unsorted. The next update
    // gives second (-2), third (-1), first (0), so red is drawn last.
    second->set_order(-2);
    EXPECT_TRUE(button_.spots_unsorted());
    EXPECT_EQ(drawn_at(15, 15), kSpotsGreen) << "drawing does not sort";
    button_.on_update(0.01f);
    EXPECT_EQ(drawn_at(15, 15), kSpotsRed);
    std::vector<int> orders;
    for (const auto& entry : button_.spot_entries()) orders.push_back(entry.spot->order());
    EXPECT_EQ(orders, (std::vector<int>{-2, -1, 0}));
}

TEST_F(SpotsButtonTest, HitsNeedTheRectangleAndASpotUnlessTheWholeRectangleCounts) {
    EXPECT_FALSE(button_.hit_test({20, 20})) << "no spots, no hit";
    // Without spots the extent is inside out, the largest int as top left and the smallest as
    // bottom right. Code using it as a rectangle has to check for an empty list first.
    EXPECT_EQ(button_.spots_top_left(), SpotPoint(2147483647, 2147483647));
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be written as one negated literal.
    EXPECT_EQ(button_.spots_bottom_right(), SpotPoint(-2147483647 - 1, -2147483647 - 1));
    // With the flag set the rectangle alone decides. It ends at x = 10 + 40 = 50, so 55 is a miss.
    button_.set_flag(true);
    EXPECT_TRUE(button_.hit_test({20, 20}));
    EXPECT_FALSE(button_.hit_test({55, 20})) << "the whole rectangle, no more";
    button_.set_flag(false);

    // One spot reaching out of the button to the right; it is drawn there (no clipping) but
    // hit only inside the button. It gets the points relative to the button.
    auto spot = boost::make_shared<SwatchSpot>(30, 5, 30, 10, kSpotsRed);
    button_.add_spot(spot, 0);
    // In the window the spot covers x 40 to 69 and the button ends at 50, so x = 65 is painted but
    // lies outside the button.
    EXPECT_EQ(drawn_at(65, 20), kSpotsRed);
    EXPECT_TRUE(button_.hit_test({45, 20}));
    EXPECT_FALSE(button_.hit_test({55, 20}));
    // Relative to the button this point is (5, 10): inside the rectangle but left of the spot, so
    // the rectangle alone is not enough.
    EXPECT_FALSE(button_.hit_test({15, 20}));
    ASSERT_FALSE(spot->hits.empty());
    // The first point tested was (45, 20); less the button's corner (10, 10) it is (35, 10).
    EXPECT_EQ(spot->hits.front(), SpotPoint(35, 10));

    // The extent takes every entry, shown or not.
    button_.add_spot(boost::make_shared<SwatchSpot>(-5, 2, 10, 30, kSpotsRed), 3);
    // The smallest corners are min(30, -5) and min(5, 2). The largest are max(30 + 30, -5 + 10) =
    // 60 and max(5 + 10, 2 + 30) = 32.
    EXPECT_EQ(button_.spots_top_left(), SpotPoint(-5, 2));
    EXPECT_EQ(button_.spots_bottom_right(), SpotPoint(60, 32));
}

TEST_F(SpotsButtonTest, SpotsGetTheButtonsState) {
    auto spot = boost::make_shared<SwatchSpot>(0, 0, 40, 20, kSpotsRed);
    button_.add_spot(spot, 0);
    // Runs one update and one draw and checks that both gave the spot the same state. The pixel is
    // not used; drawn_at is called only to make the button draw. The result is -1 if the spot was
    // not drawn.
    auto last_state = [&] {
        spot->updates.clear();
        spot->draws.clear();
        button_.on_update(0.01f);
        drawn_at(0, 0);
        EXPECT_EQ(spot->updates, spot->draws);
        return spot->draws.empty() ? -1 : static_cast<int>(spot->draws.back());
    };
    EXPECT_EQ(last_state(), ButtonWithSpots::normal);
    move(20, 20);
    EXPECT_EQ(last_state(), ButtonWithSpots::active);
    press(20, 20);
    // The button was pressed at (20, 20) and not released, so leaving it does not bring back the
    // normal state.
    move(70, 50);
    EXPECT_EQ(last_state(), ButtonWithSpots::selected) << "held down, even outside";
    EXPECT_TRUE(button_.hit_test({20, 20}));
    EXPECT_EQ(spot->hit_states.back(), ButtonWithSpots::selected);
    // Disabled while still held down: the disabled state wins over selected.
    button_.disable();
    EXPECT_EQ(last_state(), ButtonWithSpots::disabled);
}

TEST(ButtonWithSpots, OwnersAreSetAndClearedAndTheDefaultSoundApplies) {
    auto kept = boost::make_shared<SwatchSpot>(0, 0, 5, 5, kSpotsRed);
    // The default is static and shared by all buttons, so the test sets it before making one and
    // empties it again at the end.
    ButtonWithSpots::set_default_sound("sounds/spot_%state%");
    {
        ButtonWithSpots button;
        EXPECT_EQ(button.sound(), "sounds/spot_%state%");
        button.add_spot(ButtonWithSpots::SpotPtr(), 0);
        EXPECT_TRUE(button.spot_entries().empty()) << "an empty spot is ignored";
        button.add_spot(kept, 0);
        // The second entry has another mask, but both share one spot and thus one owner.
        button.add_spot(kept, 1);
        EXPECT_EQ(button.spot_entries().size(), 2u) << "one spot, two entries";
        EXPECT_EQ(kept->owner(), &button);
        button.clear_spots();
        EXPECT_EQ(kept->owner(), nullptr);
        EXPECT_TRUE(button.spot_entries().empty());
        // Added again so that the button's destructor, and not clear_spots, has an owner to clear.
        button.add_spot(kept, 0);
    }
    ButtonWithSpots::set_default_sound("");
    EXPECT_EQ(ButtonWithSpots().sound(), "");
    // The button is gone: the spot forgot it, so a new order writes nowhere.
    EXPECT_EQ(kept->owner(), nullptr);
    // With an owner this would mark the button as unsorted; without one only the number is stored.
    kept->set_order(5);
    EXPECT_EQ(kept->order(), 5);
}

}  // namespace
}  // namespace quill::kestrel_game::gui

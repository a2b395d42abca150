// The come-up effect: the picture's growth between draws, its reversal, the end and its callback,
// and the blocker that keeps clicks from the parent's controls meanwhile.
#include "farm/effects/come_up_control_from_point_controller.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace {

using sun_vale::ComeUpControlFromPointController;
using Point = ComeUpControlFromPointController::Point;
using Dimensions = ComeUpControlFromPointController::Dimensions;

// Counts the presses no one took before it.
class Button : public quill::kestrel::Control {
public:
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event&) override { return true; }
    // A press that already has a handler is passed over, so clicks stays unchanged when another
    // control took the press first.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override {
        if (event.handler()) return false;
        ++clicks;
        return true;
    }
    int clicks = 0;
};

class ComeUpTest : public ::testing::Test {
protected:
    // The parent has to hang in the window and be given a size, because the presses are delivered
    // to the window and reach the button through it.
    ComeUpTest() {
        image_->Create(10, 10);
        canvas_.Create(200, 200);
        window_.AddWidget(parent_.impl());
        parent_.set_dimensions({200, 200});
        parent_.add_child(&button_);
    }
    // The press goes to the window, not straight to the button, so a blocker in between gets its
    // chance to take it.
    void click() {
        quill::kestrel::Input input;
        const quill::kestrel::SelectPressEvent press(input);
        quill::kestrel::deliver_event(window_, press);
    }

    boost::shared_ptr<Brio::MemoryImage> image_ = boost::make_shared<Brio::MemoryImage>();
    Brio::MemoryImage canvas_;
    Brio::WidgetContainer window_;
    quill::kestrel::Control parent_;
    Button button_;
    int done_ = 0;
};

TEST_F(ComeUpTest, GrowsAFifthADrawAndEndsOnTheFifthStepCallingBackOnce) {
    // The picture grows from nothing at (0, 0) to 50 x 20 at (100, 50) within 0.5 s. The last
    // argument, false here, is what turns the effect round when true.
    ComeUpControlFromPointController grow(
        image_, Point(0, 0), Point(100, 50), Dimensions(50, 20), 0.5f, [this] { ++done_; }, &parent_, false);
    Brio::Graphics g(&canvas_);
    std::vector<Brio::Rect> drawn;
    for (int step = 1; step <= 4; ++step) {
        // A step counts only after a draw has shown the one before, so each pass moves the effect
        // by a single 0.1 s even though update is called twice. Were both counted, the rectangles
        // would advance by two fifths a pass.
        grow.update(0.1f);
        grow.update(0.1f);  // no draw since the last step: ignored
        grow.draw(g);
        drawn.push_back(grow.current_rect());
    }
    // Position and size grow together: after three steps of 0.1 s the share is 3/5, giving (60,
    // 30) and 30 x 12 out of (100, 50) and 50 x 20.
    const Brio::Rect expected[] = {{20, 10, 10, 4}, {40, 20, 20, 8}, {60, 30, 30, 12}, {80, 40, 40, 16}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].mX, expected[i].mX) << i;
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].mY, expected[i].mY) << i;
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].mWidth, expected[i].mWidth) << i;
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].mHeight, expected[i].mHeight) << i;
    }
    EXPECT_EQ(done_, 0);
    // The draw at the end of the last pass lets this step count. It brings the time to 0.5 s, and
    // the callback runs inside this update.
    grow.update(0.1f);
    EXPECT_TRUE(grow.is_finished());
    EXPECT_EQ(done_, 1);
    // Drawing first rules out the undrawn-step rule as the reason why the next update does
    // nothing; the count stays at 1 because the effect is finished.
    grow.draw(g);
    grow.update(0.1f);
    EXPECT_EQ(done_, 1) << "once";
}

TEST_F(ComeUpTest, AReversedEffectShrinksFromItsPlaceIntoThePoint) {
    ComeUpControlFromPointController shrink(image_, Point(0, 0), Point(100, 50), Dimensions(50, 20), 0.5f, nullptr,
                                            &parent_, true);
    // Reversed, the effect has its full rectangle before any step, so it can replace the control
    // in place without a jump.
    const Brio::Rect start = shrink.current_rect();
    EXPECT_EQ(start.mX, 100);
    EXPECT_EQ(start.mWidth, 50);
    Brio::Graphics g(&canvas_);
    // A draw follows every update, or the next step would be ignored and five passes would not use
    // up the 0.5 s.
    for (int i = 0; i < 5; ++i) {
        shrink.update(0.1f);
        shrink.draw(g);
    }
    EXPECT_TRUE(shrink.is_finished()) << "an empty callback is skipped";
    const Brio::Rect end = shrink.current_rect();
    EXPECT_EQ(end.mX, 0);
    // The end rectangle is the start point with no width, the mirror of the growing case at share
    // 0.
    EXPECT_EQ(end.mY, 0);
    EXPECT_EQ(end.mWidth, 0);
}

TEST_F(ComeUpTest, ClicksReachOnlyTheBlockerWhileItRuns) {
    // The blocker is in place as soon as the controller is built, before any update or draw. A
    // duration of 0 must not be divided by to find the share.
    auto running = boost::make_shared<ComeUpControlFromPointController>(
        image_, Point(0, 0), Point(100, 50), Dimensions(50, 20), 0.0f, [this] { ++done_; }, &parent_, false);
    EXPECT_TRUE(running->is_blocking());
    click();
    EXPECT_EQ(button_.clicks, 0);
    running->update(0.01f);
    EXPECT_TRUE(running->is_finished()) << "a duration of 0 ends at the first step, before any draw";
    EXPECT_EQ(done_, 1);
    // The controller object is still held by running here, so it is finishing that releases the
    // clicks, not the destruction of the controller.
    click();
    EXPECT_EQ(button_.clicks, 1);
}

TEST_F(ComeUpTest, DrawsThePictureStretchedIntoItsRectangle) {
    std::vector<std::uint32_t> white(100, 0xFFFFFFFFu);
    image_->SetBits(white.data(), 10, 10, true);
    std::vector<std::uint32_t> black(200 * 200, 0xFF000000u);
    // White picture on opaque black: the red channel alone then tells whether a pixel was covered.
    canvas_.SetBits(black.data(), 200, 200, true);
    ComeUpControlFromPointController grow(image_, Point(0, 0), Point(100, 50), Dimensions(50, 20), 0.5f, nullptr,
                                          &parent_, false);
    Brio::Graphics g(&canvas_);
    grow.update(0.25f);
    // 0.25 s of 0.5 s is half, so columns 50 to 74 and rows 25 to 34 are covered. The dark samples
    // at x 80 and y 40 lie beyond those, and the 10 x 10 picture must be stretched to 25 wide to
    // fill them.
    grow.draw(g);  // half way: (50, 25), 25 x 10
    const std::uint32_t* bits = canvas_.GetBits();
    const auto red = [&](int x, int y) { return (bits[y * 200 + x] >> 16) & 0xFFu; };
    // The bounds of 200 leave room for smoothing when the picture is stretched, which can dim
    // pixels near its edge.
    EXPECT_GT(red(60, 30), 200u) << "inside";
    EXPECT_GT(red(51, 26), 200u) << "its top-left corner";
    EXPECT_EQ(red(80, 30), 0u) << "right of it";
    EXPECT_EQ(red(60, 40), 0u) << "below it";
}

}  // namespace

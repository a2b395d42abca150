// The game's flying texts: they stack, fade in, rise, fade out and go; a covered screen freezes
// them.
#include "farm/hud/flying_text_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/text/string_spot.h"
#include "platform/random.h"

namespace {

using Spot = quill::kestrel::StringSpot;

class FlyingTextControlTest : public ::testing::Test {
protected:
    FlyingTextControlTest() { control_.set_dimensions({1024, 768}); }

    // A text of `chars` cells of 8 x 10 pixels (its measured width 8 x chars + 20) at the point.
    boost::shared_ptr<Spot> text(int x, int y, int chars = 5) {
        auto spot = boost::make_shared<Spot>();
        spot->set_font(&font_);
        spot->set_text(std::u16string(static_cast<std::size_t>(chars), u'a'));
        spot->set_dimensions(spot->cached_size());
        spot->set_position({x, y});
        return spot;
    }

    kestrel_test::FixedFont font_;
    sun_vale::FlyingTextControl control_;
};

// Texts that start together stack centred under the older, a gap apart: no two touch.
TEST_F(FlyingTextControlTest, OverlappingTextsStackCentredUnderTheOlderAGapApart) {
    constexpr int kGap = sun_vale::FlyingTextControl::kStackGap;
    const auto first = text(400, 300, 5);   // 60 x 10
    const auto second = text(400, 300, 5);  // the same rectangle
    const auto narrow = text(405, 305, 1);  // 28 x 10, overlaps both
    const auto apart = text(400, 300 + 3 * (10 + kGap) + 50);
    for (const auto& spot : {first, second, narrow, apart}) control_.add_text(spot);
    EXPECT_GT(kGap, 0);
    EXPECT_EQ(second->position(), Spot::Point(400, 310 + kGap));
    EXPECT_EQ(narrow->position(), Spot::Point(400 + (60 - 28) / 2, 320 + 2 * kGap))
        << "under the second, after a rescan";
    EXPECT_EQ(apart->position(), Spot::Point(400, 300 + 3 * (10 + kGap) + 50)) << "touching nothing, it stays";
}

TEST_F(FlyingTextControlTest, TextsStayInsideTheControlHorizontally) {
    const struct {
        int x;
        int want;
    } cases[] = {{10, 10}, {0, 0}, {-30, 0}, {1024 - 60, 1024 - 60}, {1000, 1024 - 60}, {1023 - 60, 1023 - 60}};
    for (const auto& c : cases) {
        sun_vale::FlyingTextControl control;
        control.set_dimensions({1024, 768});
        const auto spot = text(c.x, 100);
        control.add_text(spot);
        EXPECT_EQ(spot->position().x, c.want) << "placed at " << c.x;
    }
}

// A window whose widget manager takes the presses.
class PressHost : public Brio::ImageHost {
public:
    PressHost() : widgets(this) { SetProcessHost(this); }
    ~PressHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

class PressProbe : public quill::kestrel::Control {
public:
    void on_select_press(int /*x*/, int /*y*/) override { ++presses; }
    int presses = 0;
};

// The screens raise the layer over their whole root each frame: it must not take the clicks of
// the field and buttons beneath it.
TEST(FlyingTextLayer, PressesFallThroughToTheControlsBeneath) {
    PressHost host;
    quill::kestrel::Control root;
    root.set_dimensions({1024, 768});
    PressProbe field;
    field.set_dimensions({1024, 768});
    root.add_child(&field);
    sun_vale::FlyingTextControl texts;
    root.add_child(&texts);
    ASSERT_EQ(texts.dimensions().width, 1024) << "the layer covers the window";
    host.widgets.AddWidget(root.impl());
    host.widgets.MouseMove(965, 445);
    host.widgets.MouseDown(965, 445, 1);
    host.widgets.MouseUp(965, 445, 1);
    EXPECT_EQ(field.presses, 1);
    host.widgets.RemoveWidget(root.impl());
}

TEST_F(FlyingTextControlTest, ATextFadesInRisesFadesOutAndGoes) {
    const auto spot = text(100, 500);
    control_.add_text(spot);
    ASSERT_EQ(control_.text_count(), 1u);
    const auto& flying = control_.texts().front();
    EXPECT_FLOAT_EQ(flying.alpha, 0.0f);
    control_.on_update(0.1875f);
    EXPECT_NEAR(flying.alpha, 0.5f, 1e-5f);
    control_.on_update(0.1875f);
    control_.on_update(0.001f);
    EXPECT_FLOAT_EQ(flying.alpha, 1.0f);
    for (int i = 0; i < 90; ++i) control_.on_update(0.01f);  // 1.276 s lived
    EXPECT_NEAR(flying.alpha, (1.5f - 1.276f) / 0.375f, 1e-3f);
    EXPECT_EQ(control_.text_count(), 1u);
    while (control_.text_count() > 0) control_.on_update(0.01f);
    EXPECT_NEAR(500 - spot->position().y, 75, 1) << "50 pixels a second in whole steps";
}

TEST_F(FlyingTextControlTest, ACoveredScreenFreezesAndHidesTheTexts) {
    quill::kestrel::Control other_screen;
    quill::kestrel::Control::set_top_screen_control(&other_screen);
    const auto spot = text(100, 500);
    control_.add_text(spot);
    control_.on_update(1.0f);
    EXPECT_EQ(spot->position().y, 500);
    EXPECT_FLOAT_EQ(control_.texts().front().alpha, 0.0f);
    spot->set_color(Brio::Color(10, 20, 30, 255));
    Brio::MemoryImage target;
    target.Create(64, 64);
    Brio::Graphics g(&target);
    control_.on_draw(g);
    EXPECT_TRUE(font_.calls.empty());

    quill::kestrel::Control::set_top_screen_control(&control_);
    control_.on_update(1.0f);
    EXPECT_EQ(spot->position().y, 451) << "whole pixels; the last waits for more than one";
    control_.on_draw(g);
    ASSERT_EQ(font_.calls.size(), 1u);
    EXPECT_EQ(font_.calls[0].color.mAlpha, static_cast<int>(control_.texts().front().alpha * 255 + 0.5f));
    EXPECT_EQ(spot->color().mAlpha, 255) << "the spot's own colour comes back";
    quill::kestrel::Control::set_top_screen_control(nullptr);
}

}  // namespace

namespace {

// Many texts at crowded points land where the plain rule puts them: the first overlapped text,
// oldest first, pushes the new one centred under it (a gap below), and the scan starts again.
TEST_F(FlyingTextControlTest, CrowdedTextsLandWhereTheOldestOverlapPutsThem) {
    struct Box {
        int x, y, w, h;
    };
    std::vector<Box> shown;
    platform::srand(3);
    for (int i = 0; i < 400; ++i) {
        const int chars = 1 + platform::rand() % 6;
        const auto spot = text(-40 + platform::rand() % 200, -20 + platform::rand() % 100, chars);
        Box box{spot->position().x, spot->position().y, 8 * chars + 20, 10};
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& o : shown) {
                if (box.x < o.x + o.w && o.x < box.x + box.w && box.y < o.y + o.h && o.y < box.y + box.h) {
                    box.x = o.x + (o.w - box.w) / 2;
                    box.y = o.y + o.h + sun_vale::FlyingTextControl::kStackGap;
                    moved = true;
                    break;
                }
            }
        }
        if (box.x + box.w >= 1024) box.x = 1024 - box.w;
        else if (box.x < 0) box.x = 0;
        control_.add_text(spot);
        ASSERT_EQ(spot->position(), Spot::Point(box.x, box.y)) << "text " << i;
        shown.push_back(box);
        if (i % 50 == 49) {
            control_.on_update(0.0f);  // the index is built anew after a step
        }
    }
}

}  // namespace

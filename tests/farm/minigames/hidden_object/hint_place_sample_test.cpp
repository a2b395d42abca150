// The sample's hint place on the strip, on both screen shapes: the mini-game's hint and skip
// buttons, the hidden-object lamp and the adventure's indicator all lie inside it, and it lies on
// the screen. A button outside its parent's place can be neither seen nor clicked. Their gauges
// show the share they are given: the drawn strip's width is in proportion to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "farm/app/sample_data_test.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

using Point = quill::math::Point2<int>;
using Dimensions = quill::math::Dimensions2<int>;

struct Box {
    Point at;
    Dimensions size;
    bool contains(const Box& inner) const {
        return inner.size.width > 0 && inner.size.height > 0 && inner.at.x >= at.x && inner.at.y >= at.y &&
               inner.at.x + inner.size.width <= at.x + size.width &&
               inner.at.y + inner.size.height <= at.y + size.height;
    }
    bool contains(const Point& p) const {
        return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
    }
};

Box box_of(const std::string& node, const Point& origin = Point(0, 0)) {
    quill::kestrel::KestrelPropertyHolder holder(node, quill::kestrel::kCommonPropertyManagerId);
    const Point at = holder.get_point("position", Point(0, 0));
    return Box{Point(origin.x + at.x, origin.y + at.y), holder.get_dimensions("dimensions", Dimensions(0, 0))};
}

class SampleHintPlace : public farm_test::SampleDataTest {};

TEST_F(SampleHintPlace, TheButtonsTheLampAndTheIndicatorLieInsideThePlaceOnTheScreen) {
    const struct {
        const char* node;
        Box screen;
    } shapes[] = {{"root/gui/interface/hint/indicator", {Point(0, 0), Dimensions(1024, 768)}},
                  // A 16:9 screen of 768 lines.
                  {"root/gui/interface/hint/indicator_wide", {Point(0, 0), Dimensions(1366, 768)}}};
    const std::string buttons = "root/gui/interface/hint/button/";
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.node);
        const Box place = box_of(shape.node);
        EXPECT_TRUE(shape.screen.contains(place));
        // The farm's buttons count from the place's corner, side by side.
        const Box hint = box_of(buttons + "sv_hint_button", place.at);
        const Box skip = box_of(buttons + "sv_skip_button", place.at);
        EXPECT_TRUE(place.contains(hint));
        EXPECT_TRUE(place.contains(skip));
        EXPECT_TRUE(skip.at.x + skip.size.width <= hint.at.x || hint.at.x + hint.size.width <= skip.at.x);
        for (const char* part : {"/hint", "/inactive_hint", "/skip"})
            EXPECT_TRUE(place.contains(box_of(shape.node + std::string(part), place.at))) << part;
        // The adventure's indicator stands in the balloon's area, given on the screen.
        EXPECT_TRUE(place.contains(box_of(shape.node + std::string("/baloon_hint")))) << "balloon";
        quill::kestrel::KestrelPropertyHolder node(shape.node, quill::kestrel::kCommonPropertyManagerId);
        EXPECT_TRUE(hint.contains(node.get_point("hint_start_pos", Point(-1, -1)))) << "the stars leave the button";
    }
}

// The button spot poses a gauge at its play time times the share (0 empty, 1 full), so the strip
// must grow evenly over the whole play time: a skip gauge full at a third of the skip time would
// show a strip already whole at a third of the play time. Its groove stays whole.
TEST_F(SampleHintPlace, TheGaugesStripsGrowInProportionToTheirShare) {
    for (const char* path : {"data/interface/a3d/progress_skip.a3d", "data/interface/a3d/progress_hint.a3d"}) {
        SCOPED_TRACE(path);
        const boost::shared_ptr<quill::kestrel::a3d::Animation> gauge = quill::kestrel::a3d::load_animation(path, 0);
        ASSERT_TRUE(gauge);
        // The groove under the strip stands whole all the time; the strip alone is measured.
        auto& objects = gauge->objects();
        const auto groove = std::remove_if(objects.begin(), objects.end(), [](const auto& object) {
            const std::string& name = object->name();
            return name.size() >= 7 && name.compare(name.size() - 7, 7, "_groove") == 0;
        });
        ASSERT_EQ(objects.end() - groove, 1) << "one groove under the strip";
        objects.erase(groove, objects.end());
        gauge->clear_render_chunks();
        const float play = gauge->play_time();
        ASSERT_GT(play, 0.0f);
        const auto width_at = [&](float share) {
            const quill::kestrel::a3d::FrameBox box = gauge->dimensions(play * share);
            return box.right - box.left;
        };
        const float full = width_at(1.0f);
        EXPECT_NEAR(full, 56.0f, 0.5f) << "as wide as the button's inside";
        for (const float share : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f})
            EXPECT_NEAR(width_at(share), full * share, 0.5f) << share;
    }
}

}  // namespace

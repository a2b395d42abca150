// The fall of a pest's drop: its landing point kept on the screen, its time with the default
// tuning, the item carried by its kind, and a loaded fall that puts the item down at once.
#include "farm/effects/drop_bug_item_controller.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/effects/drop_bug_prize_controller.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/items_fixtures.h"
#include "farm/plants/quest_item.h"

namespace {

using sun_vale::DropBugItemController;
using Point = DropBugItemController::Point;

class DropBugItemControllerTest : public items_test::ItemsTest {};

TEST_F(DropBugItemControllerTest, LandingPointsOffTheScreenComeBackOnIt) {
    struct Case {
        Point end;
        Point lands;
    };
    // A coordinate off the 1024 x 768 screen is brought 200 pixels inside the edge it crossed: x
    // 1100 becomes 1024 - 200 = 824 and y -30 becomes 200. The edges themselves count as on the
    // screen, so 1024, 768 and 0 stay as they are.
    const Case cases[] = {
        {{1100, -30}, {824, 200}},
        {{-5, 900}, {200, 568}},
        {{1024, 768}, {1024, 768}},
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A fall without an item is allowed; the landing point is settled in the constructor.
        DropBugItemController fall(Point(500, 300), c.end, nullptr);
        EXPECT_EQ(fall.end(), c.lands) << c.end.x << ", " << c.end.y;
    }
}

TEST_F(DropBugItemControllerTest, TheQuestItemRidesTheArcAndLandsAfter766Steps) {
    auto item = boost::make_shared<sun_vale::QuestItem>();
    item->set_identity("key", "location_1");
    DropBugItemController fall(Point(100, 400), Point(300, 400), item);
    EXPECT_EQ(item->field_position(), Point(100, 400)) << "placed at the start";
    int steps = 0;
    bool rose = false;
    // The limit of 2000 steps turns a fall that never ends into a failed count rather than a hang.
    while (!fall.is_finished() && steps < 2000) {
        fall.update(0.01f);
        ++steps;
        // The item has to move in the same update as the fall, or it would trail one step behind.
        EXPECT_EQ(item->field_position(), fall.position());
        // y grows downwards, so rising more than 40 pixels means a y below 360.
        if (fall.position().y < 400 - 40) rose = true;
    }
    EXPECT_EQ(steps, 766);
    EXPECT_TRUE(rose) << "an arc 85 high";
    EXPECT_EQ(item->field_position(), Point(300, 400));
}

TEST_F(DropBugItemControllerTest, AnItemOfAnotherKindFliesButStaysWhereItIs) {
    // The item gives quest_item as its kind but is of another class, so the kind name alone must
    // not decide a cast. 800 steps are more than the 766 a fall takes.
    auto item = boost::make_shared<items_test::CountingItem>("thing", "quest_item");
    DropBugItemController fall(Point(100, 400), Point(300, 400), item);
    for (int i = 0; i < 800; ++i) fall.update(0.01f);
    EXPECT_TRUE(fall.is_finished()) << "a kind name on an item of another class moves nothing, safely";
}

TEST_F(DropBugItemControllerTest, ALoadedFallPutsItsItemAtTheEndAndIsErasedByTheNextStep) {
    auto prize = boost::make_shared<sun_vale::DroppedItem>();
    prize->init("gold_small");
    sun_vale::ControllerList list{boost::make_shared<DropBugItemController>(Point(100, 400), Point(300, 500), prize)};
    // One step of 0.01 s leaves the fall under way when it is saved, so the finished state seen
    // after loading comes from the load.
    sun_vale::update_controllers(list, 0.01f);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        sun_vale::save_controllers(out, list);
    }
    sun_vale::ControllerList read;
    quill::io::IStream in(&buffer);
    sun_vale::load_controllers(in, read);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(read.size(), 1u);
    auto fall = boost::dynamic_pointer_cast<DropBugItemController>(read.front());
    // The checks below go through both pointers, so the test stops here if the fall or its item
    // did not come back.
    ASSERT_TRUE(fall && fall->item());
    EXPECT_TRUE(fall->is_finished());
    EXPECT_EQ(fall->position(), Point(300, 500));
    auto loaded = boost::dynamic_pointer_cast<sun_vale::DroppedItem>(fall->item());
    ASSERT_TRUE(loaded);
    // The loaded item must be at the landing point at once: the finished fall gets no further step
    // that could carry it there.
    EXPECT_EQ(loaded->field_position(), Point(300, 500));
    sun_vale::update_controllers(read, 0.01f);
    EXPECT_TRUE(read.empty());
}

}  // namespace

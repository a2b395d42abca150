// The hidden items' control as the town's views make it: it draws the items not found yet and
// hands a select press nobody handled to the items.
#include <gtest/gtest.h>

#include "../towns/hidden_items_fixture.h"
#include "farm/hud/hidden_items_control.h"
#include "farm/screens/sv_town_views.h"
#include "farm/towns/hidden_item.h"
#include "farm/towns/hidden_items.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/events.h"

namespace {

using HiddenItemsControlTest = hidden_items_test::HiddenItemsTest;

// Draws the control into a memory image and sends it select presses, then compares the ring's
// found flag with the pixels. The helper builds a press at a point, with the handler already set
// if one is given, and returns whether the control took it. The views object is created before the
// hidden items, because the control they return comes from it.
bool press(quill::kestrel::Control& control, int x, int y, quill::kestrel::Control* handler = nullptr) {
    quill::kestrel::Input input;
    input.set_position({x, y});
    quill::kestrel::SelectPressEvent event(input);
    event.set_handler(handler);
    return bool(control.on_event(event));
}

TEST_F(HiddenItemsControlTest, APressFindsTheItemUnderItAndAFoundItemIsNoLongerDrawn) {
    sun_vale::SVTownViews views;
    item_picture("ring", 0xFFFF0000);
    sun_vale::HiddenItems hidden("location_1", quill::kestrel_game::logic::ActionListReader(), *game_);
    auto* control = dynamic_cast<sun_vale::HiddenItemsControl*>(hidden.control());
    ASSERT_TRUE(control) << "the town's views make the control";
    ASSERT_EQ(hidden.items().size(), 2u);
    const auto& ring = hidden.items()[1];

    Brio::MemoryImage target;
    target.Create(64, 64);
    Brio::Graphics g(&target);
    control->on_draw(g);
    EXPECT_GT(target.GetPixel(15, 15).GetRed(), 250) << "the ring at (10, 10)";
    EXPECT_EQ(target.GetPixel(40, 40).GetRed(), 0);

    EXPECT_FALSE(press(*control, 40, 40)) << "a miss is not handled";
    quill::kestrel::Control other;
    // The point is the one that hits the ring two lines later, so the refusal can come from
    // nothing but the handler already set.
    EXPECT_FALSE(press(*control, 15, 15, &other)) << "a press another control handled";
    EXPECT_FALSE(ring->found());
    EXPECT_TRUE(press(*control, 15, 15));
    EXPECT_TRUE(ring->found());

    // A fresh image is needed, since the first still holds the ring's red pixels and drawing
    // nothing would leave them there.
    Brio::MemoryImage cleared;
    cleared.Create(64, 64);
    Brio::Graphics again(&cleared);
    control->on_draw(again);
    EXPECT_EQ(cleared.GetPixel(15, 15).GetRed(), 0) << "a found item is not drawn";
}

}  // namespace

// Input events: the handled-by cell, live input reads, message words and modifier sets.
#include "kestrel/gui/controls/events.h"

#include <gtest/gtest.h>

namespace quill::kestrel {
namespace {

// Input events are built by hand over an Input object and checked for what they decode from
// message words and what they read from that object. An event refers to the input instead of
// copying it, so changes made after its construction show through.
TEST(Events, MessageWordsDecodeSigned) {
    // The upper 16 bits are read as signed: 0xFF88 is 65416, and 65416 - 65536 = -120.
    EXPECT_EQ(WheelEvent::delta_of(0xFF880000u), -120) << "not 65416";
    EXPECT_EQ(WheelEvent::delta_of(0x00780000u), 120);
    Input input;
    EXPECT_TRUE(KeyPressEvent(input, 65, KeyEvent::repeat_of(1u << 30)).is_repeat());
    EXPECT_FALSE(KeyPressEvent(input, 65, KeyEvent::repeat_of(1)).is_repeat());
    EXPECT_FALSE(KeyReleaseEvent(input, 65).is_repeat());
}

TEST(Events, EventsReadTheLiveInput) {
    Input input;
    const PositionEvent moved(input, math::Vector2<int>(3, -4));
    EXPECT_EQ(moved.handler(), nullptr);
    input.set_position(math::Point2<int>(10, 10));
    input.move_by(math::Vector2<int>(3, -4));
    // The position comes from the input, 10 + 3 and 10 - 4, though the event was built before the
    // input moved.
    EXPECT_EQ(moved.position(), math::Point2<int>(13, 6));
    EXPECT_EQ(moved.delta(), math::Vector2<int>(3, -4));

    const KeyPressEvent key(input, 65, 0);
    EXPECT_FALSE(key.is_key_down(65));
    input.set_key_down(65, true);
    EXPECT_TRUE(key.is_key_down(65));
    input.set_key_down(300, true);  // ignored, not written past the table
    EXPECT_FALSE(key.is_key_down(300));
}

TEST(Events, ModifierSets) {
    Input input;
    const KeyPressEvent key(input, 65, 0);
    EXPECT_FALSE(key.any_modifier_down());
    input.set_key_down(KeyboardEvent::kRightWindows, true);
    EXPECT_TRUE(key.any_modifier_down());
    EXPECT_TRUE(key.modifiers_down(false, false, false, true)) << "either Windows key counts";
    EXPECT_FALSE(key.modifiers_down(true, true, true, false));
}

}  // namespace
}  // namespace quill::kestrel

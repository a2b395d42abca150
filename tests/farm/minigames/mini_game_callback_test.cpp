// The farm's mini-game callback: its flags, the cursor it shows and its answer to every event.
#include "farm/minigames/mini_game_callback.h"

#include <gtest/gtest.h>

#include "farm/base/cursor_manager.h"
#include "farm/field/farm_fixtures.h"
#include "farm/minigames/mini_game_resources.h"
#include "farm/rules/game.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "quill/properties/property_value_selecter.h"

namespace farm_minigames_test {
namespace {

// The tests compare two records: the name the callback remembers and the kind the cursor manager
// shows. Setting cursors_ directly changes the second without the first, which reveals whether the
// callback really switched the cursor.
class MiniGameCallbackTest : public farm_field_test::FarmTest {
protected:
    MiniGameCallbackTest() : cursors_(nullptr) {
        game_->set_cursor_manager(&cursors_);
        callback_ = sun_vale::make_mini_game_callback(game_.get(), "flycathcer", nullptr);
    }
    // cursors_ is destroyed before the base fixture's game_, so the game must let go of its
    // pointer here.
    ~MiniGameCallbackTest() override { game_->set_cursor_manager(nullptr); }

    sun_vale::CursorManager cursors_;
    std::shared_ptr<sun_vale::MiniGameCallback> callback_;
    quill::kestrel::Input input_;
};

TEST_F(MiniGameCallbackTest, StartsWithNoFlagsAndNoCursorAndOwnsItsResources) {
    EXPECT_FALSE(callback_->is_completed());
    EXPECT_FALSE(callback_->is_left());
    EXPECT_FALSE(callback_->is_skippable());
    EXPECT_EQ(callback_->cursor_name(), "");
    EXPECT_EQ(callback_->name(), "flycathcer");
    auto* resources = dynamic_cast<sun_vale::MiniGameResources*>(callback_->resources().get());
    ASSERT_NE(resources, nullptr);
    // The resource group is the callback's name with "mini_game_" in front.
    EXPECT_EQ(resources->group(), "mini_game_flycathcer");
    callback_->set_completed(true);
    callback_->set_left(true);
    callback_->set_skippable(true);
    EXPECT_TRUE(callback_->is_completed() && callback_->is_left() && callback_->is_skippable());
}

TEST_F(MiniGameCallbackTest, OnlyEncitingGivesTheEncitingCursor) {
    const int enciting = sun_vale::cursor_kind_of_name("enciting");
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"enciting", enciting},
                 {"attack", sun_vale::kCursorNormal},
                 {"normal", sun_vale::kCursorNormal},
                 {"select", sun_vale::kCursorNormal}};
    for (const auto& entry : cases) {
        // Cleared before each case, so that a kind left by the case before cannot satisfy the
        // check. The callback still remembers the name as given: "attack" shows the normal cursor,
        // yet cursor_name() stays "attack".
        cursors_.set_cursor(sun_vale::kCursorNone);
        callback_->set_cursor(entry.name);
        EXPECT_EQ(cursors_.kind(), entry.kind) << entry.name;
        EXPECT_EQ(callback_->cursor_name(), entry.name);
    }
}

TEST_F(MiniGameCallbackTest, TheSameNameTwiceSwitchesOnce) {
    callback_->set_cursor("attack");
    // A marker put in behind the callback's back: a second real switch would replace it with the
    // normal cursor.
    cursors_.set_cursor(sun_vale::kCursorSelect);
    callback_->set_cursor("attack");
    EXPECT_EQ(cursors_.kind(), sun_vale::kCursorSelect) << "the second call left the cursor alone";
}

TEST_F(MiniGameCallbackTest, HandlesEveryEventAndShowsTheNormalCursorOnMovesAndPresses) {
    callback_->set_cursor("enciting");
    EXPECT_TRUE(callback_->on_event(quill::kestrel::KeyPressEvent(input_, 65, 0)));
    EXPECT_EQ(callback_->cursor_name(), "enciting") << "a key changes nothing";
    EXPECT_TRUE(callback_->on_event(quill::kestrel::PositionEvent(input_, {1, 1})));
    EXPECT_EQ(cursors_.kind(), sun_vale::kCursorNormal);
    // The move has already brought back the normal cursor, so the enciting one is set again;
    // otherwise the press would have nothing visible to change.
    callback_->set_cursor("enciting");
    EXPECT_TRUE(callback_->on_event(quill::kestrel::SelectPressEvent(input_)));
    EXPECT_EQ(cursors_.kind(), sun_vale::kCursorNormal);
}

TEST_F(MiniGameCallbackTest, AnEventTakenElsewhereMakesTheNextCursorSwitch) {
    callback_->set_cursor("normal");
    cursors_.set_cursor(sun_vale::kCursorSelect);
    quill::kestrel::PositionEvent taken(input_, {1, 1});
    quill::kestrel::Control other;
    // An event with a handler counts as taken by another control.
    taken.set_handler(&other);
    EXPECT_TRUE(callback_->on_event(taken));
    EXPECT_EQ(cursors_.kind(), sun_vale::kCursorSelect) << "the taken event itself switches nothing";
    // The same name as before. Without the taken event this would be a repeat and leave the select
    // cursor standing, as in TheSameNameTwiceSwitchesOnce.
    callback_->set_cursor("normal");
    EXPECT_EQ(cursors_.kind(), sun_vale::kCursorNormal);
}

TEST_F(MiniGameCallbackTest, AnEndedGameNeverChangesTheCursorOnEvents) {
    // A new callback on each pass keeps the two flags separate, showing that completed alone and
    // left alone are each enough.
    for (const bool completed : {true, false}) {
        auto callback = sun_vale::make_mini_game_callback(game_.get(), "flycathcer", nullptr);
        if (completed) callback->set_completed(true);
        else callback->set_left(true);
        // Neither event may replace this cursor, though both are still answered with true.
        cursors_.set_cursor(sun_vale::kCursorSelect);
        EXPECT_TRUE(callback->on_event(quill::kestrel::PositionEvent(input_, {1, 1})));
        EXPECT_TRUE(callback->on_event(quill::kestrel::SelectPressEvent(input_)));
        EXPECT_EQ(cursors_.kind(), sun_vale::kCursorSelect);
    }
}

TEST_F(MiniGameCallbackTest, DesignModeFollowsTheSelecterRegistry) {
    EXPECT_FALSE(callback_->is_design_mode());
    // The callback made in the fixture's constructor sees the change, so the registry is looked up
    // on each call and not stored. It is destroyed at the end because it outlives the test and
    // would leave later ones in design mode.
    quill::properties::create_property_selecters();
    EXPECT_TRUE(callback_->is_design_mode());
    quill::properties::destroy_property_selecters();
}

}  // namespace
}  // namespace farm_minigames_test

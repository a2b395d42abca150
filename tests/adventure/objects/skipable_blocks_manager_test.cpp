// Skipable blocks: clocks that run while entered, the current block, skips with their actions
// and message, the expert factor and the saved form.
#include "adventure/objects/skipable_blocks_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/game_difficult_rules.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;
using scene_test::SceneWorld;

// A block's node lists its action names in "actions", and a child node of each name holds that
// action's parameters.
const std::string intro_block = "root/scenes/hall/stored_actions/skipable_blocks/intro";

TEST(SkipableBlocks, ALeftBlockKeepsItsClockAndEnteringTwiceChangesNothing) {
    SceneWorld world;
    wt::SkipableBlocksManager& blocks = world.scene->skipable_blocks();
    blocks.enter_skipable_block("intro", 3);
    // The second call is ignored while the block is entered; with a total of 50 the progress below
    // would be 0.05, not 2.5 / 3.
    blocks.enter_skipable_block("intro", 50);
    blocks.update(2);
    EXPECT_FALSE(blocks.block_ready("intro"));
    blocks.leave_skipable_block("intro");
    EXPECT_FALSE(blocks.block_entered("intro"));
    // These 5 s fall while the block is left and do not count: the clock stands at 2, goes to 2.5
    // after entering again and is full at 3.
    blocks.update(5);
    blocks.enter_skipable_block("intro", 3);
    blocks.update(0.5f);
    EXPECT_FALSE(blocks.block_ready("intro"));
    EXPECT_FLOAT_EQ(blocks.block_progress("intro"), 2.5f / 3);
    blocks.update(0.5f);
    EXPECT_TRUE(blocks.block_ready("intro")) << "1 s after entering again";
    blocks.update(10);
    EXPECT_EQ(blocks.block_progress("intro"), 1.0f) << "the clock stops at its total";
    EXPECT_EQ(blocks.block_progress("nothing"), 0.0f);
}

TEST(SkipableBlocks, ABlockOfNoTimeIsReadyAtOnceAndAPlainSkipSkipsIt) {
    SceneWorld world;
    Action enter("enter_skipable_block");
    enter.set_param("name", "intro");
    enter.set_param("time", 0.0f);
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(enter));
    EXPECT_TRUE(world.scene->skipable_blocks().block_ready("intro"));
    // Without the "forced" parameter the skip works only on a ready block, and a total of 0 makes
    // it ready with no update.
    Action skip("skip_block");
    skip.set_param("name", "intro");
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(skip));
    EXPECT_FALSE(world.scene->skipable_blocks().block_entered("intro"));
    // The skip removes the block altogether; leaving it would keep its entry and clock.
    EXPECT_TRUE(world.scene->skipable_blocks().blocks().empty());
}

TEST(SkipableBlocks, AnUnreadyBlockIsSkippedOnlyWhenForced) {
    SceneWorld world;
    world.scene->skipable_blocks().enter_skipable_block("intro", 5);
    Action skip("skip_block");
    skip.set_param("name", "intro");
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(skip));
    EXPECT_TRUE(world.scene->skipable_blocks().block_entered("intro"));
    // The same action is sent again with one parameter more, so only "forced" can explain the
    // different outcome.
    skip.set_param("forced", "true");
    world.session.action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(skip));
    EXPECT_FALSE(world.scene->skipable_blocks().block_entered("intro"));
}

TEST(SkipableBlocks, TheExpertLevelDoublesTheTime) {
    SceneWorld world;
    world.game->set_difficult_rules(boost::make_shared<wt::WTGameDifficultRules>(1));
    wt::SkipableBlocksManager& blocks = world.scene->skipable_blocks();
    // The 5 s become 10 for this game: 9.5 s is not enough, 0.5 s more is.
    blocks.enter_skipable_block("intro", 5);
    blocks.update(9.5f);
    EXPECT_FALSE(blocks.block_ready("intro"));
    blocks.update(0.5f);
    EXPECT_TRUE(blocks.block_ready("intro"));
}

TEST(SkipableBlocks, ASkipRunsTheBlocksActionsThenAnnouncesIt) {
    SceneWorld world;
    SceneWorld::put_property(intro_block, "actions", "show_object");
    SceneWorld::put_property(intro_block + "/show_object", "name", "door");
    wt::SkipableBlocksManager& blocks = world.scene->skipable_blocks();
    blocks.enter_skipable_block("intro", 1);
    // The clock is still at 0 here, yet the block is skipped: called directly, skip_block does not
    // wait for a ready block, unlike the dispatched action without "forced".
    blocks.skip_block("intro");
    ASSERT_EQ(world.log->lines.size(), 2u);
    EXPECT_EQ(world.log->lines[0], "custom_action show_object");
    // By the time this message goes out, the block's own actions have already been sent.
    EXPECT_EQ(world.log->lines[1], "skipable_block_skipped intro");
    EXPECT_FALSE(blocks.block_entered("intro"));
    EXPECT_TRUE(blocks.blocks().empty());
    blocks.skip_block("intro");
    EXPECT_EQ(world.log->lines.size(), 2u) << "a block that is gone does nothing";
}

TEST(SkipableBlocks, TheLastEnteredBlockIsCurrent) {
    SceneWorld world;
    wt::SkipableBlocksManager& blocks = world.scene->skipable_blocks();
    EXPECT_EQ(blocks.current_block(), "");
    blocks.enter_skipable_block("a", 1);
    blocks.enter_skipable_block("b", 1);
    EXPECT_EQ(blocks.current_block(), "b");
    // Leaving the current block makes the one entered before it current again; closing the last
    // one leaves the empty name.
    blocks.leave_skipable_block("b");
    EXPECT_EQ(blocks.current_block(), "a");
    blocks.close_skipable_block("a");
    EXPECT_EQ(blocks.current_block(), "");
}

TEST(SkipableBlocks, ASavedSceneKeepsTheClocksAndReadsTheActionsAgainAtAttach) {
    SceneWorld world;
    SceneWorld::put_property(intro_block, "actions", "hide_object");
    wt::SkipableBlocksManager& blocks = world.scene->skipable_blocks();
    blocks.enter_skipable_block("intro", 4);
    blocks.enter_skipable_block("outro", 4);
    // "outro" is left before the clocks run, so it is saved with its entry but not as entered, and
    // the current block stays "intro".
    blocks.leave_skipable_block("outro");
    blocks.update(1.5f);
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        blocks.save(out);
    }
    wt::SkipableBlocksManager back;
    quill::io::IStream in(&buffer);
    back.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_FLOAT_EQ(back.block_progress("intro"), 1.5f / 4);
    EXPECT_TRUE(back.block_entered("intro"));
    EXPECT_FALSE(back.block_entered("outro"));
    EXPECT_EQ(back.current_block(), "intro");
    EXPECT_TRUE(back.blocks().at("intro").actions.empty());
    // The record brings back no actions; attach reads them from the properties again, and detach
    // drops them. A manager that is loaded but not attached has its clocks and no actions.
    back.attach(world.scene.get());
    ASSERT_EQ(back.blocks().at("intro").actions.size(), 1u);
    EXPECT_EQ(back.blocks().at("intro").actions[0].name(), "hide_object");
    back.detach();
    EXPECT_TRUE(back.blocks().at("intro").actions.empty());
}

}  // namespace

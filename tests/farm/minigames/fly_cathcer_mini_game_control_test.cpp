// The fly-catcher: spawners and the bug pool, the bugs' clicks, flights and looks, and the levels
// with their progress up to the win.
#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "farm/base/cursor_manager.h"
#include "farm/field/farm_fixtures.h"
#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "farm/minigames/mini_game_callback.h"
#include "game_base/gui/subject_points_holder.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "quill/properties/property_value_selecter.h"

namespace farm_minigames_test {
namespace {

using Control = sun_vale::FlyCathcerMiniGameControl;
using Bug = Control::Bug;
// Plays the fly-catcher without a window: the fixture writes ways, bugs and levels as properties
// into documents of its own, builds the game from them and moves time forward by hand. A test that
// needs other ways or levels writes them before start(), which builds the control and hands it the
// callback that records a win. After that update() passes a time step down the control tree, and
// bugs, flights and progress are read back from the game. Some tests go past the spawners or the
// mouse and call a bug, the wanted list or the progress directly.
constexpr char kFly[] = "root/mini_games/flycathcer";

// One way from (100, 100) to (300, 100) with three bugs of the kinds a, b and c, two seconds
// apart; the plant eats at (600, 100); flights take a second.
class FlyCathcerTest : public farm_field_test::FarmTest {
protected:
    // The documents must exist before mini() and way() write to them. The fixed seed makes draws
    // from std::rand repeat from run to run.
    FlyCathcerTest() : cursors_(nullptr) {
        documents_.create_manager("mini_games", "");
        documents_.create_manager("ambients_minigame_flycatcher", "");
        game_->set_cursor_manager(&cursors_);
        std::srand(7);
        mini(kFly, "count_ways", "1");
        // The corners are 7 less than the points meant: half of 15 in whole numbers is 7, and 93 +
        // 7 = 100.
        way(1, "a; b; c", 3, 2.0f, {{93, 93}, {293, 93}});
        mini(kFly, "postition_bug_to_eated", "600; 100");
        mini(kFly, "lenght_to_ridge", "100");
    }
    // The control goes first, while the game still has its cursor manager. The game's pointer is
    // then cleared because cursors_ is a member of this class and dies before the base class's
    // game_.
    ~FlyCathcerTest() override {
        control_.reset();
        game_->set_cursor_manager(nullptr);
    }

    static void mini(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, "mini_games");
        // own_property's result is used unchecked below, so the key has to be on the node by then;
        // the read with a default goes first for that. Setting the value afterwards replaces what
        // an earlier call wrote, as when a test changes the delay from 2 to 0.
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    // Way n with its points' top-left corners (15 x 15 each), each linked to the next.
    static void way(int n, const std::string& names, int count, float delay,
                    const std::vector<quill::math::Point2<int>>& corners) {
        const std::string path = std::string(kFly) + "/bug_way_" + std::to_string(n);
        mini(path, "bug_names", names);
        mini(path, "count_bugs", std::to_string(count));
        mini(path, "delay", std::to_string(delay));
        mini(path, "start_point_name", "point_1");
        // The way ends at its last corner, so corners must not be empty: there is no point_0.
        mini(path, "end_point_name", "point_" + std::to_string(corners.size()));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::string point = path + "/point_" + std::to_string(i + 1);
            mini(point, "position", std::to_string(corners[i].x) + "; " + std::to_string(corners[i].y));
            // The last point gets no link. Two corners give one link, from point_1 to point_2.
            if (i + 1 < corners.size()) mini(point, "linked_points", "point_" + std::to_string(i + 2));
        }
        mini(path, "count", std::to_string(corners.size()));
    }
    // Writes how many bugs each level wants; which kinds they are is left to the game. {3, 2}
    // gives count_levels 2, level_1 a count of 3 and level_2 a count of 2.
    void levels(const std::vector<int>& counts) {
        const std::string want = std::string(kFly) + "/want_control";
        mini(want, "count_levels", std::to_string(counts.size()));
        for (std::size_t i = 0; i < counts.size(); ++i)
            mini(want + "/level_" + std::to_string(i + 1), "count", std::to_string(counts[i]));
    }
    Control& start() {
        // The callback is given a bare pointer to this holder, so the holder has to outlive it.
        // The member order sees to that: holder_ is declared before callback_ and control_ and is
        // destroyed after them.
        holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kFly, "mini_games");
        control_ = std::make_unique<Control>("flycathcer");
        callback_ = sun_vale::make_mini_game_callback(game_.get(), "flycathcer", holder_.get());
        control_->set_callback(callback_);
        return *control_;
    }
    // Steps of 10 ms for the seconds.
    void run(float seconds) {
        // Adding a half rounds to the nearest step, so a product just under 300 still gives 300
        // steps and not 299.
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) update(0.01f);
    }
    void update(float seconds) { update_tree(*control_, seconds); }
    // Updates a control before its children, all with the same time step. The children are
    // gathered after the control's own update, so one it has just added, such as a new bug,
    // already takes part in this step.
    static void update_tree(quill::kestrel::Control& control, float seconds) {
        control.on_update(seconds);
        std::vector<quill::kestrel::Control*> children;
        for (Brio::Widget* widget : control.impl()->children)
            if (auto* child = quill::kestrel::Control::from_widget(widget)) children.push_back(child);
        // Goes over a copy because an update may change the real list. A child that an earlier
        // sibling's update took out is skipped, and one added meanwhile waits for the next step.
        for (auto* child : children) {
            if (control.impl()->HasWidget(child->impl())) update_tree(*child, seconds);
        }
    }
    // Returns shared pointers in the game's order, so a test can go on watching these bugs while
    // the game's own list changes.
    std::vector<std::shared_ptr<Bug>> bugs_of_mode(int mode) {
        std::vector<std::shared_ptr<Bug>> found;
        for (const auto& bug : control_->bugs())
            if (bug->mode() == mode) found.push_back(bug);
        return found;
    }

    sun_vale::CursorManager cursors_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::shared_ptr<sun_vale::MiniGameCallback> callback_;
    std::unique_ptr<Control> control_;
    quill::kestrel::Input input_;
};

TEST_F(FlyCathcerTest, SpawnersStartTheirBugsOneDelayApartAndFillThePool) {
    // This way asks for five bugs but names no kinds. The pool below therefore holds way 1's 3
    // names and not 8.
    way(2, "", 5, 1.0f, {{0, 0}, {0, 50}});
    mini(kFly, "count_ways", "2");
    Control& game = start();
    ASSERT_EQ(game.spawners().size(), 2u);
    EXPECT_TRUE(game.spawners()[1].empty()) << "a way without bug names starts none";
    ASSERT_EQ(game.bug_pool().size(), 3u);
    for (const std::string& name : game.bug_pool()) EXPECT_TRUE(name == "a" || name == "b" || name == "c");

    std::vector<float> starts;
    float now = 0;
    for (int i = 0; i < 600; ++i) {
        update(0.01f);
        now += 0.01f;
        // Notes at most one start per step, and counts on started bugs staying in the game's list.
        // The 6 seconds cover the starts expected at about 0.01, 2.01 and 4.01.
        if (game.bugs().size() > starts.size()) starts.push_back(now);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 0.01f, 1e-4f) << "the first bug starts on the first frame";
    EXPECT_NEAR(starts[1] - starts[0], 2.0f, 0.02f);
    EXPECT_NEAR(starts[2] - starts[1], 2.0f, 0.02f);
}

TEST_F(FlyCathcerTest, AClickAtTheRadiusMissesAndOnePixelNearerSelects) {
    Control& game = start();
    // State 1 is the player's turn, in which picks count; in state 0 the wanted sequence is being
    // shown.
    game.set_play_state(1);
    update(0.01f);
    ASSERT_EQ(game.bugs().size(), 1u);
    Bug& bug = *game.bugs().front();
    update(0.01f);
    // Read after the last update, so the bug stands still while the pointer is tried around it.
    const quill::math::Point2<int> at = bug.absolute_position();
    // The radius is 15 and the comparison strict: a distance of 15 misses, 14 hits.
    input_.set_position({at.x + 15, at.y});
    EXPECT_FALSE(bug.on_event(quill::kestrel::PositionEvent(input_, {0, 0})));
    EXPECT_FALSE(bug.on_event(quill::kestrel::SelectPressEvent(input_)));
    input_.set_position({at.x + 14, at.y});
    EXPECT_TRUE(bug.on_event(quill::kestrel::PositionEvent(input_, {0, 0})));
    EXPECT_EQ(cursors_.kind(), sun_vale::cursor_kind_of_name("enciting"));
    EXPECT_TRUE(bug.on_event(quill::kestrel::SelectPressEvent(input_)));
    EXPECT_FALSE(bug.visible());
    EXPECT_EQ(bugs_of_mode(Bug::kFlying).size(), 1u);
    EXPECT_FLOAT_EQ(game.click_timer(), 1.0f) << "the click delay begins";
    // The pointer has not moved, yet the same press is refused now that the bug is hidden and the
    // click delay runs.
    EXPECT_FALSE(bug.on_event(quill::kestrel::SelectPressEvent(input_)));
}

TEST_F(FlyCathcerTest, QuickPicksArriveOneFlightDelayApart) {
    // Without a delay between starts, three frames are enough to have all three bugs walking.
    mini(std::string(kFly) + "/bug_way_1", "delay", "0");
    Control& game = start();
    game.set_play_state(1);
    for (int i = 0; i < 3; ++i) update(0.01f);
    ASSERT_EQ(game.bugs().size(), 3u);
    const std::vector<std::shared_ptr<Bug>> walking = bugs_of_mode(Bug::kWalking);
    // select() is called directly because a press would be held up by the click delay; this way
    // all three picks fall in the same instant. The list was copied beforehand, so the loop does
    // not depend on what a pick does to the game's list.
    for (const auto& bug : walking) bug->select();
    const std::vector<std::shared_ptr<Bug>> flying = bugs_of_mode(Bug::kFlying);
    ASSERT_EQ(flying.size(), 3u);
    // -1 means not yet arrived, so the first idle moment is the one kept. A bug waiting for its
    // turn must not report itself idle, or its arrival would be noted on the first step.
    std::vector<float> arrivals(3, -1.0f);
    float now = 0;
    for (int i = 0; i < 700; ++i) {
        update(0.01f);
        now += 0.01f;
        for (std::size_t k = 0; k < 3; ++k)
            if (arrivals[k] < 0 && flying[k]->walker().is_idle()) arrivals[k] = now;
    }
    EXPECT_NEAR(arrivals[0], 1.0f, 0.03f) << "T: the length to the ridge over 100 px/s";
    // Flights queued behind the first end two flight times apart: with T = 1 they arrive at T, 3T
    // and 5T.
    EXPECT_NEAR(arrivals[1], 3.0f, 0.03f);
    EXPECT_NEAR(arrivals[2], 5.0f, 0.03f);
}

TEST_F(FlyCathcerTest, LeftwardMovesMirrorTheRightAnimations) {
    // All suffixes get an animation, so the bug has something to render whichever one its movement
    // picks.
    for (const char* suffix : Bug::kSuffixes)
        give_animation(std::string("data/bugs/a") + suffix + ".a3d",
                       items_test::rectangle_animation(0, 0, 4, 4, 0xFF00FF00));
    mini(std::string(kFly) + "/bug_way_1", "bug_names", "a");
    Control& game = start();
    const struct {
        const char* start;
        const char* end;
        bool mirrored;
    } cases[] = {{"point_1", "point_2", false}, {"point_2", "point_1", true}};
    for (const auto& entry : cases) {
        // Built by hand rather than spawned, so that start and end can be swapped. The way links
        // point_1 to point_2 alone, yet a bug can walk it backwards too.
        Bug bug(game, "data/bugs", "a", game.ways()[0], entry.start, entry.end, Bug::kWalking);
        // The bug needs a step of movement before its direction can choose a render.
        bug.on_update(0.1f);
        const Control::RenderPtr render = bug.current_render();
        ASSERT_TRUE(render);
        EXPECT_EQ(render->mirrored(), entry.mirrored) << entry.start;
    }
}

TEST_F(FlyCathcerTest, RightBugsRaiseTheTargetAndAWrongOneTakesItBack) {
    // Five bugs, to match the 3 + 2 names that the two levels ask for.
    mini(std::string(kFly) + "/bug_way_1", "count_bugs", "5");
    levels({3, 2});
    Control& game = start();
    Control::WantControl& want = *game.want_control();
    ASSERT_EQ(want.levels().size(), 2u);
    EXPECT_EQ(want.total_names(), 5);
    EXPECT_FLOAT_EQ(game.progress()->total(), 5.0f);
    const std::vector<std::string> first = want.levels()[0].names;
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]) << "no name twice in a row";

    EXPECT_TRUE(want.check_caught(first[0]));
    EXPECT_TRUE(want.check_caught(first[1]));
    EXPECT_FLOAT_EQ(game.progress()->target(), 2.0f);
    // The third name is due next, so the wrong one is chosen to differ from it: "b" if "a" is
    // wanted, otherwise "a".
    const std::string wrong = first[2] == "a" ? "b" : "a";
    // Set to the player's turn first, so that the fall back to 0 below can be seen.
    game.set_play_state(1);
    EXPECT_FALSE(want.check_caught(wrong));
    EXPECT_FLOAT_EQ(game.progress()->target(), 0.0f) << "back by the two right ones";
    EXPECT_TRUE(game.progress()->direction_down());
    EXPECT_EQ(game.play_state(), 0) << "the sequence is shown again";

    // The mistake sends the level back to its first name but keeps the sequence, so the names
    // copied earlier are right again from the start.
    for (const std::string& name : first) EXPECT_TRUE(want.check_caught(name));
    EXPECT_EQ(want.level_index(), 1u);
    // The target counts right bugs across levels: 3 from the first, then 3 + 2 = 5.
    EXPECT_FLOAT_EQ(game.progress()->target(), 3.0f);
    for (const std::string& name : want.levels()[1].names) EXPECT_TRUE(want.check_caught(name));
    EXPECT_FLOAT_EQ(game.progress()->target(), 5.0f);
    EXPECT_TRUE(want.check_caught("c")) << "after the last level a bug counts as right";
    EXPECT_FLOAT_EQ(game.progress()->target(), 5.0f);
}

TEST_F(FlyCathcerTest, TheWinComesWhenTheDisplayPassesFourPointNine) {
    mini(std::string(kFly) + "/bug_way_1", "count_bugs", "5");
    levels({3, 2});
    Control& game = start();
    Control::MiniGameProgressA3d& progress = *game.progress();
    // Sets the target without catching anything; the displayed value then climbs towards it by
    // about 1 a second.
    progress.set_target(5);
    float now = 0;
    // The 10 second limit ends the loop if the win never comes.
    while (!callback_->is_completed() && now < 10) {
        progress.on_update(0.01f);
        now += 0.01f;
    }
    EXPECT_GT(progress.current(), 4.9f);
    // 4.9 itself is not enough: the display has to pass it, which takes one more step of 0.01.
    EXPECT_NEAR(now, 4.91f, 0.02f);
}

TEST_F(FlyCathcerTest, NoLevelsLetThePlayerPlayAndATotalOfNoneCanStillBeWon) {
    Control& game = start();
    EXPECT_TRUE(game.want_control()->entries().empty());
    update(0.01f);
    EXPECT_EQ(game.play_state(), 1);
    // With no wanted names the total is 1, not 0.
    EXPECT_FLOAT_EQ(game.progress()->total(), 1.0f);
    EXPECT_TRUE(game.want_control()->check_caught("a"));
}

TEST_F(FlyCathcerTest, DesignKeysOnlyInDesignMode) {
    Control& game = start();
    // The key is taken in both modes, so the return value does not tell them apart; the callback
    // does.
    EXPECT_TRUE(game.on_event(quill::kestrel::KeyPressEvent(input_, 70, 0)));
    EXPECT_FALSE(callback_->is_completed());
    quill::properties::create_property_selecters();
    EXPECT_TRUE(game.on_event(quill::kestrel::KeyPressEvent(input_, 70, 0)));
    quill::properties::destroy_property_selecters();
    EXPECT_TRUE(callback_->is_completed());
    // No step has run yet, so an unwon game would start a bug on the first step and another about
    // 2 seconds later, both within the 3 seconds run here.
    const std::size_t bugs = game.bugs().size();
    run(3.0f);
    EXPECT_EQ(game.bugs().size(), bugs) << "a won game starts no bug";
}

TEST_F(FlyCathcerTest, SelectedBugsNetworksLeaveTheDocumentWithTheGame) {
    Control& game = start();
    update(0.01f);
    game.set_play_state(1);
    game.bugs().front()->select();
    auto* document = documents_.find_manager("mini_games");
    ASSERT_NE(document, nullptr);
    // Found here first, so that the null results after the reset show a removal and not a node
    // that was never made.
    EXPECT_NE(document->find_node("for_remove/mini_games/bug_way.1"), nullptr);
    control_.reset();
    EXPECT_EQ(document->find_node("for_remove/mini_games/bug_way.1"), nullptr);
    // The points under the way's node have to go as well, not just the node itself.
    EXPECT_EQ(document->find_node("for_remove/mini_games/bug_way.1/point_1"), nullptr);
}

}  // namespace
}  // namespace farm_minigames_test

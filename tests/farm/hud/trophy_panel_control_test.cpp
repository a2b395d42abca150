// The trophy panel: one button per ready trophy with the picture of the level it can reach,
// rebuilt only when the number of ready trophies changes.
#include "farm/hud/trophy_panel_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"
#include "farm/towns/progress_documents.h"
#include "farm/towns/trophy_manager.h"

namespace {

class TrophyPanelTest : public game_test::GameTest {
protected:
    TrophyPanelTest() {
        progress_test::add_progress_documents();
        // "cup" and "vase" each rise to level 1 with their own mark; "bowl" stands at level 2 of 3.
        for (const char* name : {"cup", "vase", "bowl"}) {
            const std::string node = std::string("root/trophies/") + name;
            progress_test::set_in("trophy", node + "/level_1/have_mark_1", "mark_name", std::string(name) + "_mark");
            progress_test::set_in("trophy", node + "/level_1", "condtions", "have_mark_1");
            progress_test::set_in("trophy", node, "max_level", name == std::string("bowl") ? "3" : "1");
        }
        progress_test::set_in("trophy", "root/trophies", "trophys", "cup; vase; bowl");
        user_ = boost::make_shared<sun_vale::User>(u"Panel", "3");
        game_ = new_game();
        for (const auto& trophy : user_->trophies().trophies()) {
            if (trophy->name() != "bowl") continue;
            bowl_ = trophy.get();
            game_->set_mark("bowl_mark");
            bowl_->advance(game_.get());
            bowl_->advance(game_.get());
        }
    }

    std::unique_ptr<sun_vale::Game> game_;
    sun_vale::Trophy* bowl_ = nullptr;
};

TEST_F(TrophyPanelTest, ButtonsFollowTheNumberOfReadyTrophiesOnly) {
    ASSERT_NE(bowl_, nullptr);
    ASSERT_EQ(bowl_->level(), 2);
    quill::kestrel::Control bar;
    sun_vale::TrophyPanelControl panel(&bar, "root/game_screen/item_stat/trophy_panel", *game_);
    EXPECT_EQ(panel.parent(), &bar);
    panel.on_update(0.01f);
    ASSERT_EQ(panel.buttons().size(), 1u) << "only the bowl is ready";
    EXPECT_EQ(panel.picture_names()[0], "data/trophy_room_a3d/trophys_in_game/bowl_3");
    EXPECT_EQ(panel.control_count(), 1);

    game_->set_mark("cup_mark");
    panel.on_update(0.01f);
    ASSERT_EQ(panel.buttons().size(), 2u);
    const std::vector<std::string> two = panel.picture_names();
    EXPECT_EQ(two, (std::vector<std::string>{"data/trophy_room_a3d/trophys_in_game/bowl_3",
                                             "data/trophy_room_a3d/trophys_in_game/cup_1"}))
        << "by the trophies' names, not the list's order";

    // The bowl is awarded and the vase becomes ready in the same frame: two again, kept as they were.
    bowl_->advance(game_.get());
    game_->set_mark("vase_mark");
    panel.on_update(0.01f);
    EXPECT_EQ(panel.picture_names(), two);

    game_->reset_mark("cup_mark");
    game_->reset_mark("vase_mark");
    panel.on_update(0.01f);
    EXPECT_TRUE(panel.buttons().empty());
    EXPECT_EQ(panel.control_count(), 0);
    panel.open_trophy_screen();  // no trophy ready and no session: nothing happens
}

}  // namespace

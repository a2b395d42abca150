// The trophy screen: the trophy rises once as it opens, its texts and picture follow the new
// level, one screen opens at a time and only over the polling screen; the picture's drawer and
// the farm's static text control.
#include "farm/screens/trophy_screen.h"

#include <gtest/gtest.h>

#include "farm/app/farm_app_fixture.h"
#include "farm/base/visuals/visuals_fixtures.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/game_bonuses.h"
#include "farm/screens/travel/global_map_screen.h"
#include "farm/towns/progress_documents.h"
#include "farm/towns/trophy_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/control_clicker.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/skin/skin.h"

namespace {

// A trophy rises one level when its screen is constructed, so these tests build a TrophyScreen, or
// let the map open one, and read cup().level() afterwards. The fixture writes a document with one
// trophy, "cup", logs a player in and starts a game; each test then adds the texts, pictures or
// conditions it needs before the screen or drawer is made. Tests of the screen stack advance it
// with step(), because pushes and pops take effect on a frame. The resource managers and the skin
// are shared by the whole process, so the destructor takes them down again.
constexpr char kTrophyScreenPictures[] = "data/trophy_room_a3d/trophys_in_game/";

// A screen that only covers the one below it.
class TrophyTestCover : public sun_vale::SVBasicScreen {
public:
    // Without a fade the cover arrives and leaves within one step(), which the single steps around
    // its push and pop count on.
    explicit TrophyTestCover(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "trophy_test_cover") {
        set_without_fade(true);
    }
};

class TrophyScreenTest : public farm_app_test::FarmAppTest {
protected:
    // The documents are filled before log_in(), because the player's own trophy list is where
    // cup() looks later. The two levels give different bonuses, 0.1 and 0.2, so a test can tell
    // which level was applied.
    TrophyScreenTest() {
        // Empty common and language documents, which the designer's edits below write into.
        quill::kestrel::property_managers()->create_manager(quill::kestrel::kCommonPropertyManagerId, "");
        quill::kestrel::property_managers()->create_manager(quill::kestrel::kLangPropertyManagerId, "");
        progress_test::add_progress_documents();
        sun_vale::SVResourceManager::instance();
        trophy("cup", 2);
        progress_test::set_in("trophy", "root/trophies/cup/level_1/percent_chance_prizes_add", "percent", "0.1");
        progress_test::set_in("trophy", "root/trophies/cup/level_1", "bonuses", "percent_chance_prizes_add");
        progress_test::set_in("trophy", "root/trophies/cup/level_2/percent_chance_prizes_add", "percent", "0.2");
        progress_test::set_in("trophy", "root/trophies/cup/level_2", "bonuses", "percent_chance_prizes_add");
        // Exactly one trophy is listed, which is what lets cup() take the first entry without
        // searching.
        progress_test::set_in("trophy", "root/trophies", "trophys", "cup");
        player_ = log_in(u"Champion");
        session().saved_games()->new_game("adventure");
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        // The comma that groups thousands: 1500 is shown as "1,500" in the progress test.
        quill::kestrel::skin()->set_string_value("root/delimiter/@text", u",");
    }
    // Screens leave first, one pop and one step() at a time, since a pop is finished by the
    // following frame. The limit of 8 rounds ends the loop even if a screen stays on the stack.
    // Only then are the shared managers, the loader's pictures and the skin released, so nothing
    // of this test carries over into the next one.
    ~TrophyScreenTest() override {
        // The pictures know the application: they go before it.
        for (int i = 0; i < 8 && !system().stack().empty(); ++i) {
            system().pop_screen();
            step();
        }
        sun_vale::SVResourceManager::release_instance();
        sun_vale::thread_resources::release_instance();
        resources.manager.reset();
        resources.loader->pictures.clear();
        quill::kestrel::destroy_skin();
    }
    // The picture of the name, loaded before the screen asks for it.
    void picture(const std::string& name, const std::shared_ptr<Brio::MemoryImage>& image) {
        // The name goes into both of the loader's tables before the request below, so the load
        // finds the entry and its image.
        resources.loader->existing.insert(name);
        resources.loader->pictures[name] = image;
        // The request has to come before run_worker(): the worker completes loads that are already
        // asked for, and running it first would leave the picture pending.
        sun_vale::common_image(name);
        resources.run_worker();
    }
    static void trophy(const std::string& name, int max_level) {
        progress_test::set_in("trophy", "root/trophies/" + name, "max_level", std::to_string(max_level));
    }
    // The first star reads the iterator and the second the pointer it yields. The list must not be
    // empty.
    sun_vale::Trophy& cup() { return **player_->trophies().trophies().begin(); }
    // Trophy screens on the stack.
    int trophy_screens() {
        int count = 0;
        // The cast gives null for a screen of another type, so each comparison adds 1 or 0.
        for (const auto& screen : system().stack()) count += dynamic_cast<sun_vale::TrophyScreen*>(screen) != nullptr;
        return count;
    }

    // Owner of the trophies and of the statistics that the level conditions are checked against.
    boost::shared_ptr<sun_vale::User> player_;
};

TEST_F(TrophyScreenTest, ATrophyAtLevelOneRisesToTwoWithItsPictureTextsAndBonusesOnce) {
    sun_vale::Game& game = *this->game();
    cup().advance(&game);
    ASSERT_EQ(cup().level(), 1);
    // Brings the bonuses up to date at level 1, so that the difference measured below comes from
    // the screen alone.
    game.recalculate_bonuses();
    const float before = game.bonuses()->add_prizes_chance_per;
    // The picture's name is the folder, the trophy's name and the level. It is level 2's because
    // the screen shows the level reached, not the one it started from.
    picture(std::string(kTrophyScreenPictures) + "cup_2", farm_test::plain_image(8, 8, ~0u));

    sun_vale::TrophyScreen screen(&session(), &cup());
    EXPECT_EQ(cup().level(), 2);
    EXPECT_TRUE(screen.drawer().level_image()) << "the picture of level 2";
    // Applying the bonus twice would give before + 0.4.
    EXPECT_FLOAT_EQ(game.bonuses()->add_prizes_chance_per, before + 0.2f) << "level 2's bonus, once";
    EXPECT_EQ(screen.name_text().text(), u"root/trophies/cup/@name") << "a missing text shows its key";
}

TEST_F(TrophyScreenTest, TheLevelAndBonusFillTheTexts) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    skin->set_string_value("root/trophies/cup/@name", u"Cup %level%");
    // In "%bonus_percent%%" the second percent sign closes the placeholder and the third stays as
    // text, so a bonus of 0.1 becomes "10" and then "%".
    skin->set_string_value("root/trophies/cup/@desc", u"Level %level%: %bonus_percent%%");
    // The cup has not been advanced here, so opening the screen takes it from 0 to level 1.
    sun_vale::TrophyScreen screen(&session(), &cup());
    EXPECT_EQ(screen.name_text().text(), u"Cup 1");
    EXPECT_EQ(screen.description_text().text(), u"Level 1: 10%");
}

TEST_F(TrophyScreenTest, OneScreenOpensAtATimeAndOnlyOverThePollingScreen) {
    // Level 1 now waits for one killed bug, while level 2 keeps no condition and is ready as soon
    // as level 1 is reached.
    progress_test::set_in("trophy", "root/trophies/cup/level_1/bug_killed", "count", "1");
    progress_test::set_in("trophy", "root/trophies/cup/level_1", "condtions", "bug_killed");
    game()->set_auto_start_location("");
    auto map = std::make_unique<sun_vale::GlobalMapScreen>(session());
    // The stack takes ownership below; this plain pointer stays valid while the map is on the
    // stack.
    sun_vale::GlobalMapScreen* host = map.get();
    system().push_owned_screen(std::move(map));
    step();
    ASSERT_EQ(system().top_screen(), host);
    EXPECT_EQ(trophy_screens(), 0) << "not ready yet";
    // The condition is met from here on, so a trophy screen that stays away below is held back by
    // the stack and not by the trophy.
    player_->statistics().set_param("bug_killed", "1");

    // A change already waits: nothing opens.
    system().push_owned_modal_screen(std::make_unique<TrophyTestCover>(app.get()));
    sun_vale::show_ready_trophy_screen(*host, session());
    step();
    EXPECT_EQ(trophy_screens(), 0);
    // Covered by another screen: nothing opens.
    sun_vale::show_ready_trophy_screen(*host, session());
    EXPECT_EQ(trophy_screens(), 0);
    system().pop_screen();
    step();
    ASSERT_EQ(system().top_screen(), host);

    // The test no longer calls show_ready_trophy_screen() itself: the map's own frames find the
    // ready trophy. The frame that uncovered the map still had it on top, and the trophy screen
    // follows one frame later.
    step();  // the queued screen comes
    EXPECT_EQ(trophy_screens(), 1);
    EXPECT_EQ(cup().level(), 1);
    // Level 2 is ready all this time, so several frames show that the map does not open a second
    // screen while it is covered.
    step(3);  // covered now: level 2 waits
    EXPECT_EQ(trophy_screens(), 1);
    EXPECT_EQ(cup().level(), 1);
    system().pop_screen();
    // One frame brings the map back and the next one brings the queued screen.
    step(2);
    EXPECT_EQ(cup().level(), 2) << "the same trophy again, on a later frame";
    EXPECT_EQ(trophy_screens(), 1);
}

TEST_F(TrophyScreenTest, ProgressCountsTheSessionsPlayer) {
    progress_test::set_in("trophy", "root/trophies/cup/level_1/task_completed", "count", "1500");
    progress_test::set_in("trophy", "root/trophies/cup/level_1", "condtions", "task_completed");
    player_->statistics().set_param("task_completed", "12");
    // The 12 comes from the statistics of the session's player and the 1500 from the condition's
    // count.
    EXPECT_EQ(cup().progress_placeholders(&session()).at(u"%count%"), u"12 / 1,500");
}

TEST_F(TrophyScreenTest, TheDrawerCentresThePictureOverTheBackdrop) {
    // Fixes the drawer's size, from which the offsets below follow.
    progress_test::set_in("common_property_manager_id", "root/trophy_screen/trophy_image", "dimensions", "400; 300");
    const std::string level = std::string(kTrophyScreenPictures) + "cup_1";
    const std::string back = std::string(kTrophyScreenPictures) + "back";
    // The odd size makes both margins uneven, so the rounding is tested too: (400 - 101) / 2 =
    // 149.5 becomes 149 and (300 - 51) / 2 = 124.5 becomes 124. The picture covers x 149 to 249
    // and y 124 to 174.
    picture(level, farm_test::plain_image(101, 51, 0xFFFF0000u));
    picture(back, farm_test::plain_image(400, 300, 0xFF0000FFu));
    sun_vale::TrophyScreenDrawer drawer(&cup());
    ASSERT_EQ(drawer.dimensions().width, 400);
    kestrel_test::ControlPicture shown(drawer, 400, 300);
    // The points lie in pairs on either side of an edge: 148 and 149 at the left, 249 and 250 at
    // the right, 123 and 124 at the top. A shift by one pixel fails at least one of them.
    EXPECT_PRED2(kestrel_test::near_pixel, shown.at(148, 124), 0xFF0000FFu);
    EXPECT_PRED2(kestrel_test::near_pixel, shown.at(149, 124), 0xFFFF0000u);
    EXPECT_PRED2(kestrel_test::near_pixel, shown.at(249, 174), 0xFFFF0000u);
    EXPECT_PRED2(kestrel_test::near_pixel, shown.at(250, 174), 0xFF0000FFu);
    EXPECT_PRED2(kestrel_test::near_pixel, shown.at(149, 123), 0xFF0000FFu);

    // This trophy is made by hand and no picture was loaded for its name, so the drawer has a
    // backdrop and nothing to centre on it.
    sun_vale::Trophy plain("plain", "root/trophies/plain", "trophy");
    sun_vale::TrophyScreenDrawer bare(&plain);
    EXPECT_FALSE(bare.level_image());
    kestrel_test::ControlPicture backdrop_only(bare, 400, 300);
    EXPECT_PRED2(kestrel_test::near_pixel, backdrop_only.at(200, 150), 0xFF0000FFu)
        << "no picture of the level: the backdrop alone";
}

TEST_F(TrophyScreenTest, AStaticTextWithoutPlaceOrSizeSitsAtTheCornerAt50By50) {
    quill::kestrel::Control parent;
    sun_vale::StaticTextSpotPropFarm text(&parent, "root/trophy_screen/nowhere", "root/nowhere/@text");
    EXPECT_EQ(text.position(), quill::kestrel::Control::Point(0, 0));
    EXPECT_EQ(text.dimensions().width, 50);
    EXPECT_EQ(text.dimensions().height, 50);
    // The control already exists when the place is written, and position() still answers the new
    // value: the place is not frozen at construction.
    progress_test::set_in("lang_property_manager_id", "root/trophy_screen/nowhere", "position", "7; 9");
    EXPECT_EQ(text.position(), quill::kestrel::Control::Point(7, 9));
}

}  // namespace

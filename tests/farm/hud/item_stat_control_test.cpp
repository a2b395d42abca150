// The head-up display: the panel's visibility under other screens and its modes, the cheat keys
// and the quest dump, the money, levels, days and timer displays, and the right button group's
// layout, recharge and gather magic.
#include "farm/hud/item_stat_control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../screens/farm_screens_fixtures.h"
#include "../towns/town_fixtures.h"
#include "farm/app/game_session.h"
#include "farm/effects/helper_fire_controller.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/days_holder_control.h"
#include "farm/hud/flying_text_control.h"
#include "farm/hud/left_buttons_control.h"
#include "farm/hud/levels_exp_control.h"
#include "farm/hud/money_holder_control.h"
#include "farm/hud/right_buttons_control.h"
#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/hud/time_control.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/water.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"
#include "farm/towns/quests_info.h"
#include "hud_fixtures.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "platform/os/special_folders.h"

namespace {

// The recorder, with a flying-text layer of the head-up display's own kind.
class PanelViews : public game_test::RecordingViews {
public:
    // The panel puts this layer among its own child controls, so the object must be a Control as
    // well as a sink; the test of the children's order casts it back to find it.
    boost::shared_ptr<sun_vale::FlyingTextSink> make_flying_text_control(sun_vale::Game&) override {
        return boost::make_shared<sun_vale::FlyingTextControl>();
    }
};

// A named screen with nothing on it, shown at once.
class NamedScreen : public sun_vale::SVBasicScreen {
public:
    // The name is what top_screen_name() reports and what the panel goes by, since an empty screen
    // has nothing else to tell it from another. Without a fade it is up after the few frames the
    // tests step.
    NamedScreen(sun_vale::App* app, const std::string& name) : SVBasicScreen(*app->screen_system(), "", name) {
        set_without_fade(true);
    }
};

// Counts the prizes the game's gather event pays.
class PrizeListener : public sun_vale::GameEventsListener {
public:
    // Keeps the order of payment, which the gather test compares, and not just the number of
    // prizes.
    void prize_gathered(sun_vale::DroppedItem& prize, sun_vale::Game&) override { names.push_back(prize.name()); }
    std::vector<std::string> names;
};

// The fixture builds its panel directly on the game, apart from the one the game gets from its
// views. The controls refresh themselves in on_update, so tests change the game's state, call
// on_update or step(), and only then read what is shown. A test that calls push_panel_screen()
// must detach the panel and pop the screen before it ends.
class ItemStatTest : public farm_screens_test::FarmScreensTest {
protected:
    // The skin and the session are set up before the panel is built. The delimiter is given here
    // because the money display groups its digits with it: 1234567 reads "1,234,567".
    ItemStatTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::skin()->set_string_value("root/delimiter/@text", u",");
        game_->set_game_session(&system().farm_session()->game_host());
        panel_ = std::make_unique<sun_vale::ItemStatControl>(*game_);
    }
    // The panel holds a reference to the game and is built with the skin in place, so it goes
    // first and the skin last. The cheat flag lives in the application's config, not in the
    // fixture, and is switched off so that it can't reach the next test.
    ~ItemStatTest() override {
        panel_.reset();
        // The application and its session go before the game.
        game_->set_game_session(nullptr);
        set_cheats(false);
        quill::kestrel::destroy_skin();
    }
    static void set_cheats(bool on) {
        quill::kestrel::Config& app = quill::kestrel::app_config();
        app.set("debug/@cheats_enabled", on);
        app.apply_values();
    }
    // A screen showing the panel, pushed and shown.
    NamedScreen& push_panel_screen() {
        // Both the parent and the screen stack get raw pointers, while the fixture keeps ownership
        // of panel and screen. The destructor resets the panel before the screen member dies,
        // which is why each user of this method detaches the panel first.
        field_screen_ = std::make_unique<NamedScreen>(app.get(), "game_screen");
        field_screen_->control().add_child(panel_.get());
        system().push_screen(field_screen_.get());
        step(2);
        return *field_screen_;
    }
    // Goes straight to the panel and past the screens' dispatch, so the result is the panel's own
    // answer about the key.
    quill::kestrel::HandlingResult press(int key) {
        return panel_->handle_event(quill::kestrel::KeyPressEvent(system().input(), key, 0));
    }
    std::u16string text_of(const quill::kestrel::TextSpot* spot) { return spot ? spot->text() : std::u16string(); }

    // Nothing hands this object to the game by name: being constructed is enough to put it in use.
    // It is declared before the panel and the screen, so it outlives both.
    PanelViews views_;
    std::unique_ptr<sun_vale::ItemStatControl> panel_;
    std::unique_ptr<NamedScreen> field_screen_;
};

// Two modal screens of the same class cover the panel in turn, and only their names differ. The
// first costs the panel its button groups, the second hides it altogether, and popping either
// brings things back.
TEST_F(ItemStatTest, APurchaseScreenKeepsThePanelWithoutItsGroupsAndAnyOtherScreenFadesItOut) {
    panel_->set_mode(sun_vale::ItemStatControl::kFieldMode);
    push_panel_screen();
    EXPECT_TRUE(panel_->is_visible());
    EXPECT_TRUE(panel_->left_buttons().is_visible());

    NamedScreen buy(app.get(), "vegetaion_buy_screen");
    system().push_modal_screen(&buy);
    step(2);
    EXPECT_TRUE(panel_->is_visible()) << "the purchase screens keep the panel";
    EXPECT_FALSE(panel_->left_buttons().is_visible());
    EXPECT_FALSE(panel_->right_buttons().is_visible());
    system().pop_screen();
    step(2);
    EXPECT_TRUE(panel_->left_buttons().is_visible()) << "back on its own screen";

    NamedScreen quests(app.get(), "quest_screen");
    system().push_modal_screen(&quests);
    // One frame catches the fade while it is still running; the 30 that follow carry it past its
    // end, when the panel really becomes invisible.
    step(1);
    EXPECT_TRUE(panel_->effect_running()) << "the hide fades";
    step(30);
    EXPECT_FALSE(panel_->is_visible()) << "gone after 0.2 s";
    system().pop_screen();
    step(2);
    EXPECT_TRUE(panel_->is_visible());
    // Order matters: the panel leaves the screen while both are alive, then the screen leaves the
    // stack, and the last step lets the system act on that.
    panel_->detach_from_parent();
    system().pop_screen();
    step(1);
}

// Expected by mode: 0 shows the day counter and no right group, 1 the counter and the group, 2 the
// timer and the group.
TEST_F(ItemStatTest, TheModeChoosesTheDayCounterOrTheTimerAndTheTownHidesTheRightGroup) {
    // Without magic or fire the group would not want to be visible on the field, and its wish
    // could not be told apart from the mode's effect.
    user_->set_geather_magic(true);
    for (int mode : {0, 1, 2}) {
        panel_->set_mode(mode);
        // The right group works out its wish in its own update and the panel applies that wish in
        // its next one, hence the second panel update after the group's.
        panel_->on_update(0.01f);
        panel_->right_buttons().on_update(0.01f);
        panel_->on_update(0.01f);
        SCOPED_TRACE(mode);
        EXPECT_EQ(panel_->days_holder().is_visible(), mode != 2);
        EXPECT_EQ(panel_->time_control().is_visible(), mode == 2);
        EXPECT_EQ(panel_->right_buttons().is_visible(), mode != 0) << "wants visible in every mode here";
        EXPECT_TRUE(panel_->right_buttons().wants_visible());
    }
}

TEST_F(ItemStatTest, SettingTheModeLiftsTheFlyingTextsOverTheOtherChildren) {
    auto* texts = dynamic_cast<quill::kestrel::Control*>(game_->flying_text_control().get());
    ASSERT_NE(texts, nullptr);
    // Constructing a control with the panel as parent appends it to the children. The last child
    // lies on top, so this one covers the texts until set_mode moves them to the end again.
    sun_vale::DaysHolderControl late(panel_.get(), *game_);
    EXPECT_NE(panel_->impl()->children.back(), texts->impl()) << "a later child covers them";
    panel_->set_mode(sun_vale::ItemStatControl::kShopMode);
    EXPECT_EQ(panel_->impl()->children.back(), texts->impl());
    EXPECT_EQ(panel_->mode(), sun_vale::ItemStatControl::kShopMode);
}

TEST_F(ItemStatTest, CheatKeysActOnlyWhenEnabledAndNeverTakeTheKey) {
    game_->set_money(500);
    // Asked while cheats are still off: the panel claims interest in the key regardless, and the
    // flag only decides whether handle_event does anything with it.
    EXPECT_TRUE(panel_->consumes_event(quill::kestrel::KeyPressEvent(system().input(), 'M', 0)));
    EXPECT_FALSE(press('M'));
    EXPECT_FALSE(press('Z'));
    EXPECT_EQ(game_->money(), 500) << "cheats off";

    // From 500, M adds 100 and gives 600, then Z empties the purse to 0. Both still return false,
    // so a cheat that worked leaves the key to others.
    set_cheats(true);
    EXPECT_FALSE(press('M'));
    EXPECT_EQ(game_->money(), 600);
    EXPECT_FALSE(press('Z'));
    EXPECT_EQ(game_->money(), 0);
    EXPECT_FALSE(press('A')) << "no cheat, still not handled";
}

// Letters, digits and underscores survive. "../../etc/x" loses its dots and slashes and becomes
// "etcx", a plain name inside the folder; the blanks, backslash, semicolon and hyphen of the third
// case vanish the same way.
TEST_F(ItemStatTest, TheQuestDumpsNameKeepsOnlyWordCharactersAndLiesInTheLogFolder) {
    const std::string folder = platform::os::program_folder_in(platform::os::SpecialFolder::state);
    const struct {
        const char* location;
        const char* file;
    } cases[] = {{"location_1", "quest_titles_location_1.txt"},
                 {"../../etc/x", "quest_titles_etcx.txt"},
                 {"a b\\c;rm -rf", "quest_titles_abcrmrf.txt"}};
    for (const auto& c : cases)
        EXPECT_EQ(sun_vale::ItemStatControl::quest_dump_file_name(c.location), folder + "/" + c.file) << c.location;

    set_cheats(true);
    const std::string dump = folder + "/quest_titles_location_1.txt";
    // A dump left by an earlier run would satisfy the check below by itself. Removing a file that
    // isn't there is no error.
    std::filesystem::remove(dump);
    press('Q');
    EXPECT_TRUE(std::filesystem::exists(dump)) << "written even for a town without quests";
}

class QuestDumpTest : public towns_test::TownTest {};

// dump_quests() gives two results: the readable text it returns, and a file of title paths, each
// followed by a tab and the title. The titles are empty here, so each line ends right after its
// tab.
TEST_F(QuestDumpTest, TheDumpListsQuestsTasksAndSubQuestsAndWritesTheirTitlePaths) {
    const std::string list = towns_test::kQuestList;
    quest_set(list, "quests", "main");
    quest_set(list + "/main/sub_quests", "sub_quests", "step2");
    // "gather" is entered before "bake", yet both the text and the file list "bake" first: the
    // output does not follow the order of entry.
    quest_set(list + "/main/tasks/gather", "title", "");
    quest_set(list + "/main/tasks/bake", "title", "");
    auto game = new_game();
    // The location picks the town whose quests are dumped and also the name of the file read back
    // below.
    game->set_location("location_1");
    ASSERT_TRUE(game->town("location_1")->quest_manager());
    sun_vale::ItemStatControl panel(*game);
    const std::string dump = panel.dump_quests();
    EXPECT_NE(dump.find("Quest Name:main Quest status:"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Task name:bake\nTask name:gather\nSub quests:\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n Quest Name:step2 Quest status:"), std::string::npos) << "one space deeper";

    // Three lines are expected for one quest, its sub-quest and two tasks: step2 adds none,
    // because its title path is the one already written for main.
    std::ifstream file(sun_vale::ItemStatControl::quest_dump_file_name("location_1"));
    std::stringstream lines;
    lines << file.rdbuf();
    EXPECT_EQ(lines.str(), "root/quests/location_1/main/@quest_header\t\n" + list + "/main/tasks/bake/@title\t\n" +
                               list + "/main/tasks/gather/@title\t\n")
        << "the sub-quest without its own title shares its top quest's header";
}

TEST_F(ItemStatTest, TheMoneyShowsGroupedAndBlinksInItsWarningColour) {
    sun_vale::MoneyHolderControl& money = panel_->money_holder();
    // Naming the pair's type in the first element settles the type of the whole list, so the
    // second can be a bare brace pair. Zero must read "0" and not come out blank.
    for (const auto& [amount, text] : {std::pair<int, std::u16string>{1234567, u"1,234,567"}, {0, u"0"}}) {
        game_->set_money(amount);
        money.on_update(0.01f);
        EXPECT_EQ(money.amount_text(), text);
    }
    EXPECT_TRUE(money.blinker().is_steady());
    // The request only reaches the blinker; a single short update of the blinker then takes it out
    // of its steady state.
    panel_->blink_money();
    money.blinker().on_update(0.01f);
    EXPECT_FALSE(money.blinker().is_steady()) << "the first warning phase at once";
    EXPECT_EQ(money.blink_color(), Brio::Color(255, 0, 0, 255));
}

// The control remembers which location its picture belongs to and compares in on_update, so a
// change of town shows only after the next update.
TEST_F(ItemStatTest, AnotherLocationSwapsThePictureAtTheNextUpdate) {
    sun_vale::MoneyHolderControl& money = panel_->money_holder();
    money.on_update(0.01f);
    EXPECT_EQ(money.shown_location(), "location_1");
    game_->set_location("location_2");
    money.on_update(0.01f);
    EXPECT_EQ(money.shown_location(), "location_2");
}

// The values fit (x - lo) / (hi - lo) held within 0 and 1: 199 gives 99 / 100 = 0.99, 50 would
// give -0.5 and becomes 0, 300 would give 2 and becomes 1. With lo equal to hi there is nothing to
// divide by, so the share is 1 once x reaches the threshold and 0 below it.
TEST(LevelProgress, ThresholdsGiveTheShareOfTheWay) {
    const struct {
        int x, lo, hi;
        float progress;
    } cases[] = {{150, 100, 200, 0.5f}, {200, 100, 200, 1.0f}, {199, 100, 200, 0.99f}, {50, 100, 200, 0.0f},
                 {300, 100, 200, 1.0f}, {100, 100, 100, 1.0f}, {99, 100, 100, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(sun_vale::LevelsExpControl::level_progress(c.x, c.lo, c.hi), c.progress)
            << c.x << " in " << c.lo << ".." << c.hi;
}

TEST_F(ItemStatTest, TheLevelButtonShowsPlusAtTheThresholdAndTheNextLevelBelowIt) {
    // The first threshold is 100, so 99 points are 0.99 of the way and one more point makes a
    // level pending.
    user_->exp_levels() = {100, 250};
    sun_vale::LevelsExpControl& levels = panel_->levels();
    user_->add_exp(99);
    levels.on_update(0.01f);
    EXPECT_EQ(levels.player_text(), u"1") << "one below the threshold";
    EXPECT_NEAR(levels.player_progress(), 0.99f, 1e-5f);
    EXPECT_FALSE(levels.player_highlight()->is_visible());
    user_->add_exp(1);
    levels.on_update(0.01f);
    EXPECT_EQ(levels.player_text(), u"+") << "exactly at the threshold";
    EXPECT_TRUE(levels.player_highlight()->is_visible());

    EXPECT_FALSE(levels.helper_button().is_visible()) << "no helper yet";
    // The helper's button depends on whether the game has a helper at that moment, and like the
    // texts it follows at the next update.
    game_->set_helper(boost::make_shared<sun_vale::Helper>());
    levels.on_update(0.01f);
    EXPECT_TRUE(levels.helper_button().is_visible());
    game_->set_helper(nullptr);
}

// The same click has two outcomes. With 0 of 100 points it opens the level-up screen; with 100 it
// raises user_->level() to 1 and leaves the panel's screen on top.
TEST_F(ItemStatTest, ALevelClickTakesAPendingLevelElseOpensTheLevelUpScreen) {
    user_->exp_levels() = {100, 250};
    push_panel_screen();
    sun_vale::LevelsExpControl& levels = panel_->levels();
    levels.on_level_click(false);
    step(2);
    EXPECT_EQ(system().top_screen_name(), "level_up_screen") << "nothing pending";
    system().pop_screen();
    step(2);
    user_->add_exp(100);
    levels.on_level_click(false);
    step(2);
    EXPECT_EQ(user_->level(), 1) << "the pending level is taken";
    EXPECT_EQ(system().top_screen_name(), "game_screen");
    panel_->detach_from_parent();
    system().pop_screen();
    step(1);
}

// The counter starts from one: a game in which no day has been played shows 1, not 0.
TEST_F(ItemStatTest, TheDayCounterShowsTheDayBeingPlayedNext) {
    sun_vale::DaysHolderControl& days = panel_->days_holder();
    days.on_update(0.01f);
    EXPECT_EQ(days.day_text(), u"1");
}

using TimeControlTest = hud_test::HudTest;

TEST_F(TimeControlTest, TheTimerStandsAtTheDaysShareAndTicksEachOfTheLastSeconds) {
    // Must come before the timer is constructed, which looks the animation up. The travel of 40
    // pixels matters too: it gives the quad a 4-second track, and with it a play time to take a
    // share of.
    add_animation("data/game/whether_time_ctrl/a3dtimer/timer.a3d",
                  hud_test::quad_animation(0, 0, 8, 8, 0xFFFFFFFF, 40));
    sun_vale::TimeControl timer(nullptr, "root/game_screen/item_stat/time_control");
    ASSERT_NE(timer.timer(), nullptr);
    EXPECT_FLOAT_EQ(timer.timer_time(), 0.0f) << "a day without length stands at the first frame";
    // Of 60 seconds 45 are left, so 15 have passed, a quarter of the day, and the animation stands
    // at a quarter of its play time.
    timer.set_day_length(60.0f);
    timer.set_time_left(45.0f);
    EXPECT_FLOAT_EQ(timer.timer_time(), timer.timer()->play_time() / 4.0f);

    const struct {
        std::vector<float> left;
        // A tick comes when the time enters a new whole second below 5. In the first run 4.9
        // ticks, 4.5 is the same second, 3.99 ticks and 3.2 doesn't: 2. In the second, 5.2 is too
        // early and 4.9 ticks: 1.
        int ticks;
    } runs[] = {{{4.9f, 4.5f, 3.99f, 3.2f}, 2}, {{5.2f, 4.9f}, 1}};
    for (const auto& run : runs) {
        // A new control for each run, so the count starts at zero and no earlier second is
        // remembered.
        sun_vale::TimeControl fresh(nullptr, "root/game_screen/item_stat/time_control");
        for (float left : run.left) fresh.set_time_left(left);
        EXPECT_EQ(fresh.ticks(), run.ticks);
    }
}

class RightButtonsTest : public ItemStatTest {
protected:
    sun_vale::RightButtonsControl& right() { return panel_->right_buttons(); }
    // Updates the group alone. Its wish, buttons and recharge are then current, but is_visible()
    // changes only once the panel is updated as well. The seconds given also count towards the
    // recharge.
    void field_frame(float seconds = 0.01f) {
        panel_->set_mode(sun_vale::ItemStatControl::kFieldMode);
        right().on_update(seconds);
    }
};

TEST_F(RightButtonsTest, OnTheFieldWithoutFireOrMagicTheGroupHides) {
    field_frame();
    EXPECT_FALSE(right().wants_visible());
    panel_->on_update(0.01f);
    EXPECT_FALSE(right().is_visible());
}

// The day begins: the first frame drawn on the field already hides the shop's Water and Sell.
TEST_F(RightButtonsTest, TheFieldsFirstFrameShowsNoShopButtons) {
    // Goes through whole frames with step() instead of calling the updates by hand, so it checks
    // the order the screen itself uses: one frame after the change of mode must be enough to hide
    // the group.
    panel_->set_mode(sun_vale::ItemStatControl::kShopMode);
    push_panel_screen();
    ASSERT_TRUE(right().is_visible());
    ASSERT_TRUE(right().buy_water_button().is_visible());
    panel_->set_mode(sun_vale::ItemStatControl::kFieldMode);
    step(1);
    EXPECT_FALSE(right().is_visible());
    panel_->detach_from_parent();
    system().pop_screen();
    step(1);
}

// After one second on the field gather magic stands at 1 / 30, as its recharge takes 30 seconds.
// The fire needs a helper, so its button is shown but disabled and its time doesn't run.
TEST_F(RightButtonsTest, MagicWithoutHelperShowsTheFireDisabledAndItsTimerStill) {
    user_->set_geather_magic(true);
    user_->set_robin_fire(true);
    field_frame(1.0f);
    EXPECT_TRUE(right().wants_visible());
    EXPECT_TRUE(right().fire_button().is_visible());
    EXPECT_FALSE(right().fire_button().is_enabled());
    EXPECT_TRUE(right().gather_button().is_enabled());
    EXPECT_FLOAT_EQ(game_->robin_fire_elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(game_->gather_magic_elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(right().gather_progress().progress(), 1.0f / 30.0f);
}

// A mark disables its own button and leaves the group up for the other one; with both set no
// usable button remains and the group no longer wants to be seen.
TEST_F(RightButtonsTest, InTheShopBothMarksHideTheGroupAndOneDisablesItsButton) {
    panel_->set_mode(sun_vale::ItemStatControl::kShopMode);
    game_->set_mark("cant_buy_water");
    right().on_update(0.01f);
    EXPECT_TRUE(right().wants_visible());
    EXPECT_TRUE(right().buy_water_button().is_visible());
    EXPECT_FALSE(right().buy_water_button().is_enabled());
    game_->set_mark("cant_sell_items");
    right().on_update(0.01f);
    EXPECT_FALSE(right().wants_visible());
}

TEST_F(RightButtonsTest, GatherMagicOnAnEmptyFieldStaysCharged) {
    user_->set_geather_magic(true);
    // Thirty seconds is a full charge. The frame that follows adds nothing beyond it, so the
    // elapsed time is still exactly 30 at the end, and a click that gathers nothing doesn't spend
    // it.
    game_->add_gather_magic_time(30.0f);
    field_frame();
    ASSERT_TRUE(right().gather_progress().is_done());
    right().on_gather_click();
    EXPECT_TRUE(right().gather_progress().is_done());
    EXPECT_FLOAT_EQ(game_->gather_magic_elapsed(), 30.0f);
}

TEST_F(RightButtonsTest, GatheredPrizesArePaidAsAClickPaysThemAndWaterWithoutRoomStays) {
    storage_levels("location_1", "water_storage", 2, 2);
    user_->set_geather_magic(true);
    game_->bonuses()->perk_geather_magic_level = 2;
    sun_vale::Farm& f = farm();
    // At level 1 the two units of water added next fill the storage, which the assertion confirms;
    // without that the water prize would be collected at the first click.
    f.water_storage().set_level(1);
    for (int i = 0; i < 2; ++i) game_->add_to_inventory(boost::make_shared<sun_vale::Water>());
    ASSERT_TRUE(sun_vale::Water().storage_full(*game_));
    PrizeListener listener;
    game_->events().add_listener(&listener);
    for (const auto& [cell, name] : {std::pair<int, const char*>{3, "water_prize"}, {7, "gold_prize"}}) {
        auto prize = boost::make_shared<sun_vale::DroppedItem>();
        prize->init(name);
        f.mutable_prizes()[cell] = prize;
    }
    game_->add_gather_magic_time(30.0f);
    field_frame();
    right().on_gather_click();
    // Only the gold is paid, though the water lies in the lower cell: a prize that can't be taken
    // doesn't stop the ones after it. One prize gathered is enough to use up the whole charge.
    EXPECT_EQ(listener.names, std::vector<std::string>{"gold_prize"});
    ASSERT_EQ(f.prizes().size(), 1u) << "no storage room and no thirsty plant: the water stays";
    EXPECT_FLOAT_EQ(game_->gather_magic_elapsed(), 0.0f) << "something was gathered";

    // Level 2 makes room, and after a fresh charge the water left behind is paid through the same
    // event.
    f.water_storage().set_level(2);
    game_->add_gather_magic_time(30.0f);
    field_frame();
    right().on_gather_click();
    EXPECT_TRUE(f.prizes().empty());
    EXPECT_EQ(listener.names, (std::vector<std::string>{"gold_prize", "water_prize"})) << "the water is paid";
    EXPECT_FLOAT_EQ(right().gather_progress().progress(), 0.0f);
    // The listener is a local object registered by pointer, so it is taken off before it goes out
    // of scope.
    game_->events().remove_listener(&listener);
}

// The stopwatch takes a plain function, which can't capture a test's local, so the time is kept at
// file level. It moves only when a test sets it.
std::int64_t g_fire_clock = 0;
std::int64_t fire_clock_now() { return g_fire_clock; }

TEST_F(RightButtonsTest, TheFireKillsEveryBugOnceRechargedAndTheHelperIsFree) {
    // The value outlives a test, so a repeated run in the same process would otherwise begin at
    // 2000.
    g_fire_clock = 0;
    user_->set_robin_fire(true);
    auto helper = boost::make_shared<sun_vale::Helper>(sun_vale::StopwatchClock{&fire_clock_now, 1000});
    game_->set_helper(helper);
    sun_vale::Farm& f = farm();
    for (float x : {100.0f, 200.0f, 300.0f}) f.add_bug("ant", sun_vale::Bug::PointF(x, 300.0f));
    game_->add_robin_fire_time(30.0f);
    field_frame();
    ASSERT_TRUE(right().fire_progress().is_done());
    // The charge is full but the clock still reads 0, when the new helper counts as busy: the
    // click is refused and the charge is kept.
    right().on_fire_click();
    EXPECT_TRUE(right().fire_progress().is_done()) << "the helper was just called: busy";

    // Moving the clock frees the helper, and the same click now works at once: each bug's life
    // drops to 0, the recharge restarts from 0 and a fire effect joins the farm's controllers.
    g_fire_clock = 2000;
    right().on_fire_click();
    for (const auto& bug : f.bugs()) EXPECT_FLOAT_EQ(bug->life(), 0.0f);
    EXPECT_FLOAT_EQ(right().fire_progress().progress(), 0.0f);
    EXPECT_FLOAT_EQ(game_->robin_fire_elapsed(), 0.0f);
    ASSERT_FALSE(f.effect_controllers().empty());
    EXPECT_TRUE(boost::dynamic_pointer_cast<sun_vale::HelperFireController>(f.effect_controllers().back()));
    game_->set_helper(nullptr);
}

// The flag in quests_info is the source and the highlight follows it in on_update. The click
// clears both immediately, before any frame is stepped, while the quest screen appears only after
// the frames that follow.
TEST_F(ItemStatTest, ANewQuestLightsTheQuestButtonUntilItsClickWhichOpensTheQuests) {
    push_panel_screen();
    sun_vale::LeftButtonsControl& left = panel_->left_buttons();
    left.on_update(0.01f);
    EXPECT_FALSE(left.quest_highlight().is_visible());
    game_->quests_info().set_has_new_quest(true);
    left.on_update(0.01f);
    EXPECT_TRUE(left.quest_highlight().is_visible());
    left.on_quest_click();
    EXPECT_FALSE(left.quest_highlight().is_visible());
    EXPECT_FALSE(game_->quests_info().has_new_quest());
    step(2);
    EXPECT_EQ(system().top_screen_name(), "quest_screen");
    system().pop_screen();
    step(2);
    left.on_quest_click();
    step(2);
    EXPECT_EQ(system().top_screen_name(), "quest_screen") << "even with no new quest";
    system().pop_screen();
    step(1);
    panel_->detach_from_parent();
    system().pop_screen();
    step(1);
}

TEST_F(ItemStatTest, TheMenuButtonsRequestReachesTheFarm) {
    // The game's own panel, made by the views.
    class OwnPanelViews : public PanelViews {
    public:
        // The game asks its views for the panel, so this object has to exist before the first
        // item_stat_control() call below. The fixture's own panel_ is a different one, and the
        // farm wouldn't see its request.
        boost::shared_ptr<sun_vale::ItemStatSink> make_item_stat_control(sun_vale::Game& game) override {
            return boost::make_shared<sun_vale::ItemStatControl>(game);
        }
    } views;
    auto panel = boost::dynamic_pointer_cast<sun_vale::ItemStatControl>(game_->item_stat_control());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(farm().menu_requested());
    panel->left_buttons().on_menu_click();
    EXPECT_TRUE(farm().menu_requested());
    // Clearing through the farm also clears the panel's flag, so one click doesn't ask for the
    // menu again.
    farm().clear_menu_request();
    EXPECT_FALSE(panel->menu_requested());
}

}  // namespace

// The saved-game slots and the screens around them: slot descriptions (local time, years, day 0,
// unknown difficulty, a time that does not convert), the rows of the save and load screens and
// their gap, saving (at once, after the question, a failed save), loading (asked from the menu,
// at once from the new-or-continue screen, modes without slots, the no-slots text), and the
// in-game menu's closing and exit.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdlib>
#include <ctime>
#include <string>

#include "adventure/core/wander_trail_scene.h"
#include "farm/base/saved_slots.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/save_game_screen.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/new_or_continue_game_screen.h"
#include "farm/screens/travel/global_map_screen.h"
#include "front_end_fixture.h"
#include "kestrel/gui/buttons/basic_button.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/gui/text/text_spot.h"
#include "platform/os/file_system.h"
#include "platform/text/conversion.h"

namespace farm_app_test {
namespace {

using sun_vale::GameMenuScreen;
using sun_vale::LoadGameScreen;
using sun_vale::MessageScreen;
using sun_vale::SavedSlotInfo;
using sun_vale::SavedSlots;
using sun_vale::SaveGameScreen;

// 5 March 2012, 09:07 UTC as a file time.
constexpr std::uint32_t kMarchLow = 1386877440u;
constexpr std::uint32_t kMarchHigh = 30210735u;

class SlotScreensOpener : public sun_vale::SVBasicScreen {
public:
    explicit SlotScreensOpener(sun_vale::App* app) : SVBasicScreen(*app->screen_system(), "", "opener") {}
};

class SavedSlotsTest : public FrontEndTest {
protected:
    SavedSlotsTest() : opener_(app.get()) {
        previous_tz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        had_tz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        set_text("root/save_slot/@text",
                 u"%difficult% day %game_day% %save_day%.%save_month%.%save_year% %save_hour%:%save_min%");
        set_text("root/save_slot/@sb", u"day %game_day%");
        set_text("root/save_slot/@empty_text", u"empty");
        set_text("root/load_slot/@autosave", u"Autosave");
        set_text("root/load_slot/@no_slots", u"No saved games");
        set_text("root/button/difficult/@casual", u"Casual");
        set_text("root/button/difficult/@hardcore", u"Hardcore");
        set_text("root/button/difficult/@unknown", u"?");
        user_ = log_in(u"Ann");
    }
    ~SavedSlotsTest() override {
        if (had_tz_) setenv("TZ", previous_tz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void click(sun_vale::SVStringButton& button) {
        button.set_selected(true);
        button.set_selected(false);
    }
    static std::u16string caption(sun_vale::SVStringButton& button) {
        return button.caption()->markup(quill::kestrel::BasicButton::normal).text();
    }
    sun_vale::SavedGames& store() { return *session().saved_games(); }
    // A running career game holding that money.
    void play(std::int32_t money) {
        store().new_game("adventure");
        game()->set_money(money);
        // A slot's record is filled only in a table that was read.
        store().slots();
    }

    SlotScreensOpener opener_;
    boost::shared_ptr<sun_vale::User> user_;

private:
    std::string previous_tz_;
    bool had_tz_ = false;
};

TEST_F(SavedSlotsTest, SlotDescriptions) {
    SavedSlots table;
    table.at(0) = SavedSlotInfo{1, 0, kMarchLow, kMarchHigh};
    table.at(1) = SavedSlotInfo{7, 12, kMarchLow, kMarchHigh};
    table.at(2) = SavedSlotInfo{0, 3, 0u, 0xFFFFFFFFu};
    const struct {
        std::int32_t index;
        bool long_form;
        bool full_year;
        const char16_t* text;
    } cases[] = {
        {0, true, true, u"Hardcore day 1 05.03.2012 09:07"},
        {0, true, false, u"Hardcore day 1 05.03.12 09:07"},
        {0, false, true, u"day 1"},
        {1, true, true, u"? day 12 05.03.2012 09:07"},
        {2, true, true, u"empty"},  // the time does not convert
        {3, true, true, u"empty"},  // an empty record
        {5, true, true, u"empty"},  // past the table
        {-1, true, true, u"empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sun_vale::slot_description(&table, c.index, c.long_form, c.full_year), c.text) << c.index;
    EXPECT_EQ(sun_vale::slot_description(nullptr, 0, true, true), u"empty");
}

TEST_F(SavedSlotsTest, ANewCareerTableGivesFiveSaveRowsAndOnlyTheAutosaveRowToLoad) {
    play(10);
    SaveGameScreen save(session());
    ASSERT_EQ(save.slots().row_count(), 5u);
    for (std::size_t row = 0; row < 5; ++row) {
        EXPECT_EQ(caption(save.slots().row_button(row)), std::u16string(1, u'1' + row) + u". empty");
        // The button says it once; the line above stays blank.
        EXPECT_EQ(save.slots().row_text(row)->text_spot().text(), u"");
        EXPECT_EQ(save.slots().row_number(row), static_cast<int>(row));
    }
    LoadGameScreen load(session(), "adventure", "");
    ASSERT_EQ(load.slots().row_count(), 1u);
    EXPECT_EQ(caption(load.slots().row_button(0)), u"Autosave");
    EXPECT_EQ(load.slots().row_text(0), nullptr);
    EXPECT_TRUE(load.no_slots_shown());
    EXPECT_EQ(load.no_slots_text(), u"No saved games");
}

TEST_F(SavedSlotsTest, LoadRowsSkipEmptySlotsAndKeepTheirNumbers) {
    play(10);
    ASSERT_TRUE(store().save_slot(0));
    ASSERT_TRUE(store().save_slot(2));
    LoadGameScreen load(session(), "adventure", "");
    ASSERT_EQ(load.slots().row_count(), 3u);
    const int numbers[] = {0, 1, 3};
    for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(load.slots().row_number(row), numbers[row]);
    EXPECT_EQ(caption(load.slots().row_button(1)).substr(0, 3), u"1. ");
    EXPECT_EQ(caption(load.slots().row_button(2)).substr(0, 3), u"3. ");
    EXPECT_EQ(load.slots().row_text(2)->text_spot().text(), u"day 1");
    EXPECT_FALSE(load.no_slots_shown());
}

// The slot names the day the head-up display showed: between days the next one, on the farm the
// day being played.
TEST_F(SavedSlotsTest, ASlotNamesTheDayThePlayerIsOn) {
    play(10);
    ASSERT_TRUE(store().save_slot(0));
    game()->next_day();
    ASSERT_TRUE(store().save_slot(1));
    game()->enter_farm();
    ASSERT_TRUE(store().save_slot(2));
    SaveGameScreen save(session());
    EXPECT_EQ(save.slots().row_text(0)->text_spot().text(), u"day 1");
    EXPECT_EQ(save.slots().row_text(1)->text_spot().text(), u"day 2");
    EXPECT_EQ(save.slots().row_text(2)->text_spot().text(), u"day 1");
    EXPECT_EQ(caption(save.slots().row_button(1)).substr(0, 15), u"2. Casual day 2");
}

// The line above a slot says where its game was saved, read from the slot's file: the town, the
// farm, the farm shop, the map, or the hidden-object scene that ran. A save with that scene still
// loads whole; a file from before the scene was noted names its location alone, and a location
// without words, or a file that does not read, leaves the place out.
TEST_F(SavedSlotsTest, ASlotLineSaysWhereItsGameWasSaved) {
    set_text("root/save_slot/@sb_place", u"day %game_day%, %place%");
    set_text("root/save_slot/locations/@location_1", u"Meadowbrook");
    set_text("root/save_slot/places/@town", u"%location% town");
    set_text("root/save_slot/places/@farm", u"%location% farm");
    set_text("root/save_slot/places/@shop", u"%location% shop");
    set_text("root/save_slot/places/@map", u"%location% map");
    set_text("root/save_slot/places/@scene", u"%location%: %scene%");
    set_text("root/save_slot/scenes/hidden_object_1/@pantry", u"pantry");
    play(10);
    game()->set_location("location_1");
    const auto save_in_scene = [this](std::int32_t slot, const char* scene_name) {
        const auto hidden_game = boost::make_shared<sun_vale::HiddenMiniGameGame>();
        hidden_game->set_name("hidden_object_1");
        hidden_game->set_current_scene(boost::make_shared<quill::wander_trail::WanderTrailScene>(scene_name));
        session().set_game(hidden_game, false);
        EXPECT_TRUE(store().save_slot(slot));
        session().detach_game();
    };
    ASSERT_TRUE(store().save_slot(0));
    game()->enter_town();
    save_in_scene(1, "pantry");
    save_in_scene(2, "attic");  // a scene without words of its own
    ASSERT_TRUE(store().save_slot(3));
    game()->leave_town();
    game()->enter_farm();
    game()->set_in_shop(true);
    ASSERT_TRUE(store().save_slot(4));
    const auto lines = [this] {
        LoadGameScreen load(session(), "adventure", "");
        std::vector<std::u16string> shown;
        for (std::size_t row = 1; row < load.slots().row_count(); ++row) shown.push_back(load.slots().row_line(row));
        return shown;
    };
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"day 1, Meadowbrook map", u"day 1, Meadowbrook: pantry",
                                                    u"day 1, Meadowbrook town", u"day 1, Meadowbrook town",
                                                    u"day 1, Meadowbrook shop"}));
    game()->set_in_shop(false);
    ASSERT_TRUE(store().save_slot(4));
    EXPECT_EQ(lines().back(), u"day 1, Meadowbrook farm");

    // The scene's save loads, back in the scene's location.
    ASSERT_TRUE(store().load_slot("adventure", 1));
    EXPECT_EQ(game()->current_location(), "location_1");

    // A file from before the note and the check (its record alone, which ends before the note's
    // names), another location, and damage.
    const std::string pantry = store().slot_path("adventure", 1);
    const std::string bytes = sunvale_test::file_bytes(pantry);
    const std::size_t note = bytes.rfind("hidden_object_1");
    ASSERT_NE(note, std::string::npos);
    sunvale_test::write_bytes(pantry, bytes.substr(0, note - 4));
    game()->set_location("location_2");
    ASSERT_TRUE(store().save_slot(3));
    sunvale_test::write_bytes(store().slot_path("adventure", 4), "cut");
    const std::vector<std::u16string> shown = lines();
    EXPECT_EQ(shown[1], u"day 1, Meadowbrook town");
    EXPECT_EQ(shown[3], u"day 1");
    EXPECT_EQ(shown[4], u"day 1");
}

TEST_F(SavedSlotsTest, ANewRowGapRebuildsTheRowsInOrder) {
    play(10);
    ASSERT_TRUE(store().save_slot(1));
    SaveGameScreen save(session());
    for (int gap : {5, 12}) {
        set_property(sun_vale::SavedSlotList::kPanelPath, "slots_offset_y", std::to_string(gap));
        auto& slots = save.slots();
        ASSERT_EQ(slots.gap(), gap);
        ASSERT_EQ(slots.row_count(), 5u);
        const int row_height = slots.row_text(0)->dimensions().height + slots.row_button(0).dimensions().height;
        EXPECT_EQ(slots.row_text(1)->position().y, row_height + gap);
        EXPECT_EQ(slots.row_button(1).position().y, row_height + gap + slots.row_text(1)->dimensions().height);
        EXPECT_EQ(caption(slots.row_button(1)).substr(0, 3), u"2. ");
        EXPECT_NE(caption(slots.row_button(1)), u"2. empty");
    }
}

// Saving into an empty slot asks nothing; the menu then closes and the notice shows.
TEST_F(SavedSlotsTest, AnEmptySlotSavesAtOnceAndTheMenuShowsTheNotice) {
    play(10);
    system().push_screen(&opener_);
    GameMenuScreen menu(session());
    system().push_modal_screen(&menu);
    step();
    click(menu.button(GameMenuScreen::save));
    step();
    ASSERT_NE(menu.save_screen(), nullptr);
    click(menu.save_screen()->slots().row_button(0));
    step(3);
    EXPECT_EQ(stack_names(), "opener message_screen");
    auto* notice = dynamic_cast<MessageScreen*>(system().top_screen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text_key(), "root/save_slot/@successfully_saved");
    EXPECT_EQ(menu.save_screen(), nullptr);
    EXPECT_FALSE(store().slots().at(0).empty());
}

TEST_F(SavedSlotsTest, AUsedSlotAsksAndNoKeepsIt) {
    play(10);
    ASSERT_TRUE(store().save_slot(1));
    const SavedSlotInfo before = store().slots().at(1);
    game()->set_money(99);
    system().push_screen(&opener_);
    SaveGameScreen save(session());
    system().push_modal_screen(&save);
    step();
    save.select_row(1);
    step(2);
    ASSERT_NE(save.question(), nullptr);
    EXPECT_EQ(save.question()->text_key(), "root/save_slot/@confirm");
    save.question()->choose(MessageScreen::no);
    step(2);
    EXPECT_EQ(stack_names(), "opener save_game_screen");
    EXPECT_EQ(save.question(), nullptr);
    EXPECT_EQ(save.pending_slot(), -1);
    EXPECT_FALSE(save.saved());
    EXPECT_EQ(store().slots().at(1).time(), before.time());
    // Yes overwrites and closes.
    save.select_row(1);
    step(2);
    ASSERT_NE(save.question(), nullptr);
    save.question()->choose(MessageScreen::yes);
    step(2);
    EXPECT_TRUE(save.saved());
    EXPECT_EQ(stack_names(), "opener");
}

// The slot file cannot be written (a folder stands in its place): the menu stays, without the
// success notice, and the player is told the game was not saved, and where.
TEST_F(SavedSlotsTest, AFailedSaveLeavesTheMenuOpenAndSaysSo) {
    set_text("root/save_slot/@failed", u"Not saved to %file%.");
    play(10);
    platform::os::create_folders(store().slot_path("adventure", 0));
    system().push_screen(&opener_);
    GameMenuScreen menu(session());
    system().push_modal_screen(&menu);
    step();
    click(menu.button(GameMenuScreen::save));
    step();
    menu.save_screen()->select_row(0);
    step(3);
    EXPECT_EQ(stack_names(), "opener game_menu_screen message_screen");
    auto* notice = dynamic_cast<MessageScreen*>(system().top_screen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text_key(), "root/save_slot/@failed");
    EXPECT_EQ(notice->text().text_spot().text(),
              u"Not saved to " + platform::text::narrow_to_wide(store().slot_path("adventure", 0)) + u".");
    EXPECT_TRUE(store().slots().at(0).empty());
}

// From the menu a row asks first; yes goes to the main menu, which loads the second slot.
TEST_F(SavedSlotsTest, LoadingFromTheMenuAsksThenTheMainMenuLoads) {
    play(10);
    ASSERT_TRUE(store().save_slot(0));
    game()->set_money(20);
    ASSERT_TRUE(store().save_slot(1));
    game()->set_money(30);
    system().push_screen(&opener_);
    GameMenuScreen menu(session());
    system().push_modal_screen(&menu);
    step();
    click(menu.button(GameMenuScreen::load));
    step();
    ASSERT_NE(menu.load_screen(), nullptr);
    LoadGameScreen& load = *menu.load_screen();
    load.select_row(2);
    step(2);
    ASSERT_NE(load.question(), nullptr);
    EXPECT_EQ(load.question()->text_key(), "root/load_slot/@confirm");
    EXPECT_EQ(game()->money(), 30) << "nothing loaded before the answer";
    load.question()->choose(MessageScreen::yes);
    step();
    finish_load();
    step(2);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 20) << "row 2 is the second slot";
    EXPECT_EQ(session().pending_adventure_slot(), -1);
    // The game was kept before its first show: the map enters the career's first town.
    EXPECT_EQ(stack_names(), "main_menu_screen global_map_screen town_screen");
}

TEST_F(SavedSlotsTest, FromNewOrContinueTheAutosaveRowLoadsAtOnce) {
    play(44);
    ASSERT_TRUE(store().autosave());
    store().drop_game();
    system().push_screen(&opener_);
    session().new_or_continue("adventure");
    step();
    auto* choice = dynamic_cast<sun_vale::NewOrContinueGameScreen*>(system().top_screen());
    ASSERT_NE(choice, nullptr);
    click(choice->button(sun_vale::NewOrContinueGameScreen::load_button));
    step();
    ASSERT_NE(choice->load_screen(), nullptr);
    choice->load_screen()->select_row(0);
    step();
    finish_load();
    step(2);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->money(), 44);
    EXPECT_EQ(stack_names(), "main_menu_screen global_map_screen town_screen") << "no question was asked";
}

TEST_F(SavedSlotsTest, OnlyTheCareerAndChampionshipsHaveRows) {
    play(10);
    ASSERT_TRUE(store().save_slot(0));
    LoadGameScreen other(session(), "bonus", "");
    EXPECT_EQ(other.slots().row_count(), 0u);
    other.load_row(1);
    EXPECT_EQ(session().pending_adventure_slot(), -1);
    EXPECT_EQ(session().pending_championship_slot(), -1);
}

// The screen's own table decides whether "no saved games" shows, not the career's.
TEST_F(SavedSlotsTest, TheNoSlotsTextReadsTheScreensOwnTable) {
    store().new_championship_game("champing", "spring");
    store().championship_slots("spring");
    ASSERT_TRUE(store().save_slot(0));
    LoadGameScreen spring(session(), "champing", "spring");
    EXPECT_FALSE(spring.no_slots_shown()) << "the career has no saves, the championship has";
    ASSERT_EQ(spring.slots().row_count(), 2u);
    spring.load_row(1);
    EXPECT_EQ(session().pending_championship(), "spring");
    EXPECT_EQ(session().pending_championship_slot(), 1);
    LoadGameScreen autumn(session(), "champing", "autumn");
    EXPECT_TRUE(autumn.no_slots_shown());
}

TEST_F(SavedSlotsTest, EscapeAndBackCloseTheMenuAtOnce) {
    play(10);
    system().push_screen(&opener_);
    for (bool escape : {true, false}) {
        GameMenuScreen menu(session());
        system().push_modal_screen(&menu);
        step(2);
        if (escape) menu.on_escape();
        else click(menu.button(GameMenuScreen::back));
        step();
        EXPECT_EQ(stack_names(), "opener") << escape;
    }
}

// Over a mini-game the menu writes the profile and the autosave itself; ending the game then
// writes nothing again.
TEST_F(SavedSlotsTest, ExitFromAMiniGamesMenuSavesOnce) {
    play(10);
    system().push_screen(&opener_);
    GameMenuScreen menu(session(), &system());
    system().push_modal_screen(&menu);
    step();
    const std::string autosave = store().autosave_path("adventure");
    ASSERT_FALSE(platform::os::file_exists(autosave));
    click(menu.button(GameMenuScreen::exit));
    EXPECT_TRUE(platform::os::file_exists(autosave));
    EXPECT_TRUE(session().end_game_pending());
    EXPECT_TRUE(session().already_saved());
    step();
    EXPECT_EQ(stack_names(), "opener");
    platform::os::delete_file(autosave);
    session().end_game();
    EXPECT_FALSE(platform::os::file_exists(autosave)) << "not written a second time";
}

TEST_F(SavedSlotsTest, ExitFromTheGameAsksToLeaveWithoutSaving) {
    play(10);
    system().push_screen(&opener_);
    GameMenuScreen menu(session());
    system().push_modal_screen(&menu);
    step();
    click(menu.button(GameMenuScreen::exit));
    EXPECT_TRUE(session().end_game_pending());
    EXPECT_FALSE(session().already_saved());
    EXPECT_FALSE(platform::os::file_exists(store().autosave_path("adventure")));
}

// The map opens the menu on Escape; after the menu's exit the map leaves too, down to the screen
// below, and a pending load keeps it where it is.
TEST_F(SavedSlotsTest, TheMapOpensTheMenuAndLeavesAfterItsExit) {
    play(10);
    game()->set_auto_start_location("");
    system().push_screen(&opener_);
    sun_vale::GlobalMapScreen map(session());
    system().push_screen(&map);
    step();
    map.on_escape();
    step();
    ASSERT_NE(map.game_menu(), nullptr);
    EXPECT_EQ(stack_names(), "opener global_map_screen game_menu_screen");
    click(map.game_menu()->button(GameMenuScreen::exit));
    step(3);
    EXPECT_EQ(stack_names(), "opener");
    EXPECT_EQ(map.game_menu(), nullptr);

    session().set_end_game_pending(false);
    system().push_screen(&map);
    step();
    map.on_escape();
    step();
    session().set_pending_adventure_slot(1);
    session().set_end_game_pending(true);
    map.game_menu()->on_escape();
    step(2);
    EXPECT_EQ(stack_names(), "opener global_map_screen") << "the main menu's load comes first";
    session().set_pending_adventure_slot(-1);
    session().set_end_game_pending(false);
}

}  // namespace
}  // namespace farm_app_test

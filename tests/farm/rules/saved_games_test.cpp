// The saved-games store: the held game, autosaves and slots per key, slot tables and the files
// of damaged or failed saves.
#include "farm/rules/saved_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "farm/pests/helper.h"
#include "farm/plants/items_fixtures.h"
#include "farm/rules/game.h"
#include "platform/os/file_system.h"

using namespace farm_test;
using sun_vale::SavedGames;
using sun_vale::SavedSlotInfo;
using sun_vale::SavedSlots;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

// A game-wide item whose record cannot be written: a game holding one fails half-way through
// its save.
class UnwritableItem : public items_test::CountingItem {
public:
    UnwritableItem() : CountingItem("unwritable", "unwritable") {}
    // Returns the derived type, so a copy made through clone() refuses to be written as well.
    Ptr clone() const override { return boost::make_shared<UnwritableItem>(); }
    // The exception starts inside the game's own save, and the store has to turn it into a false
    // result instead of letting it reach the caller.
    quill::io::OStream& save(quill::io::OStream&) const override {
        throw std::runtime_error("the item could not be written");
    }
};

// Gives each test a scratch folder and a store working in it. Tests open further stores on the
// same folder to prove that data comes back from disk and not from memory.
class SavedGamesTest : public items_test::ItemsTest {
protected:
    SavedGamesTest() : store(user_folder(), nullptr, games_for_tester()) {}

    std::string user_folder() const { return temp.at("profiles/0"); }
    // Needs a held game. The reference belongs to that game, so fetch it anew after a new game, a
    // load or a drop.
    sun_vale::Game& game() { return *store.game(); }
    static void play_days(sun_vale::Game& game, std::int32_t days) {
        for (std::int32_t i = 0; i < days; ++i) game.next_day();
    }
    // A held adventure game with some content.
    sun_vale::Game& start(std::int32_t difficulty, std::int32_t day) {
        store.new_game("adventure");
        game().set_difficulty(difficulty);
        play_days(game(), day);
        // Money is set after the days are played, so nothing that happens in them can alter the
        // 31415 that tests look for.
        game().set_money(31415);
        return game();
    }

    // Declared before the store because the store's constructor argument comes from user_folder(),
    // which reads this member. Members are built in order of declaration, so swapping the two
    // would use the folder before it exists.
    sunvale_test::ScratchFolder temp;
    SavedGames store;
};

// A game file as written before files carried a check: the record alone.
std::string without_check(const std::string& bytes) {
    // The check is the last 16 bytes of a file: an 8-byte marker and 8 bytes more.
    constexpr std::size_t kCheckBytes = 16;
    EXPECT_EQ(bytes.compare(bytes.size() - kCheckBytes, 8, "SVCHECK1"), 0);
    return bytes.substr(0, bytes.size() - kCheckBytes);
}

// Directory iteration has no promised order, hence the sort. Comparing the whole list also reveals
// leftover files that a test for single names would not notice.
std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SavedGamesTest, AFreshUserHasNoAutosaveAndFiveEmptySlotsInEachTable) {
    EXPECT_FALSE(store.has_game());
    EXPECT_FALSE(store.autosave_exists("adventure"));
    EXPECT_FALSE(store.championship_autosave_exists("champing", "spring"));
    // No game is held at this point, yet both tables are available with all five records empty.
    for (SavedSlots* table : {&store.slots(), &store.championship_slots("spring")}) {
        ASSERT_EQ(table->size(), 5);
        for (std::int32_t i = 0; i < 5; ++i) EXPECT_TRUE(table->at(i).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(user_folder())) << "asking writes nothing";
}

TEST_F(SavedGamesTest, NewGamesOfAModeAndAChampionshipStarts) {
    store.new_game("adventure");
    ASSERT_TRUE(store.has_game());
    EXPECT_EQ(game().mode_name(), "adventure");

    // Replaces the adventure game held so far. The store reports the mode and championship of the
    // new one, and dropping the game empties both names.
    store.new_championship_game("champing", "spring");
    EXPECT_EQ(game().mode_name(), "champing");
    EXPECT_EQ(game().championship_name(), "spring");
    EXPECT_EQ(store.mode(), "champing");
    EXPECT_EQ(store.championship(), "spring");

    store.drop_game();
    EXPECT_FALSE(store.has_game());
    EXPECT_EQ(store.mode(), "");
    EXPECT_EQ(store.championship(), "");
}

TEST_F(SavedGamesTest, AnAutosaveReadsBackWithItsHolderPointingAtTheLoadedGame) {
    start(1, 9);
    ASSERT_TRUE(store.autosave());
    const std::string path = user_folder() + "/saved_games/adventure/autosave.game";
    const std::string bytes = file_bytes(path);
    // The stream's name takes 17 bytes and a 4-byte number follows, so the game's own version
    // begins at offset 17 + 4 = 21.
    EXPECT_EQ(bytes.compare(0, 17, "quill::io::Stream"), 0);
    EXPECT_EQ(bytes.substr(21, 4), le32(10)) << "the game's version follows the header";
    // The file names the holder's class as text. The test for damaged saves alters this name to
    // get a class that cannot be found.
    EXPECT_NE(bytes.find("class quill::sun_vale::GameHolder"), std::string::npos);

    // A second store shares only the folder with the first, so everything it returns has been read
    // from the file.
    SavedGames other(user_folder(), nullptr, games_for_tester());
    EXPECT_TRUE(other.autosave_exists("adventure"));
    ASSERT_TRUE(other.load_autosave("adventure"));
    sun_vale::Game& loaded = *other.game();
    EXPECT_NE(&loaded, &game());
    EXPECT_EQ(loaded.day(), 9);
    EXPECT_EQ(loaded.difficulty(), 1);
    EXPECT_EQ(loaded.money(), 31415);
    ASSERT_TRUE(loaded.game_holder());
    EXPECT_EQ(loaded.game_holder()->game(), &loaded);
}

TEST_F(SavedGamesTest, SlotFourWritesItsFileAndAFiveRecordTable) {
    // Saved between farm days, the record names the day the player goes on to: the counter plus one.
    store.slots();  // the save screen shows the table before saving
    start(1, 12);
    ASSERT_TRUE(store.save_slot(4));
    const std::string folder = user_folder() + "/saved_games/adventure";
    EXPECT_EQ(folder_names(folder), (std::vector<std::string>{"slot_4.game", "slots.dat"}));

    platform::os::FileInfo info;
    // The record carries the write time of the slot file, so that file has to be complete before
    // the table is written.
    ASSERT_TRUE(platform::os::query_file(folder + "/slot_4.game", info));
    const auto ticks = static_cast<std::uint64_t>(info.times.written);
    std::string expected = "quill::io::Stream" + le32(2) + le32(0) + le32(5);
    // An empty record is five 4-byte integers, all zero.
    for (int i = 0; i < 4; ++i) expected += std::string(20, '\0');
    // The saved record: a leading 0, difficulty 1, day 12 + 1 = 13, then the 64-bit write time as
    // two halves with the low one first.
    expected += le32(0) + le32(1) + le32(13) + le32(std::uint32_t(ticks)) + le32(std::uint32_t(ticks >> 32));
    EXPECT_EQ(file_bytes(folder + "/slots.dat"), expected);

    const SavedSlotInfo& record = store.slots().at(4);
    EXPECT_FALSE(record.empty());
    EXPECT_EQ(record.time(), info.times.written);

    SavedGames other(user_folder(), nullptr, games_for_tester());
    EXPECT_EQ(other.slots().at(4).day, 13);
    ASSERT_TRUE(other.load_slot("adventure", 4));
    // Only the table shows the day plus one. The loaded game goes on with its own counter of 12.
    EXPECT_EQ(other.game()->day(), 12);
}

// The game file and the slot record are separate results. False here means that no record was
// updated, although the game file has been written.
TEST_F(SavedGamesTest, SlotsOutsideTheTableOrBeforeItIsLoadedWriteTheFileButReportFalse) {
    start(0, 3);
    const std::string folder = user_folder() + "/saved_games/adventure";
    EXPECT_FALSE(store.save_slot(0)) << "no table loaded for the key yet";
    EXPECT_TRUE(std::filesystem::exists(folder + "/slot_0.game"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/slots.dat"));

    store.slots();
    // The table has slots 0 to 4, so 5 is the first index beyond it.
    EXPECT_FALSE(store.save_slot(5));
    EXPECT_TRUE(std::filesystem::exists(folder + "/slot_5.game"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/slots.dat")) << "no table changed";
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_TRUE(store.slots().at(i).empty());

    store.drop_game();
    // With no game held there is nothing to write, and both calls report false.
    EXPECT_FALSE(store.save_slot(1));
    EXPECT_FALSE(store.autosave());
}

TEST_F(SavedGamesTest, SlotTablesReadFromTheirFile) {
    const std::string path = user_folder() + "/saved_games/adventure/slots.dat";
    const std::string head = "quill::io::Stream" + le32(2) + le32(0);
    // Builds one 20-byte record in file order. The time is given as its low and high halves, and a
    // high half of 0 makes the record count as empty.
    const auto record = [](std::int32_t difficulty, std::int32_t day, std::uint32_t low, std::uint32_t high) {
        return le32(0) + le32(difficulty) + le32(day) + le32(low) + le32(high);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<bool> empty;  // per record read
    };
    // Short tables are filled up to five records: a damaged file never takes slots away.
    const std::string full = record(1, 4, 7, 0) + record(0, 2, 5, 9) + record(0, 0, 0, 0);
    const std::string six = full + record(0, 1, 1, 1) + record(0, 1, 1, 1) + record(1, 8, 1, 1);
    // A cut at 50 bytes leaves two whole records (40 bytes) and half of the third, so record 1
    // survives and the rest are filled in empty. A table announcing six records keeps all six,
    // since five is the least and not the most.
    const Case cases[] = {
        {"a high half of 0 is empty, whatever else is set", head + le32(3) + full, {true, false, true, true, true}},
        {"-2 announces the real count",
         head + le32(std::uint32_t(-2)) + le32(6) + six,
         {true, false, true, false, false, false}},
        {"a table that breaks off keeps the records before the break",
         head + le32(5) + full.substr(0, 50),
         {true, false, true, true, true}},
        {"a negative count keeps five empty records",
         head + le32(std::uint32_t(-7)) + full,
         {true, true, true, true, true}},
        {"a file cut inside its header", head.substr(0, 10), {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        put_file(path, c.bytes);
        // A new store for each case makes sure that the table is read from the file just put
        // there.
        SavedGames fresh(user_folder(), nullptr, games_for_tester());
        SavedSlots& table = fresh.slots();
        ASSERT_EQ(table.size(), static_cast<std::int32_t>(c.empty.size())) << c.what;
        for (std::size_t i = 0; i < c.empty.size(); ++i) EXPECT_EQ(table.at(i).empty(), c.empty[i]) << c.what;
    }
    put_file(path, head + le32(3) + full);
    SavedGames fresh(user_folder(), nullptr, games_for_tester());
    EXPECT_EQ(fresh.slots().at(1).day, 2);
    // The halves join as high * 2^32 + low, here 9 and 5.
    EXPECT_EQ(fresh.slots().at(1).time(), (std::int64_t{9} << 32) | 5);

    // After a damaged table the last slot still saves, and the table is whole again.
    put_file(path, head + le32(5) + full.substr(0, 50));
    SavedGames repaired(user_folder(), nullptr, games_for_tester());
    // Loads the table, which save_slot needs in order to update a record and return true.
    repaired.slots();
    repaired.new_game("adventure");
    ASSERT_TRUE(repaired.save_slot(4));
    // That is 21 bytes of stream header, 8 for the two integers before the records, and five
    // records of 20 bytes: 129 in all.
    EXPECT_EQ(file_bytes(path).size(), 21u + 8u + 5u * 20u);
}

// Each game gets a different number of days, 1 for spring, 2 for summer and 3 for adventure, so
// the day alone tells which file was loaded.
TEST_F(SavedGamesTest, ChampionshipKeysStayApartFromTheCareerAndFromEachOther) {
    store.new_championship_game("champing", "spring");
    play_days(game(), 1);
    ASSERT_TRUE(store.autosave());
    // Tables are loaded per key, so the spring table must be asked for before its slot is saved.
    store.championship_slots("spring");
    ASSERT_TRUE(store.save_slot(0));
    store.new_championship_game("champing", "summer");
    play_days(game(), 2);
    ASSERT_TRUE(store.autosave());
    start(0, 3);
    ASSERT_TRUE(store.autosave());

    const std::string games = user_folder() + "/saved_games";
    // An adventure game uses its mode as the folder name, while a championship game joins mode and
    // championship with an underscore.
    EXPECT_EQ(folder_names(games), (std::vector<std::string>{"adventure", "champing_spring", "champing_summer"}));
    EXPECT_EQ(folder_names(games + "/champing_spring"),
              (std::vector<std::string>{"autosave.game", "slot_0.game", "slots.dat"}));
    EXPECT_TRUE(store.slots().at(0).empty());
    EXPECT_TRUE(store.championship_slots("summer").at(0).empty());
    EXPECT_FALSE(store.championship_slots("spring").at(0).empty());

    SavedGames other(user_folder(), nullptr, games_for_tester());
    ASSERT_TRUE(other.load_championship_autosave("champing", "summer"));
    EXPECT_EQ(other.game()->day(), 2);
    EXPECT_EQ(other.championship(), "summer");
    ASSERT_TRUE(other.load_championship_slot("champing", "spring", 0));
    EXPECT_EQ(other.game()->day(), 1);
    ASSERT_TRUE(other.load_autosave("adventure"));
    EXPECT_EQ(other.game()->day(), 3);
}

TEST_F(SavedGamesTest, ADamagedSaveFailsToLoadAndIsKeptAside) {
    start(1, 6);
    ASSERT_TRUE(store.autosave());
    const std::string path = user_folder() + "/saved_games/adventure/autosave.game";
    // As files were written before they carried a check, so each damage reaches the reader.
    const std::string good = without_check(file_bytes(path));
    std::string unknown_class = good;
    const std::size_t name = unknown_class.find("GameHolder");
    ASSERT_NE(name, std::string::npos);
    unknown_class[name] = 'X';
    std::string newer = good;
    // The current version is 10, as the autosave test shows, so 11 stands for a file from a later
    // program, which must be refused.
    newer.replace(21, 4, le32(11));
    // The count of farms follows the location record (version 1, the name, three flags).
    const std::string location = le32(1) + le32(10) + "location_1";
    ASSERT_NE(good.find(location), std::string::npos);
    // The three flags take one byte each, which puts the farm count 3 bytes after the name.
    const std::size_t farms = good.find(location) + location.size() + 3;
    // Confirms that the offset really holds the count of one farm before the cases overwrite it.
    // If the layout changes, the test stops here and does not damage some other field.
    ASSERT_EQ(good.substr(farms, 4), le32(1));
    std::string huge_count = good;
    huge_count.replace(farms, 4, le32(1000000));
    std::string negative_count = good;
    negative_count.replace(farms, 4, le32(std::uint32_t(-3)));

    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut inside the header", good.substr(0, 8)},
        {"an unknown class", unknown_class},
        {"a newer version", newer},
        {"a count past the data", huge_count},
        {"a negative count", negative_count},
    };
    for (const auto& c : cases) {
        write_bytes(path, c.second);
        // Clears the copy from the previous case. Otherwise the next one would be given a numbered
        // name and the comparison below would read old bytes.
        std::filesystem::remove(path + ".damaged");
        SavedGames other(user_folder(), nullptr, games_for_tester());
        // Gives the store a running game, so the checks can show that a refused load replaces
        // neither the game nor the mode.
        other.new_game("adventure");
        const sun_vale::Game* running = other.game();
        EXPECT_FALSE(other.load_autosave("adventure")) << c.first;
        EXPECT_EQ(other.game(), running) << c.first << ": the running game stays";
        EXPECT_EQ(other.mode(), "adventure") << c.first;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.first;
        EXPECT_EQ(file_bytes(path + ".damaged"), c.second) << c.first << ": the player's file is kept";
    }

    // A damaged slot is kept aside too; its record still shows the saved day.
    store.slots();
    ASSERT_TRUE(store.save_slot(2));
    const std::string slot = user_folder() + "/saved_games/adventure/slot_2.game";
    const std::string cut = file_bytes(slot).substr(0, 30);
    write_bytes(slot, cut);
    SavedGames other(user_folder(), nullptr, games_for_tester());
    EXPECT_FALSE(other.load_slot("adventure", 2));
    EXPECT_FALSE(other.has_game());
    EXPECT_EQ(file_bytes(slot + ".damaged"), cut);
    EXPECT_EQ(other.last_damaged(), slot) << "the session tells the player of it";
    // The record lives in slots.dat, apart from the broken game file, so it still shows day 6 + 1
    // = 7.
    EXPECT_EQ(other.slots().at(2).day, 7);

    // The same slot saved and damaged again, twice: every damaged copy stays, numbered.
    for (std::size_t keep : {40u, 50u}) {
        // The failed load moved the slot file away, so it is saved anew each time. The different
        // lengths, 40 and 50, identify the copies afterwards.
        ASSERT_TRUE(store.save_slot(2));
        write_bytes(slot, file_bytes(slot).substr(0, keep));
        EXPECT_FALSE(other.load_slot("adventure", 2)) << keep;
    }
    EXPECT_EQ(file_bytes(slot + ".damaged"), cut) << "the first copy is not replaced";
    EXPECT_EQ(file_bytes(slot + ".damaged.2").size(), 40u);
    EXPECT_EQ(file_bytes(slot + ".damaged.3").size(), 50u);

    // Asking whether a file reads whole loads nothing for play and leaves the last load's answer.
    ASSERT_TRUE(store.autosave());
    // The autosave is whole, so the answer is true, yet no game becomes held and last_damaged
    // still names the slot.
    EXPECT_TRUE(other.reads_whole(store.autosave_path("adventure"), "autosave"));
    EXPECT_FALSE(other.has_game());
    EXPECT_EQ(other.last_damaged(), slot);

    // A missing file fails without leaving anything behind.
    EXPECT_FALSE(other.load_slot("adventure", 3));
    // Each load gives its own answer: a file that is not there is no damaged file, so the earlier
    // name is cleared.
    EXPECT_TRUE(other.last_damaged().empty());
    EXPECT_FALSE(std::filesystem::exists(user_folder() + "/saved_games/adventure/slot_3.game.damaged"));
}

// A float the record holds that would become a position no integer can hold (the helper's,
// here) makes the file damaged as a bad count does: refused, kept aside, the player told.
TEST_F(SavedGamesTest, ASaveWhoseHelperStandsAtNoNumberIsRefusedAndKeptAside) {
    start(0, 1);
    auto helper = boost::make_shared<sun_vale::Helper>();
    // Both numbers have exact binary forms, and x is unusual enough for its four bytes to be
    // searched for in the file.
    helper->position() = {1234.5f, 678.25f};
    game().set_helper(helper);
    ASSERT_TRUE(store.autosave());
    const std::string path = store.autosave_path("adventure");
    // The check is removed because it would refuse the changed file by itself, and the reader's
    // own test of the position would not be reached.
    std::string bad = without_check(file_bytes(path));
    const float x = 1234.5f;
    // NaN compares false with every bound, so a range test that only asks whether a value is too
    // low or too high would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::size_t at = bad.find(std::string(reinterpret_cast<const char*>(&x), 4));
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, 4, std::string(reinterpret_cast<const char*>(&nan), 4));
    write_bytes(path, bad);

    SavedGames other(user_folder(), nullptr, games_for_tester());
    EXPECT_FALSE(other.load_autosave("adventure"));
    EXPECT_FALSE(other.has_game());
    EXPECT_EQ(file_bytes(path + ".damaged"), bad);
    EXPECT_EQ(other.last_damaged(), path);
}

TEST_F(SavedGamesTest, ASlotChangedAfterItsSaveIsRefusedByItsCheckAndOlderFilesStillLoad) {
    store.slots();
    start(1, 3);
    ASSERT_TRUE(store.save_slot(0));
    const std::string path = store.slot_path("adventure", 0);
    const std::string good = file_bytes(path);
    const std::size_t money = good.find(le32(31415));
    ASSERT_NE(money, std::string::npos);
    std::string garbled = good;
    // The new value has the same width, so the record keeps its structure and would read without
    // trouble. Only the check can tell that it was changed.
    garbled.replace(money, 4, le32(99999));
    const std::string older = without_check(good);
    std::string older_garbled = older;
    // The offset found in the full file still fits, since only the end was cut off.
    older_garbled.replace(money, 4, le32(99999));
    std::string wrong_length = good;
    // The byte 8 from the end is the first after the marker, so the marker stays intact and only
    // the stored length is altered.
    wrong_length[good.size() - 8] ^= 1;

    // Adding or cutting bytes at the end moves the marker away from its place 16 bytes before the
    // end. Such a file must still be refused and not pass for an older one without a check.
    const std::pair<const char*, std::string> refused[] = {
        {"a changed value", garbled},
        {"sixteen bytes garbled in the middle",
         good.substr(0, good.size() / 2) + std::string(16, '\x5a') + good.substr(good.size() / 2 + 16)},
        {"bytes added at the end", good + "more"},
        {"the check's length changed", wrong_length},
        {"the check cut short", good.substr(0, good.size() - 3)},
    };
    for (const auto& c : refused) {
        write_bytes(path, c.second);
        std::filesystem::remove(path + ".damaged");
        SavedGames other(user_folder(), nullptr, games_for_tester());
        EXPECT_FALSE(other.load_slot("adventure", 0)) << c.first;
        EXPECT_EQ(other.last_damaged(), path) << c.first << ": the player is told";
        EXPECT_EQ(file_bytes(path + ".damaged"), c.second) << c.first << ": the player's file is kept";
    }

    // Files from before the check load as they did, their values unchecked.
    for (const auto& [bytes, expected] : {std::pair{older, 31415}, std::pair{older_garbled, 99999}}) {
        // The garbled older file loads with 99999: with no check stored there is nothing to
        // compare the value with.
        write_bytes(path, bytes);
        SavedGames other(user_folder(), nullptr, games_for_tester());
        // Loads the slot table, without which the save below would write the file but return
        // false.
        other.slots();
        ASSERT_TRUE(other.load_slot("adventure", 0));
        EXPECT_EQ(other.game()->money(), expected);
        // Saved again, it has its check (which without_check looks for) and loads whole.
        ASSERT_TRUE(other.save_slot(0));
        without_check(file_bytes(path));
        SavedGames again(user_folder(), nullptr, games_for_tester());
        ASSERT_TRUE(again.load_slot("adventure", 0));
        EXPECT_EQ(again.game()->money(), expected);
    }
}

TEST_F(SavedGamesTest, AFailedWriteLeavesThePreviousFilesWholeAndPlayGoesOn) {
    store.slots();
    start(0, 4);
    ASSERT_TRUE(store.autosave());
    ASSERT_TRUE(store.save_slot(1));
    const std::string folder = user_folder() + "/saved_games/adventure";
    // The bytes of all three files are kept for comparison, so even a partial rewrite would be
    // noticed.
    const std::string autosave = file_bytes(folder + "/autosave.game");
    const std::string slot = file_bytes(folder + "/slot_1.game");
    const std::string table = file_bytes(folder + "/slots.dat");

    // One more day makes the game differ from what was saved, so files that stay equal show that
    // nothing new reached them.
    play_days(game(), 1);
    game().add_to_inventory(boost::make_shared<UnwritableItem>());
    EXPECT_FALSE(store.autosave());
    EXPECT_FALSE(store.save_slot(1));
    EXPECT_EQ(file_bytes(folder + "/autosave.game"), autosave);
    EXPECT_EQ(file_bytes(folder + "/slot_1.game"), slot);
    EXPECT_EQ(file_bytes(folder + "/slots.dat"), table);
    // The first save was made at day 4 and shows 5. A record updated by the failed save would show
    // 6.
    EXPECT_EQ(store.slots().at(1).day, 5) << "the record of the failed save is untouched";
    EXPECT_EQ(folder_names(folder), (std::vector<std::string>{"autosave.game", "slot_1.game", "slots.dat"}))
        << "no temporary is left";
    ASSERT_TRUE(store.has_game()) << "the game stays";

    // A newly built item is enough to name what to remove, so the object added above need not be
    // kept. The refresh then clears the emptied entry before the game is saved again.
    game().remove_from_inventory(UnwritableItem(), 1);
    game().refresh_inventories();
    EXPECT_TRUE(store.autosave());
    SavedGames other(user_folder(), nullptr, games_for_tester());
    ASSERT_TRUE(other.load_autosave("adventure"));
    // Day 4 plus the one played before the failed saves: the game kept its progress and can be
    // written once the item is gone.
    EXPECT_EQ(other.game()->day(), 5);
}

}  // namespace

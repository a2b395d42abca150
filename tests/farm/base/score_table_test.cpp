// High-score tables: ranking, one result per player, the score file, the default table and the
// one shared table per name.
#include "farm/base/score_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../app/farm_fixtures.h"
#include "farm/base/game_paths.h"

using namespace farm_test;
using sun_vale::ScoreRecord;
using sun_vale::ScoreTable;
using sunvale_test::file_bytes;

namespace {

// Checks how score tables rank results, replace a player's entry and keep themselves in a file
// below the product folder. A table without a score file is filled from the default scores of the
// current language, so the fixture writes the language document and the default scores into a
// scratch folder first. score_table() hands out one shared table per name, while a ScoreTable
// built directly is a separate copy read from the same file; the tests use both to see what was
// really saved.
class ScoreTableTest : public ::testing::Test {
protected:
    ScoreTableTest() : here(temp.root()) {
        sun_vale::reset_game_paths();
        sun_vale::set_product_folder(temp.at("product/"));
        put_file(temp.at("publisher/language_id.xml"), "<root><language lang=\"en\"/></root>");
        // The entries are out of order and partly malformed on purpose. Days read as 20, 7 and 0,
        // so ranking turns Ann, Bob, Cid into Cid, Bob, Ann, and Dan, who has no money attribute,
        // is left out.
        put_file(temp.at("xml/en/default_scores_en.xml"),
                 "<root><scores><adventure_casual>"
                 "<score. name=\"Ann\" days=\"20\" money=\"100\"/>"
                 "<score. name=\"Bob\" days=\" 07\" money=\"50\"/>"
                 "<score. name=\"Cid\" days=\"x\" money=\"10\"/>"
                 "<score. name=\"Dan\" days=\"3\"/>"
                 "</adventure_casual></scores></root>");
    }
    ~ScoreTableTest() override {
        // Shared tables outlive a test. Kept, they would give the next test these entries and a
        // path into a folder that is gone.
        sun_vale::release_score_tables();
        sun_vale::reset_game_paths();
    }
    std::string profiles() const { return temp.at("product/profiles"); }

    sunvale_test::ScratchFolder temp;
    CurrentFolder here;
};

// A player entry is replaced by the next result of the same name; passing false makes an entry
// like those of the default table, which stays.
ScoreRecord result(const char16_t* name, std::int32_t days, std::int32_t money, bool player = true) {
    ScoreRecord record;
    record.name = name;
    record.days = days;
    record.money = money;
    record.player_entry = player;
    return record;
}

std::vector<std::u16string> names(const ScoreTable& table) {
    std::vector<std::u16string> out;
    for (std::int32_t i = 0; i < table.size(); ++i) out.push_back(table.at(i).name);
    return out;
}

TEST_F(ScoreTableTest, ATwelveDayResultRanksByDaysThenMoney) {
    ScoreTable table;
    for (const ScoreRecord& r :
         {result(u"fewer days", 10, 1), result(u"more money", 12, 500), result(u"same money", 12, 300),
          result(u"less money", 12, 200), result(u"more days", 14, 9000)}) {
        table.add(r);
    }
    // add() returns the place counted from 0. Fewer days rank first, then more money, and an equal
    // result goes behind the one already there: 12 days with 300 follows the existing 12 with 300,
    // at index 3.
    EXPECT_EQ(table.add(result(u"new", 12, 300)), 3);
    EXPECT_EQ(names(table), (std::vector<std::u16string>{u"fewer days", u"more money", u"same money", u"new",
                                                         u"less money", u"more days"}));
    ScoreTable empty;
    EXPECT_EQ(empty.add(result(u"first", 99, 0)), 0);
}

TEST_F(ScoreTableTest, APlayersSecondResultReplacesTheFirstWhileDefaultEntriesStay) {
    ScoreTable table;
    table.add(result(u"Ann", 15, 0, false));
    EXPECT_EQ(table.add(result(u"Ann", 10, 0)), 0);
    // Ann's 10-day result is removed first, then 30 days ranks behind the default entry's 15,
    // giving place 1.
    EXPECT_EQ(table.add(result(u"Ann", 30, 0)), 1) << "even a worse result replaces the first";
    EXPECT_EQ(names(table), (std::vector<std::u16string>{u"Ann", u"Ann"}));
    EXPECT_FALSE(table.at(0).player_entry);
    EXPECT_EQ(table.at(1).days, 30);
    EXPECT_EQ(table.add(result(u"ann", 1, 0)), 0) << "names compare exactly";
    EXPECT_EQ(table.size(), 3);
}

TEST_F(ScoreTableTest, AResultWorseThanTenOthersMissesTheTable) {
    ScoreTable table;
    // The names run from "b" to "k". They must differ, or each result would replace the one before
    // and the table would never fill.
    for (std::int32_t day = 1; day <= 10; ++day) table.add(result(std::u16string(1, u'a' + day).c_str(), day, 0));
    const std::vector<std::u16string> before = names(table);
    EXPECT_EQ(table.add(result(u"late", 11, 0)), -1);
    EXPECT_EQ(table.add(result(u"tied", 10, 0)), -1) << "an equal result stays behind";
    EXPECT_EQ(names(table), before);
    // Zero days takes the first place and pushes out the entry with 10 days, so the last one left
    // has 9.
    EXPECT_EQ(table.add(result(u"early", 0, 0)), 0);
    EXPECT_EQ(table.size(), 10);
    EXPECT_EQ(table.at(9).days, 9);
}

TEST_F(ScoreTableTest, AFirstRequestWritesTheScoreFileFromTheDefaultTable) {
    ScoreTable& table = sun_vale::score_table("adventure_casual");
    EXPECT_EQ(&table, &sun_vale::score_table("adventure_casual")) << "one table per name";
    ASSERT_EQ(names(table), (std::vector<std::u16string>{u"Cid", u"Bob", u"Ann"})) << "Dan has no money";
    EXPECT_EQ(table.at(0).days, 0) << "\"x\" reads as 0";
    EXPECT_EQ(table.at(1).days, 7) << "\" 07\" reads as 7";
    EXPECT_FALSE(table.at(0).player_entry);
    EXPECT_EQ(table.file_path(), profiles() + "/adventure_casual.hs");
    EXPECT_TRUE(std::filesystem::exists(table.file_path()));

    EXPECT_EQ(sun_vale::score_table("champing_spring").size(), 0) << "no default node, no entries";
}

TEST_F(ScoreTableTest, RecordsRoundTripThroughTheScoreFile) {
    // The name uses letters outside ASCII, so it survives only if the file keeps the full 16-bit
    // characters.
    ScoreRecord full = result(u"\u0410\u043d\u044f", 12, 340);
    full.mode = "champing";
    full.championship = "spring";
    // Two separate slots, one of them negative, show that both position and sign survive the file.
    full.statistics[0] = 1;
    full.statistics[3] = -4;
    full.difficulty = 1;
    {
        ScoreTable& table = sun_vale::score_table("champing_spring");
        table.add(result(u"other", 20, 0));
        table.add(full);
    }
    sun_vale::release_score_tables();
    const ScoreTable again("champing_spring");
    ASSERT_EQ(again.size(), 2);
    const ScoreRecord& read = again.at(0);
    EXPECT_EQ(read.name, full.name);
    EXPECT_EQ(read.days, 12);
    EXPECT_EQ(read.money, 340);
    EXPECT_TRUE(read.player_entry);
    EXPECT_EQ(read.mode, "champing");
    EXPECT_EQ(read.championship, "spring");
    EXPECT_EQ(read.statistics[0], 1);
    EXPECT_EQ(read.statistics[3], -4);
    EXPECT_EQ(read.difficulty, 1);
    // The other record never had a mode set, so "adventure" is what an untouched record carries.
    EXPECT_EQ(again.at(1).mode, "adventure");
}

TEST_F(ScoreTableTest, AnOlderCopyOfATableNeverWritesOverNewerResults) {
    {
        // This copy is read before Eve is added and destroyed after. If it saved on destruction
        // regardless of changes, it would put back a table without her.
        ScoreTable older("adventure_casual");
        sun_vale::score_table("adventure_casual").add(result(u"Eve", 0, 999));
    }
    // The shared table is still alive here, so Eve can only be found if add() had already written
    // the file. Her 0 days tie with Cid's, and 999 money against 10 puts her first.
    const ScoreTable read("adventure_casual");
    EXPECT_EQ(read.at(0).name, u"Eve") << "the unchanged copy did not save at its end";
}

TEST_F(ScoreTableTest, AnUnreadableScoreFileIsKeptAsideAndTheDefaultsTakeItsPlace) {
    const std::string path = profiles() + "/adventure_casual.hs";
    put_file(path, "quill::io::Stream" + le32(2) + le32(3) + le32(0));
    const ScoreTable table("adventure_casual");
    EXPECT_EQ(table.size(), 3);
    // The text is 17 characters and the three numbers take 4 bytes each, 29 in all, so the file
    // set aside is complete.
    EXPECT_EQ(file_bytes(path + ".damaged").size(), 29u);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace

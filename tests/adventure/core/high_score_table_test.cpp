// The best-times table: its order, its capacity, its file and its default rows.
#include "adventure/core/high_score_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "game_base/resources/language_id.h"
#include "platform/os/file_system.h"
#include "quill/io/file_stream.h"
#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;

// Loads high_score_table from a file in a scratch folder and checks the order and number of its
// rows after loads and inserts. Rows come from the score file or, when that is absent or damaged,
// from the default XML of the current language. Tests that need a particular score file write its
// bytes themselves: a count, then for each row an integer, a name and a time. Reducing a table to
// its times lets one comparison check both order and count.
std::vector<float> table_times(const wt::high_score_table& table) {
    std::vector<float> times;
    for (const auto& row : table.entries()) times.push_back(row.time);
    return times;
}

// The current folder and the language belong to the whole process, so the destructor resets both.
// The base class is built first, which makes root() usable in the constructor, and destroyed last,
// so the scratch folder is no longer current when the base destructor runs.
class BestTimes : public sunvale_test::ScratchFolderTest {
protected:
    // The old folder has to be read in the initializer list, before the body changes it.
    BestTimes() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        quill::kestrel_game::set_language_id("en");
    }
    ~BestTimes() override {
        quill::kestrel_game::set_language_id("");
        platform::os::set_current_folder(previous_);
    }
    // Rows are written slowest first, so a sorted table cannot be the result of file order. With
    // 12 rows the text starts at P12 with 120.5 and ends at P1 with 10.5.
    void put_defaults(int rows) {
        std::string text = "<root><scores><wander_trail>";
        for (int i = rows; i >= 1; --i)
            text += "<row" + std::to_string(i) + " name=\"P" + std::to_string(i) + "\" time=\"" +
                    std::to_string(i * 10) + ".5\"/>";
        // The extra row has no time and must be skipped: three default rows plus this one load as
        // three entries.
        text += "<broken name=\"no time\"/></wander_trail></scores></root>";
        put("xml_en/default_scores_en.xml", text);
    }
    std::string file() const { return at("scores/wander_trail.hs"); }

private:
    std::string previous_;
};

TEST_F(BestTimes, TwelveDefaultRowsKeepTheTenFastestAndAreWrittenAtOnce) {
    put_defaults(12);
    wt::high_score_table table;
    table.load_from(file());
    // Of the times 10.5 to 120.5 the two slowest, 110.5 and 120.5, are dropped, which leaves 100.5
    // as the last.
    ASSERT_EQ(table.entries().size(), 10u);
    EXPECT_FLOAT_EQ(table.entries().front().time, 10.5f);
    EXPECT_EQ(table.entries().front().name, u"P1");
    EXPECT_FLOAT_EQ(table.entries().back().time, 100.5f);
    wt::high_score_table again;
    again.load_from(file());
    EXPECT_EQ(table_times(again), table_times(table)) << "read back from the file";
}

TEST_F(BestTimes, EqualTimesGoAfterAndAFullTableKeepsItsTen) {
    put_defaults(10);
    wt::high_score_table table;
    table.load_from(file());
    // insert returns the zero-based place. P1 and P2 hold places 0 and 1, so the equal time lands
    // at 2, and the full table loses its last row, 100.5.
    EXPECT_EQ(table.insert({u"same", 20.5f}), 2) << "after the equal row";
    EXPECT_EQ(table.entries()[1].name, u"P2");
    // A time slower than every row of a full table is not stored, and -1 says so.
    EXPECT_EQ(table.insert({u"slow", 500}), -1);
    EXPECT_EQ(table.entries().size(), 10u);
    // The new first row pushes out 90.5, the last one since the earlier insert, so 80.5 ends the
    // table.
    EXPECT_EQ(table.insert({u"fast", 1}), 0);
    EXPECT_EQ(table.entries().size(), 10u);
    EXPECT_FLOAT_EQ(table.entries().back().time, 80.5f) << "the former tenth is gone";
}

TEST_F(BestTimes, ACountOfMinusTwoIsFollowedByTheCount) {
    platform::os::create_folders(at("scores"));
    {
        quill::io::OFStream out(file().c_str());
        // The explicit std::int32_t fixes the width of each written value. The reader must not
        // take -2 as a number of rows but read the next integer, 2, for that.
        out.write_int(std::int32_t{-2});
        out.write_int(std::int32_t{2});
        for (float time : {3.0f, 4.0f}) {
            out.write_int(std::int32_t{0});
            out.write_wide_block(u"Zed");
            out.write_int(time);
        }
        // The file is closed before load_from opens it, so no bytes are left in a buffer.
        out.close();
    }
    wt::high_score_table table;
    table.load_from(file());
    EXPECT_EQ(table_times(table), (std::vector<float>{3.0f, 4.0f}));
}

// A time that is no number of seconds makes the file damaged too; every damaged file is kept
// aside before the defaults are written over its place.
TEST_F(BestTimes, ADamagedFileIsKeptAsideAndTheDefaultsTakeItsPlace) {
    put_defaults(3);
    // Builds a one-row file in memory. The inner block destroys the stream before the buffer's
    // text is taken.
    const auto one_row = [](float time) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            out.write_header();
            out.write_int(std::int32_t{1});
            out.write_int(std::int32_t{0});
            out.write_wide_block(u"Zed");
            out.write_int(time);
        }
        return buffer.str();
    };
    // The times are written in the order given, so a caller can produce a file whose rows are out
    // of order.
    const auto two_rows = [](float first, float second) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            out.write_header();
            out.write_int(std::int32_t{2});
            for (float time : {first, second}) {
                out.write_int(std::int32_t{0});
                out.write_wide_block(u"Zed");
                out.write_int(time);
            }
        }
        return buffer.str();
    };
    // Besides bytes that are no table at all, a time that is not a number, negative or far too
    // large counts as damage, and so do rows that do not ascend, here 9 before 8.
    const std::string cases[] = {"junk",
                                 std::string("\xff\xff\xff\x7f", 4),
                                 one_row(std::nanf("")),
                                 one_row(-5.0f),
                                 one_row(1.6e34f),
                                 two_rows(9.0f, 8.0f)};
    for (const std::string& bytes : cases) {
        put("scores/wander_trail.hs", bytes);
        // The copy set aside in the previous round is removed, so the comparison below can only
        // succeed with this round's copy. Removing a file that does not exist is no error, which
        // covers the first round.
        std::filesystem::remove(file() + ".damaged");
        wt::high_score_table table;
        table.load_from(file());
        EXPECT_EQ(table.entries().size(), 3u);
        EXPECT_EQ(sunvale_test::file_bytes(file() + ".damaged"), bytes);
    }
    // The same builder with a good time loads, so the rejections above come from the times and not
    // from the layout.
    put("scores/wander_trail.hs", one_row(7.5f));
    wt::high_score_table table;
    table.load_from(file());
    EXPECT_EQ(table_times(table), std::vector<float>{7.5f}) << "the same file with a time reads";

    // A table written empty (its defaults were missing) reads empty, and nothing is set aside.
    std::filesystem::remove(file() + ".damaged");
    std::filesystem::remove(at("xml_en/default_scores_en.xml"));
    // The count constructor supplies four zero bytes; a string literal would end at its first
    // zero.
    put("scores/wander_trail.hs", two_rows(1.0f, 2.0f).substr(0, 21) + std::string(4, '\0'));
    wt::high_score_table empty;
    empty.load_from(file());
    EXPECT_TRUE(empty.entries().empty());
    EXPECT_FALSE(std::filesystem::exists(file() + ".damaged"));
}

}  // namespace

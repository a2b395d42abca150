// Folder listings: pattern matching ignoring case, attributes, dots and missing folders.
#include "platform/os/folder_scan.h"

#include "platform/os/error.h"
#include "support/scratch_folder.h"

#include <cerrno>

namespace platform::os {
namespace {

// Runs patterns through matches_pattern directly, then scans real scratch folders with scan_folder
// and checks the entries it fills in. A scan takes one path whose last piece is the pattern, and
// its folder part is found in any letter case. Entries come back sorted without regard to case, so
// the tests can address them by index. attribute_bits then turns an entry's flags into an
// attribute mask.
TEST(FolderPattern, MatchesAsWindowsDoesIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A question mark takes exactly one character, so "q?.xml" fails on "q10.xml". A star must be
    // able to give ground: in "*a" against "banana" it has to pass two earlier letters and take
    // "banan". "*.*" also matches a name with no dot.
    const Case cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "noext", true},
        {"*.pak", "MAIN.PAK", true},
        {"*.pak", "main.pak.bak", false},
        {"*.PAK", "quest1.pak", true},
        {"q?.xml", "Q1.XML", true},
        {"q?.xml", "q10.xml", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*a", "banana", true},
        {"level_??", "LEVEL_07", true},
        {"exact.txt", "EXACT.TXT", true},
        {"exact.txt", "exact.txt2", false},
        {"*x*", "", false},
        {"\xD3\xD0\xCE\xC2\xC5\xCD\xDC*",
         "\xF3\xF0\xEE\xE2\xE5\xED\xFC"
         "1.xml",
         true},                               // windows-1251 Cyrillic
        {"\xA8*", "\xB8\xEB\xEA\xE0", true},  // Yo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        EXPECT_EQ(matches_pattern(c.pattern, c.name), c.match);
    }
}

using FolderScanTest = sunvale_test::ScratchFolderTest;

TEST_F(FolderScanTest, ListsArchivesWithTheirAttributes) {
    put("folder/main.pak", "12345");
    put("folder/Quests.PAK", "1");
    put("folder/.hidden.pak", "12");
    put("folder/readme.txt", "x");
    put("folder/levels.pak/inner.xml", "x");  // a folder whose name matches
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(scan_folder(root() + "\\FOLDER\\*.pak", entries));
    // Folders are matched by name like files, so levels.pak counts; inner.xml inside it is not
    // listed.
    ASSERT_EQ(entries.size(), 4u);

    EXPECT_EQ(entries[0].name, ".hidden.pak");
    EXPECT_TRUE(entries[0].info.hidden);
    EXPECT_EQ(entries[0].info.size, 2u);

    EXPECT_EQ(entries[1].name, "levels.pak");
    EXPECT_TRUE(entries[1].info.directory);
    EXPECT_FALSE(entries[1].info.hidden);

    EXPECT_EQ(entries[2].name, "main.pak");
    EXPECT_FALSE(entries[2].info.directory);
    EXPECT_EQ(entries[2].info.size, 5u);
    EXPECT_GT(entries[2].info.times.written, kUnixEpochTicks);

    // Comparing plain bytes would put the capital Q before "levels.pak"; ignoring case puts it
    // last.
    EXPECT_EQ(entries[3].name, "Quests.PAK");

    EXPECT_EQ(attribute_bits(entries[0].info), kAttributeHidden);
    EXPECT_EQ(attribute_bits(entries[1].info), kAttributeDirectory);
    EXPECT_EQ(attribute_bits(entries[2].info), kAttributeNormal);
    // The normal bit stands only when no other attribute does: setting read_only replaces it
    // instead of adding to it.
    entries[2].info.read_only = true;
    EXPECT_EQ(attribute_bits(entries[2].info), kAttributeReadOnly);
}

TEST_F(FolderScanTest, EveryEntryButDotsAndMissingFolders) {
    put("f/a", "");
    put("f/b/c", "");
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(scan_folder(at("f/*.*"), entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[1].name, "b");

    // The vector still holds two entries from the scan above. A folder that exists but has no
    // match is a success, and the old entries must be cleared.
    ASSERT_TRUE(scan_folder(at("f/*.none"), entries));
    EXPECT_TRUE(entries.empty());

    EXPECT_FALSE(scan_folder(at("missing/*"), entries));
    EXPECT_EQ(last_error(), ENOENT);
    // The folder exists, but nothing follows the last separator, so there is no pattern and the
    // scan fails.
    EXPECT_FALSE(scan_folder(at("f/"), entries));
}

}  // namespace
}  // namespace platform::os

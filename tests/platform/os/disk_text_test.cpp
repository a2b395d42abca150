// Names between the program's windows-1251 and the disk's UTF-8, converted only when needed.
#include "platform/os/disk_text.h"

#include "platform/os/file.h"
#include "platform/os/folder_scan.h"
#include "platform/os/path.h"
#include "support/scratch_folder.h"

namespace platform::os {
namespace {

using sunvale_test::file_bytes;

// "Ферма" in the program's windows-1251 and on disk in UTF-8.
const std::string kFarm1251 = "\xD4\xE5\xF0\xEC\xE0";
// Five letters take 5 bytes in windows-1251 and 10 in UTF-8. The short form is not valid UTF-8,
// which is how the two can be told apart.
const std::string kFarmUtf8 = "\xD0\xA4\xD0\xB5\xD1\x80\xD0\xBC\xD0\xB0";

TEST(DiskText, PiecesConvertOnlyWhenTheyNeedTo) {
    struct Case {
        std::string program;
        std::string disk;
    };
    const Case cases[] = {
        {"data/Images/a.png", "data/Images/a.png"},
        {kFarm1251 + ".sav", kFarmUtf8 + ".sav"},
        {"/home/" + kFarmUtf8 + "/" + kFarm1251, "/home/" + kFarmUtf8 + "/" + kFarmUtf8},  // mixed
        {"\xE6\x97\xA5/x", "\xE6\x97\xA5/x"},  // UTF-8 with no windows-1251 form stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_disk_text(c.program), c.disk);
        // The trip starts from the disk form because two program spellings, raw and already UTF-8,
        // can lead to the same disk name, as the mixed path shows.
        EXPECT_EQ(to_disk_text(from_disk_text(c.disk)), c.disk);  // the round trip is exact
    }
    EXPECT_EQ(from_disk_text(kFarmUtf8 + "/x"), kFarm1251 + "/x");
    EXPECT_EQ(from_disk_text("\xE6\x97\xA5"), "\xE6\x97\xA5");

    EXPECT_TRUE(is_utf8("plain"));
    EXPECT_TRUE(is_utf8(kFarmUtf8));
    EXPECT_FALSE(is_utf8(kFarm1251));
    EXPECT_FALSE(is_utf8("\xC0\x80"));          // overlong
    EXPECT_FALSE(is_utf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(is_utf8("\xD0"));              // cut short
    // The bits give 0x100000 + 0x10000 = 0x110000, one past the last code point.
    EXPECT_FALSE(is_utf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

using DiskTextFiles = sunvale_test::ScratchFolderTest;

TEST_F(DiskTextFiles, ProgramNamesFindUtf8NamesAndRawOnes) {
    put("saves/" + kFarmUtf8 + ".sav", "utf8");
    File file;
    // The name differs from the one on disk in both letter case and encoding, so the lookup has to
    // bridge the two together.
    ASSERT_TRUE(file.open(root() + "/SAVES/" + kFarm1251 + ".SAV", FileAccess::read, FileCreation::open_existing));
    file.close();

    ASSERT_TRUE(file.open(at("saves/new_" + kFarm1251), FileAccess::write, FileCreation::create_always));
    file.close();
    EXPECT_EQ(file_bytes(at("saves/new_" + kFarmUtf8)), "");

    put("raw/" + kFarm1251 + ".txt", "raw");  // a name written in the program's bytes
    ASSERT_TRUE(file.open(at("raw/" + kFarm1251 + ".txt"), FileAccess::read, FileCreation::open_existing));
    file.close();

    std::vector<FolderEntry> entries;
    ASSERT_TRUE(scan_folder(at("saves\\*.sav"), entries));
    // The folder also holds the new_ file made above, which has no extension and so does not
    // match.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, kFarm1251 + ".sav");
    // Patterns are in the program's bytes too: two bytes are two whole letters here, where in
    // UTF-8 they would be one.
    ASSERT_TRUE(scan_folder(at("saves\\") + kFarm1251.substr(0, 2) + "*", entries));
    // The vector is reused without clearing, so a count of 1 also shows that a scan replaces
    // earlier results.
    EXPECT_EQ(entries.size(), 1u);
    ASSERT_TRUE(scan_folder(at("raw/*"), entries));
    ASSERT_EQ(entries.size(), 1u);
    // Whatever name a scan returns must open the same entry again, even one stored on disk as raw
    // bytes.
    EXPECT_TRUE(file.open(at("raw/") + entries[0].name, FileAccess::read, FileCreation::open_existing));
}

}  // namespace
}  // namespace platform::os

// Path resolution: any case and separator, dot pieces, the folder cache and data paths kept in their root.
#include "platform/os/path.h"

#include "platform/os/disk_text.h"
#include "platform/os/error.h"
#include "platform/os/file.h"
#include "support/scratch_folder.h"

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::os {
namespace {

class PathTest : public sunvale_test::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        reset_path_cache();
    }
};

TEST_F(PathTest, DataStyleNameOpensTheFileInAnyCase) {
    put("data/images/a.png", "png!");
    File file;
    ASSERT_TRUE(file.open(root() + "/DATA\\Images\\A.PNG", FileAccess::read, FileCreation::open_existing));
    char bytes[8] = {};
    EXPECT_EQ(file.read(bytes, sizeof bytes), 4);
    EXPECT_STREQ(bytes, "png!");
    EXPECT_EQ(resolve_path(root() + "\\data\\images\\A.png"), at("data/images/a.png"));
}

TEST_F(PathTest, CyrillicNamesMatchInAnyCase) {
    put("данные/ёлка-ґ.txt", "1");
    // The program spells names in windows-1251; the disk in UTF-8.
    const std::string name = from_disk_text("ДАННЫЕ\\ЁЛКА-Ґ.TXT");
    ASSERT_NE(name, "ДАННЫЕ\\ЁЛКА-Ґ.TXT");
    EXPECT_EQ(resolve_path(root() + "/" + name), at("данные/ёлка-ґ.txt"));
    EXPECT_EQ(resolve_path(at("ДАННЫЕ/ЁЛКА-Ґ.TXT")), at("данные/ёлка-ґ.txt"));
    EXPECT_EQ(resolve_path(at("ДАННЫЕ/ЁЛКА-Г.TXT")), at("данные/ЁЛКА-Г.TXT"));  // Г is not Ґ
}

TEST_F(PathTest, ExactMatchWinsOverOtherCases) {
    put("d/a.txt", "lower");
    put("d/A.TXT", "upper");
    put("d/B.txt", "mixed");
    EXPECT_EQ(resolve_path(at("d/A.TXT")), at("d/A.TXT"));
    EXPECT_EQ(resolve_path(at("d/a.txt")), at("d/a.txt"));
    // With no exact match the choice among case twins is fixed: first in byte order.
    EXPECT_EQ(resolve_path(at("D/a.TXT")), at("d/A.TXT"));
    EXPECT_EQ(resolve_path(at("d/b.TXT")), at("d/B.txt"));
}

TEST_F(PathTest, DotPiecesCancelWithoutLookingAtTheDisk) {
    put("data/images/a.png", "x");
    EXPECT_EQ(resolve_path(at("Data/Missing/../Images/./A.PNG")), at("data/images/a.png"));
    EXPECT_EQ(resolve_path("a//b/../c"), "a/c");
    EXPECT_EQ(resolve_path("../x"), "../x");
}

TEST_F(PathTest, MissingPiecesKeepTheirNameUnderTheFolderFound) {
    put("data/old.txt", "x");
    EXPECT_EQ(resolve_path(at("DATA/New.txt")), at("data/New.txt"));
    EXPECT_EQ(resolve_path(at("DATA/Sub/Deeper/f")), at("data/Sub/Deeper/f"));
}

TEST_F(PathTest, CacheFollowsFilesCreatedDeletedAndRenamed) {
    put("data/file.txt", "1");
    EXPECT_EQ(resolve_path(at("DATA/FILE.TXT")), at("data/file.txt"));

    // Created after the folder was listed: a miss lists it again.
    put("data/later.txt", "2");
    EXPECT_EQ(resolve_path(at("DATA/LATER.TXT")), at("data/later.txt"));

    // The cached name went away and another case took its place.
    ASSERT_EQ(std::rename(at("data/file.txt").c_str(), at("data/File.Txt").c_str()), 0);
    EXPECT_EQ(resolve_path(at("DATA/FILE.TXT")), at("data/File.Txt"));

    // A renamed folder.
    ASSERT_EQ(std::rename(at("data").c_str(), at("Data2").c_str()), 0);
    EXPECT_EQ(resolve_path(at("DATA2/later.TXT")), at("Data2/later.txt"));
}

TEST_F(PathTest, QuietFolderListedLongAgoStillSeesNewFiles) {
    put("quiet/old.txt", "1");
    const struct timeval long_ago[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimes(at("quiet").c_str(), long_ago), 0);
    EXPECT_EQ(resolve_path(at("QUIET/OLD.TXT")), at("quiet/old.txt"));
    EXPECT_EQ(resolve_path(at("QUIET/NEW.TXT")), at("quiet/NEW.TXT"));  // a trusted miss

    put("quiet/new.txt", "2");  // moves the folder's time
    EXPECT_EQ(resolve_path(at("QUIET/NEW.TXT")), at("quiet/new.txt"));
    ASSERT_EQ(std::rename(at("quiet/old.txt").c_str(), at("quiet/Renamed.txt").c_str()), 0);
    EXPECT_EQ(resolve_path(at("QUIET/RENAMED.TXT")), at("quiet/Renamed.txt"));
}

struct RootCase {
    std::string relative;
    int error;             // 0 when allowed
    const char* expected;  // inside the root, when allowed
};

TEST_F(PathTest, DataPathsStayInsideTheirRoot) {
    put("root/images/a.png", "x");
    put("secret.txt", "x");
    // Links inside the root: one that stays in, and three that lead out (to its parent, to a
    // file beside it, and to nowhere, which a create would follow).
    ASSERT_EQ(::symlink("images", at("root/Inner").c_str()), 0);
    ASSERT_EQ(::symlink("..", at("root/Up").c_str()), 0);
    ASSERT_EQ(::symlink("../secret.txt", at("root/Leak.txt").c_str()), 0);
    ASSERT_EQ(::symlink("../made.txt", at("root/nowhere.txt").c_str()), 0);
    const RootCase cases[] = {
        {"Images\\A.PNG", 0, "root/images/a.png"},
        {"images/x/../a.png", 0, "root/images/a.png"},
        {".\\images\\.\\a.png", 0, "root/images/a.png"},
        {"", 0, "root"},
        {"images/new/file.png", 0, "root/images/new/file.png"},
        {"inner/a.png", 0, "root/Inner/a.png"},
        {"..\\..\\x", EACCES, nullptr},
        {"..\\secret.txt", EACCES, nullptr},
        {"images\\..\\..\\secret.txt", EACCES, nullptr},
        {"/etc/passwd", EACCES, nullptr},
        {"\\secret.txt", EACCES, nullptr},
        {"C:\\windows\\x", EACCES, nullptr},
        {"Up/secret.txt", EACCES, nullptr},
        {"UP\\SECRET.TXT", EACCES, nullptr},  // the link found by its letter case
        {"up", EACCES, nullptr},
        {"leak.txt", EACCES, nullptr},
        {"nowhere.txt", EACCES, nullptr},
        {"up/new.txt", EACCES, nullptr},
        {std::string("..\0", 3), EINVAL, nullptr},  // the system would read ".."
        {std::string("images/..\0/x", 12), EINVAL, nullptr},
        {"images/a\x01.png", EINVAL, nullptr},
        {"images\n/a.png", EINVAL, nullptr},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.relative);
        std::string resolved = "junk";
        set_last_error(0);
        ASSERT_EQ(resolve_in_root(at("root"), c.relative, resolved), c.error == 0);
        if (c.error == 0) {
            EXPECT_EQ(resolved, at(c.expected));
        } else {
            EXPECT_TRUE(resolved.empty());
            EXPECT_EQ(last_error(), c.error);
        }
    }
    // A root made later (a cache folder) holds nothing yet: the path stands as it is below it.
    std::string resolved;
    EXPECT_TRUE(resolve_in_root(at("missing-root"), "a\\..\\b.txt", resolved));
    EXPECT_EQ(resolved, at("missing-root/b.txt"));
}

TEST(PathNames, EqualIgnoringCaseFoldsAsciiAndCyrillic) {
    EXPECT_TRUE(equal_ignoring_case("Data\\IMAGES", "data\\images"));
    EXPECT_FALSE(equal_ignoring_case("data", "date"));
    EXPECT_TRUE(equal_ignoring_case(from_disk_text("ёжик-ґїі"), from_disk_text("ЁЖИК-ҐЇІ")));
    EXPECT_FALSE(equal_ignoring_case(from_disk_text("ґ"), from_disk_text("г")));
    EXPECT_FALSE(equal_ignoring_case("\xB5", "\xCC"));  // the micro sign has no capital here
    EXPECT_EQ(to_slashes("a\\b/c\\"), "a/b/c/");
}

TEST(PathNames, CompareIgnoringCaseOrdersBySmallLetters) {
    EXPECT_EQ(compare_ignoring_case("Common", "COMMON"), 0);
    EXPECT_LT(compare_ignoring_case("alpha", "BETA"), 0);
    EXPECT_LT(compare_ignoring_case("_x", "Ax"), 0);  // by small letters, as Windows orders
    EXPECT_LT(compare_ignoring_case("ab", "AbC"), 0);
    EXPECT_GT(compare_ignoring_case("\xC1", "\xE0"), 0);  // Б after а, across the case
    EXPECT_EQ(compare_ignoring_case("\xA8", "\xB8"), 0);  // Ё and ё
}

TEST(PathNames, LowerCaseIsTheOtherSideOfFoldCase) {
    EXPECT_EQ(lower_case('Q'), 'q');
    EXPECT_EQ(lower_case('\xA8'), '\xB8');  // Ё
    EXPECT_EQ(lower_case('\xC0'), '\xE0');  // А
    EXPECT_EQ(lower_case('\x80'), '\x90');  // Ђ
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(fold_case(lower_case(c)), fold_case(c)) << byte;
        EXPECT_EQ(lower_case(fold_case(c)), lower_case(c)) << byte;
    }
}

}  // namespace
}  // namespace platform::os

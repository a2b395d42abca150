// Path helpers: last component, folder part, joining relative paths, folder queries.
#include "framework/services/path_utils.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

using namespace Brio;

// Checks the path helpers against literal strings, with both slash kinds counting as separators,
// then runs the folder functions on a scratch folder. The first two tests only compare strings.
// The last one touches the disk and changes the application data folder, which outlives each call,
// so its steps depend on their order.
TEST(PathUtils, FileNameOfAndDirectoryOf) {
    EXPECT_EQ(FileNameOf("a\\b/c.txt", true), "c");
    EXPECT_EQ(FileNameOf("a/b\\c.txt", true), "c");
    EXPECT_EQ(FileNameOf("c.d/e", true), "e");
    EXPECT_EQ(FileNameOf("noext", true), "noext");
    EXPECT_EQ(FileNameOf("a/b.c.txt", true), "b.c");
    EXPECT_EQ(FileNameOf("a/b.txt"), "b.txt");
    EXPECT_EQ(FileNameOf("a/b.txt", false), "b.txt");
    EXPECT_EQ(FileNameOf("a/"), "");

    EXPECT_EQ(DirectoryOf("file.txt", true), "");
    EXPECT_EQ(DirectoryOf("file.txt", false), "");
    EXPECT_EQ(DirectoryOf("a/b/c", true), "a/b/");
    EXPECT_EQ(DirectoryOf("a/b\\c", false), "a/b");

    EXPECT_EQ(RemoveTrailingSeparator("a/b/"), "a/b");
    // Only one separator is removed: of the two backslashes here, one stays.
    EXPECT_EQ(RemoveTrailingSeparator("a\\\\"), "a\\");
    EXPECT_EQ(RemoveTrailingSeparator(""), "");
}

TEST(PathUtils, PathFromTable) {
    struct Case {
        const char* relative;
        const char* base;
        const char* expected;
    };
    // Each leading ".." drops one part of the base, so "../../x.png" from "a/b" loses b, then a. A
    // base part that is itself ".." can't be dropped, and they add up. Rooted paths ignore the
    // base, and the result takes over the base's slash style.
    const Case cases[] = {
        {"../img/x.png", "fonts/small", "fonts/img/x.png"},
        {"C:\\x", "anything", "C:\\x"},
        {"/x", "a/b", "/x"},
        {"./a/b.png", "base/", "base/a/b.png"},
        {"../../x.png", "a/b", "x.png"},
        {"x.png", "a\\b", "a\\b\\x.png"},
        {"sub/x.png", "C:\\data", "C:\\data\\sub\\x.png"},
        {"x.png", "", "x.png"},
        {"../x.png", "../", "../../x.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathFrom(c.relative, c.base), c.expected) << c.relative << " from " << c.base;
    }
}

TEST(PathUtils, FolderQueries) {
    sunvale_test::ScratchFolder temp;
    const std::string deep = temp.at("one/two/three");
    MakeDirectories(deep);
    EXPECT_TRUE(FileExists(deep));
    const std::string file = temp.put("one/two/f.txt", "x");
    // The file was made in lower case, so this lookup has to ignore case.
    EXPECT_TRUE(FileExists(temp.at("ONE/Two/F.TXT")));
    EXPECT_GT(FileModifiedTime(file), 1500000000);
    EXPECT_EQ(FileModifiedTime(temp.at("missing")), 0);
    EXPECT_TRUE(DeleteTree(temp.at("one")));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(DeleteTree("/"));

    EXPECT_EQ(AppDataFolder(), "");
    SetAppDataFolder("/tmp/app");
    EXPECT_EQ(AppDataFolder(), "/tmp/app/");
    SetAppDataFolder("/tmp/app/");
    EXPECT_EQ(AppDataFolder(), "/tmp/app/");
    // Ends in the state the first check expects, so the test can run again in one process.
    SetAppDataFolder("");  // never the root folder
    EXPECT_EQ(AppDataFolder(), "");
}

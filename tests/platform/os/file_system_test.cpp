// Files and folders by name: times, attributes, folders, rename, copy, delete and special paths.
#include "platform/os/file_system.h"

#include "platform/os/error.h"
#include "platform/os/file.h"
#include "support/scratch_folder.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cerrno>

namespace platform::os {
namespace {

using sunvale_test::file_bytes;

// Exercises the calls that take a path rather than an open File: time conversion, queries,
// attributes, folders, renaming, copying, deleting and the process's own folders. Paths are often
// given in another letter case or with backslashes, and must still reach the entry on disk. Raw
// system calls and file_bytes check the results from outside. When a call fails, last_error holds
// the reason and is read at once, before another call can replace it.
TEST(FileTime, UnixSecondsAndTicksSince1601) {
    struct Case {
        std::int64_t seconds;
        std::int64_t ticks;
    };
    // A tick is 100 ns, and 1601 lies 11644473600 seconds before 1970, so second 0 is 11644473600
    // * 10000000 = 116444736000000000 ticks. The year 2000 adds 946684800 * 10000000 to that.
    const Case cases[] = {
        {0, 116444736000000000},
        {946684800, 125911584000000000},  // 2000-01-01 00:00:00 UTC
        {-11644473600, 0},                // 1601-01-01
        {-1, 116444735990000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unix_to_ticks(c.seconds), c.ticks);
        EXPECT_EQ(ticks_to_unix(c.ticks), c.seconds);
    }
    // The nanoseconds are cut to whole ticks: 999999999 / 100 gives 9999999, plus 10000000 for the
    // one second.
    EXPECT_EQ(unix_to_ticks(1, 999999999), 116444736000000000 + 19999999);
    EXPECT_EQ(ticks_to_unix(116444736000000000 + 19999999), 1);  // whole seconds, rounded down
    // One tick before 1970 belongs to second -1; cutting the difference towards zero would give 0.
    EXPECT_EQ(ticks_to_unix(116444736000000000 - 1), -1);
}

using FileSystemTest = sunvale_test::ScratchFolderTest;

TEST_F(FileSystemTest, QueryGivesSizeTimesAndAttributes) {
    const std::string path = put("Dir/.Hidden.txt", "12345");
    // utimes takes the access time first and the modification time second, each in seconds and
    // microseconds. The half second in the second entry is the 5000000 extra ticks expected in
    // times.written.
    const struct timeval times[2] = {{946684800, 0}, {946684800, 500000}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);

    FileInfo info;
    ASSERT_TRUE(query_file(root() + "\\DIR\\.hidden.TXT", info));
    EXPECT_FALSE(info.directory);
    // Hidden follows from the dot at the start of the name.
    EXPECT_TRUE(info.hidden);
    EXPECT_FALSE(info.read_only);
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(info.times.written, 125911584000000000 + 5000000);
    EXPECT_EQ(ticks_to_unix(info.times.written), 946684800);
    // utimes does not set a creation time to a chosen value, so only an upper bound is checked.
    // time() drops the fraction of the current second, hence the extra second.
    EXPECT_LE(info.times.created, unix_to_ticks(time(nullptr) + 1));

    ASSERT_TRUE(query_file(at("dir"), info));
    EXPECT_TRUE(info.directory);
    EXPECT_FALSE(info.hidden);
    EXPECT_EQ(info.size, 0u);

    EXPECT_FALSE(query_file(at("nothing"), info));
    EXPECT_EQ(last_error(), ENOENT);
    // file_exists accepts folders as well, while folder_exists refuses a plain file.
    EXPECT_TRUE(file_exists(at("DIR")));
    EXPECT_TRUE(folder_exists(at("DIR")));
    EXPECT_FALSE(folder_exists(path));
    EXPECT_FALSE(file_exists(at("dir/none")));
}

TEST_F(FileSystemTest, ReadOnlyIsSetAndCleared) {
    const std::string path = put("ro.txt", "x");
    FileInfo info;
    ASSERT_TRUE(set_read_only(path, true));
    ASSERT_TRUE(query_file(path, info));
    EXPECT_TRUE(info.read_only);
    ASSERT_TRUE(set_read_only(at("RO.TXT"), false));
    ASSERT_TRUE(query_file(path, info));
    EXPECT_FALSE(info.read_only);
    EXPECT_FALSE(set_read_only(at("none"), false));
}

TEST_F(FileSystemTest, FoldersOneAndAWholeChain) {
    EXPECT_TRUE(create_folder(at("one")));
    EXPECT_TRUE(create_folder(at("ONE")));  // already there, in another case
    // create_folder makes one level only, and "x" is not there; create_folders makes the levels
    // between.
    EXPECT_FALSE(create_folder(at("x/y")));
    // The existing "one" is reused although it is spelled "One"; no second folder appears beside
    // it, as the exact path below shows.
    EXPECT_TRUE(create_folders(at("One\\two/three")));
    EXPECT_TRUE(folder_exists(at("one/two/three")));
    EXPECT_TRUE(create_folders(at("one/two/three")));
    put("file", "x");
    EXPECT_FALSE(create_folders(at("file/sub")));
    // An existing folder counts as success, but a file of that name is an error.
    EXPECT_FALSE(create_folder(at("file")));
    EXPECT_EQ(last_error(), EEXIST);

    EXPECT_FALSE(delete_folder(at("one")));  // not empty
    EXPECT_TRUE(delete_folder(at("one/two/three")));
    // "two" is empty by now, so the refusal is about it being a folder, not about its contents.
    EXPECT_FALSE(delete_file(at("one/two")));
    EXPECT_EQ(last_error(), EISDIR);
    EXPECT_TRUE(delete_file(at("FILE")));
    EXPECT_FALSE(delete_file(at("file")));
    EXPECT_EQ(last_error(), ENOENT);
}

TEST_F(FileSystemTest, RenameNeverOverwrites) {
    put("a.txt", "a");
    put("b.txt", "b");
    put("Upper.TXT", "u");
    put("dir/inner.txt", "i");
    put("other/x", "x");

    EXPECT_FALSE(rename_file(at("a.txt"), at("b.txt")));
    EXPECT_EQ(last_error(), EEXIST);
    EXPECT_FALSE(rename_file(at("a.txt"), at("upper.txt")));  // the same name in another case
    EXPECT_FALSE(rename_file(at("dir"), at("other")));
    EXPECT_EQ(file_bytes(at("b.txt")), "b");
    EXPECT_EQ(file_bytes(at("Upper.TXT")), "u");
    EXPECT_EQ(file_bytes(at("other/x")), "x");

    // The source is found in another case, and the move crosses into a different folder.
    EXPECT_TRUE(rename_file(at("A.TXT"), at("dir/moved.txt")));
    EXPECT_EQ(file_bytes(at("dir/moved.txt")), "a");
    EXPECT_FALSE(file_exists(at("a.txt")));
    EXPECT_TRUE(rename_file(at("DIR"), at("renamed")));
    EXPECT_EQ(file_bytes(at("renamed/inner.txt")), "i");
    EXPECT_FALSE(rename_file(at("none"), at("x")));
    EXPECT_EQ(last_error(), ENOENT);
}

TEST_F(FileSystemTest, CopyReplacesOnlyWhenAsked) {
    const std::string from = put("from.txt", "new bytes");
    put("to.txt", "old");
    // The existing target is recognised in another case too; otherwise a second file would appear
    // next to it.
    EXPECT_FALSE(copy_file(from, at("TO.TXT"), false));
    EXPECT_EQ(last_error(), EEXIST);
    EXPECT_EQ(file_bytes(at("to.txt")), "old");

    ASSERT_TRUE(set_read_only(at("to.txt"), true));
    // A read-only target does not stop a copy that was told to replace.
    EXPECT_TRUE(copy_file(at("FROM.txt"), at("TO.TXT"), true));
    EXPECT_EQ(file_bytes(at("to.txt")), "new bytes");

    ASSERT_TRUE(set_read_only(from, true));
    EXPECT_TRUE(copy_file(from, at("fresh.txt"), false));
    FileInfo source, copy;
    ASSERT_TRUE(query_file(from, source));
    ASSERT_TRUE(query_file(at("fresh.txt"), copy));
    EXPECT_EQ(copy.size, 9u);
    // The copy takes over the read-only attribute and the modification time along with the bytes.
    EXPECT_TRUE(copy.read_only);
    EXPECT_EQ(copy.times.written, source.times.written);

    EXPECT_FALSE(copy_file(at("none"), at("x"), true));
    // A failed copy leaves no empty target behind.
    EXPECT_FALSE(file_exists(at("x")));
    EXPECT_FALSE(copy_file(root(), at("x"), true));
}

TEST_F(FileSystemTest, DeleteTreeTakesReadOnlyFilesAndLeavesLinkedFolders) {
    put("tree/a.txt", "a");
    put("tree/sub/deeper/b.txt", "b");
    put("tree/sub/.hidden", "h");
    put("outside/keep.txt", "k");
    ASSERT_TRUE(set_read_only(at("tree/sub/deeper/b.txt"), true));
    // The link sits inside the tree but points outside it. delete_tree has to remove the link
    // itself; following it would delete keep.txt.
    ASSERT_EQ(::symlink(at("outside").c_str(), at("tree/link").c_str()), 0);

    EXPECT_TRUE(delete_tree(at("TREE")));
    EXPECT_FALSE(file_exists(at("tree")));
    EXPECT_EQ(file_bytes(at("outside/keep.txt")), "k");

    EXPECT_FALSE(delete_tree(""));
    EXPECT_FALSE(delete_tree(at("tree")));
    EXPECT_FALSE(delete_tree(at("outside/keep.txt")));
    EXPECT_EQ(last_error(), ENOTDIR);
}

TEST_F(FileSystemTest, ProgramCurrentAndTemporaryFolders) {
    const std::string program = program_path();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    // program_folder ends without a slash, so one is added before comparing with the path up to
    // its last slash.
    EXPECT_EQ(program_folder() + "/", program.substr(0, program.find_last_of('/') + 1));
    EXPECT_TRUE(folder_exists(program_folder()));

    // The current folder is shared by the whole process, so it is put back at the end; later tests
    // would otherwise start in the scratch folder.
    const std::string before = current_folder();
    put("work/Sub/f.txt", "f");
    ASSERT_TRUE(set_current_folder(at("WORK")));
    // The folder is reported as spelled on disk, not as it was passed in.
    EXPECT_EQ(current_folder(), at("work"));
    EXPECT_EQ(file_bytes("Sub/f.txt"), "f");
    File file;
    EXPECT_TRUE(file.open("SUB\\F.TXT", FileAccess::read, FileCreation::open_existing));
    EXPECT_FALSE(set_current_folder(at("none")));
    ASSERT_TRUE(set_current_folder(before));

    const std::string temp = temp_folder();
    // Unlike program_folder, this one ends with a slash.
    EXPECT_EQ(temp.back(), '/');
    EXPECT_TRUE(folder_exists(temp));
}

}  // namespace
}  // namespace platform::os

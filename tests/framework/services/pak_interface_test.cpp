// Archive layer: mounting, entry reads, seeks and lines, search, loose files, damaged archives.
#include "framework/services/pak_interface.h"

#include "framework/services/pak_format.h"
#include "framework/services/pak_writer.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/file_time.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Writes archives into a scratch folder, mounts them in a PakInterface and reads them back, beside
// loose files on the disk. Pak() makes valid archives with the writer, while LE(), Record() and
// Scrambled() build directories byte by byte for the damaged ones. ReadEntry() and Search() turn a
// whole open or search into a value that can be compared. The current folder and the published
// interface belong to the whole process, so the fixture sets them up and puts them back around
// each test.
std::string Pak(const sunvale_test::ScratchFolder& temp, const std::string& name,
                const std::vector<pak_writer::Entry>& entries) {
    std::string error;
    const std::string path = temp.at(name);
    EXPECT_TRUE(pak_writer::WriteArchive(path, entries, error)) << error;
    return path;
}

std::string ReadAll(PakInterface& pak, PakFile* file) {
    std::string out;
    // Small on purpose of the loop: "png bytes" has 9 bytes and takes a read of 7, one of 2 and a
    // last one that returns 0.
    char chunk[7];
    int n;
    while ((n = pak.Read(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, static_cast<size_t>(n));
    return out;
}

std::string ReadEntry(PakInterface& pak, const std::string& path) {
    PakFile* file = pak.Open(path, "rb");
    // A marker of its own keeps a failed open apart from an empty file, which gives an empty
    // string.
    if (!file) return "<none>";
    std::string out = ReadAll(pak, file);
    pak.Close(file);
    return out;
}

// Bytes as the archive stores them.
std::string Scrambled(std::string plain) {
    // XOR undoes itself, so the same step scrambles and restores. It covers the whole archive,
    // header included.
    for (char& c : plain) c = static_cast<char>(c ^ pak_format::kScrambleKey);
    return plain;
}

std::string LE(uint64_t value, int bytes) {
    std::string out;
    // Lowest byte first, the cast keeping only the low 8 bits: LE(1, 4) gives 01 00 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

std::string Record(const std::string& name, int32_t size) {
    // One directory record: a zero flag byte, the name's length in one byte, the name, a 4-byte
    // size and 8 zero bytes. Record("b", 1000) starts 00 01 62 E8 03 00 00. The name must fit a
    // one-byte length; a negative size goes in as its bit pattern.
    return std::string(1, '\0') + static_cast<char>(name.size()) + name + LE(static_cast<uint32_t>(size), 4) + LE(0, 8);
}

std::vector<std::string> Search(PakInterface& pak, const std::string& pattern) {
    std::vector<std::string> names;
    PakFindData data;
    PakFindState* state = pak.FindFirst(pattern, &data);
    if (!state) return names;
    // FindFirst() has already filled in the first match, so it is recorded before FindNext() is
    // asked for another.
    do {
        // A slash marks folders, so the expected lists can tell them from files.
        names.push_back(data.mFileName + (data.mAttributes & PakFindData::kDirectory ? "/" : ""));
    } while (pak.FindNext(state, &data));
    pak.FindClose(state);
    return names;
}

// Each test runs in its own temporary folder, so relative paths never reach the source tree.
class PakTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears any interface published earlier, since the first instance made afterwards is the
        // one that gets published.
        ResetPakInterface();
        previous_ = platform::os::current_folder();
        ASSERT_TRUE(platform::os::set_current_folder(temp.root()));
    }
    void TearDown() override {
        // Leaves the scratch folder before the temp member, destroyed after TearDown(), goes away.
        platform::os::set_current_folder(previous_);
        ResetPakInterface();
    }
    sunvale_test::ScratchFolder temp;

private:
    std::string previous_;
};

}  // namespace

TEST_F(PakTest, EntriesOpenInAnyCaseAndLaterArchivesWin) {
    const std::string first =
        Pak(temp, "first.pak", {{"Data/Images/A.png", "png bytes", 5}, {"data/x.txt", "first", 0}, {"empty", "", 0}});
    const std::string second = Pak(temp, "second.pak", {{"DATA\\X.TXT", "second", 0}});
    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(first));
    ASSERT_TRUE(pak.AddArchive(second));

    for (const char* name :
         {"Data/Images/a.PNG", "DATA\\IMAGES\\A.PNG", "data\\images//a.png", "data/x/../images/A.png"}) {
        // Letter case, either separator, a doubled separator and a step back through ".." all lead
        // to the same entry.
        EXPECT_EQ(ReadEntry(pak, name), "png bytes") << name;
    }
    // Both archives hold this name once case and separators are evened out, and the one mounted
    // last answers.
    EXPECT_EQ(ReadEntry(pak, "data/x.txt"), "second");
    EXPECT_TRUE(pak.IsInArchive("FIRST.PAK"));  // the archive's own entry
    EXPECT_TRUE(pak.FileExists("data/images/a.png"));
    EXPECT_FALSE(pak.IsInArchive("data/images/b.png"));
    // Only the extension may differ: a.png answers for a.jpg, but no entry is called b with any
    // extension.
    EXPECT_TRUE(pak.HasEntryWithAnyExtension("data/images/a.jpg"));
    EXPECT_FALSE(pak.HasEntryWithAnyExtension("data/images/b"));

    PakFile* empty = pak.Open("EMPTY", "r");
    // An empty entry still opens; it is simply at its end from the start, unlike a name that is
    // not found.
    ASSERT_NE(empty, nullptr);
    char c;
    EXPECT_EQ(pak.Read(&c, 1, 1, empty), 0);
    EXPECT_EQ(pak.GetChar(empty), -1);
    EXPECT_TRUE(pak.AtEnd(empty));
    pak.Close(empty);

    // A write mode never looks at the archives.
    temp.put("data/keep", "");
    PakFile* written = pak.Open("data/x.txt", "w");
    ASSERT_NE(written, nullptr);
    // Both archives hold data/x.txt, yet the file opened for writing is the one on disk.
    EXPECT_FALSE(written->mInArchive);
    pak.Close(written);
}

TEST_F(PakTest, NormalisedPathsStepBackOverEveryDotDot) {
    // Keys are upper case with single backslashes. In the fifth case the two ".." remove C and
    // then B, leaving A\D\E. A path that ends in ".." keeps the separator after its parent, and a
    // leading ".." has nothing to remove and stays.
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"data/images//Btn.png", "DATA\\IMAGES\\BTN.PNG"},
        {"data/x/../y.xml", "DATA\\Y.XML"},
        {"sub/../a.txt", "A.TXT"},
        {"a/b/../../c", "C"},
        {"a\\b\\c\\..\\..\\d/e", "A\\D\\E"},
        {"a/b/..", "A\\"},
        {"../a", "..\\A"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizePakPath(c.path), c.key) << c.path;

    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(Pak(temp, "n.pak", {{"c", "see", 0}})));
    // Opening uses the same rule as the keys above: both folders cancel out and the entry C is
    // found.
    EXPECT_EQ(ReadEntry(pak, "a/b/../../c"), "see");
}

// Relative paths come from data: they never reach a file above the current folder.
TEST_F(PakTest, RelativeDiskPathsStayInsideTheCurrentFolder) {
    temp.put("secret.txt", "secret");
    temp.put("game/data/in.txt", "inside");
    // The secret now lies one level above the current folder, where the paths below try to reach
    // it.
    ASSERT_TRUE(platform::os::set_current_folder(temp.at("game")));
    PakInterface pak;

    // A ".." is not refused as such, only when the path ends up outside.
    EXPECT_EQ(ReadEntry(pak, "data/../data/in.txt"), "inside");
    // The third path looks harmless at its start but climbs two levels after entering one. The
    // last begins with a separator and must not count as a full path.
    for (const char* path : {"../secret.txt", "..\\secret.txt", "data/../../secret.txt", "\\secret.txt"}) {
        EXPECT_EQ(ReadEntry(pak, path), "<none>") << path;
        EXPECT_FALSE(pak.FileExists(path)) << path;
        // Writing is refused too; a successful open here would empty the secret that is read back
        // at the end.
        EXPECT_EQ(pak.Open(path, "w"), nullptr) << path;
        EXPECT_EQ(PakFileOpen(path, "rb"), nullptr) << path;
    }
    EXPECT_EQ(pak.Open("", "rb"), nullptr);
    // Full paths are the program's own (the user's folder) and open as they are.
    EXPECT_EQ(ReadEntry(pak, temp.at("secret.txt")), "secret");
    EXPECT_TRUE(pak.FileExists(temp.at("secret.txt")));
}

// Loose files open through the platform's File: its writer lock and the rule that an open file
// stays where it is hold for them as for every other file.
TEST_F(PakTest, LooseFilesOpenThroughThePlatformFile) {
    temp.put("save.txt", "old");
    PakInterface pak;
    PakFile* reading = pak.Open("save.txt", "rb");
    ASSERT_NE(reading, nullptr);
    // While the reader is open the file can be neither deleted nor renamed.
    EXPECT_FALSE(platform::os::delete_file("save.txt"));
    EXPECT_FALSE(platform::os::rename_file("save.txt", "moved.txt"));
    pak.Close(reading);
    {
        // Lives only in this block, so its lock is gone when the file is opened for writing below.
        platform::os::File writer;
        ASSERT_TRUE(
            writer.open("save.txt", platform::os::FileAccess::write, platform::os::FileCreation::open_or_create));
        EXPECT_EQ(pak.Open("save.txt", "wb"), nullptr);  // a second writer
        EXPECT_EQ(ReadEntry(pak, "save.txt"), "old");    // readers are welcome
    }
    // The name differs in case from the file on disk; the read below by the lower-case name must
    // still see the new text.
    PakFile* writing = pak.Open("SAVE.TXT", "w");
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(std::fputs("new", writing->mStream), 1);
    pak.Close(writing);
    EXPECT_EQ(ReadEntry(pak, "save.txt"), "new");
    // Succeeds only now that no handle is open any more.
    EXPECT_TRUE(platform::os::delete_file("save.txt"));
}

// A loose file is a regular file inside the current folder; links leading out of it, folders
// and names the system would cut short at a NUL open nothing.
TEST_F(PakTest, LooseOpensTakeOnlyRegularFilesInsideTheFolder) {
    temp.put("secret.txt", "secret");
    temp.put("game/data/in.txt", "inside");
    // Up leads to the parent folder and Leak.txt straight to the secret, while inner stays within
    // the folder.
    ASSERT_EQ(::symlink("..", temp.at("game/Up").c_str()), 0);
    ASSERT_EQ(::symlink("../secret.txt", temp.at("game/Leak.txt").c_str()), 0);
    ASSERT_EQ(::symlink("data", temp.at("game/inner").c_str()), 0);
    ASSERT_TRUE(platform::os::set_current_folder(temp.at("game")));
    PakInterface pak;
    // A link is followed when its target lies inside the folder, here found in another letter case
    // as well.
    EXPECT_EQ(ReadEntry(pak, "INNER/IN.TXT"), "inside");
    // The explicit length of 3 keeps the NUL in the string; a system call would stop there and see
    // just "..". The paths "x/..", "." and "data" name folders, not files.
    const std::string refused[] = {"up/secret.txt", "UP\\SECRET.TXT",      "leak.txt", "x/..", ".",
                                   "data",          std::string("..\0", 3)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadEntry(pak, path), "<none>");
        EXPECT_EQ(PakFileOpen(path, "rb"), nullptr);
        EXPECT_EQ(pak.Open(path, "w"), nullptr);
    }
    for (const char* path : {"up/secret.txt", "leak.txt"}) EXPECT_FALSE(pak.FileExists(path)) << path;
    EXPECT_FALSE(pak.FileExists(std::string("..\0", 3)));
    EXPECT_TRUE(pak.FileExists("data"));  // a folder counts for existence
    // Looking up and refusing paths must leave the working folder as it was.
    EXPECT_EQ(platform::os::current_folder(), temp.at("game"));
    // Read past the archive layer, to show that none of the refused writes changed the file
    // through a link.
    std::ifstream secret(temp.at("secret.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "secret");
}

TEST_F(PakTest, SeekReadLineAndCharacterRules) {
    // The explicit length of 6 keeps the zero bytes of entry w, which holds three 16-bit units,
    // low byte first: A, 13 and B.
    const std::string path = Pak(temp, "a.pak",
                                 {{"four", "abcd", 0},
                                  {"ten", "0123456789", 0},
                                  {"lines", "ab\r\ncd", 0},
                                  {"w", std::string("A\0\r\0B\0", 6), 0}});
    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(path));

    PakFile* four = pak.Open("four", "rb");
    // A target outside the entry is clamped and still reported as success: 10 becomes 4, and then
    // 4 - 10 becomes 0.
    EXPECT_EQ(pak.Seek(four, 10, SEEK_SET), 0);
    EXPECT_EQ(pak.Tell(four), 4);
    EXPECT_EQ(pak.Seek(four, -10, SEEK_CUR), 0);
    EXPECT_EQ(pak.Tell(four), 0);
    // At the start there is nothing to step back over, so the position stays 0, though the
    // character is returned as if taken.
    EXPECT_EQ(pak.UngetChar('x', four), 'x');
    EXPECT_EQ(pak.Tell(four), 0);
    EXPECT_EQ(pak.GetChar(four), 'a');
    EXPECT_EQ(pak.UngetChar('x', four), 'x');
    EXPECT_EQ(pak.GetChar(four), 'a');  // the archive's byte, not the one given
    pak.Close(four);

    PakFile* ten = pak.Open("ten", "rb");
    // Counts back from the end: 10 - 2 is 8.
    EXPECT_EQ(pak.Seek(ten, -2, SEEK_END), 0);
    EXPECT_EQ(pak.Tell(ten), 8);
    // An unknown origin is answered with 0 as well, but the position does not move.
    EXPECT_EQ(pak.Seek(ten, 3, 7), 0);
    EXPECT_EQ(pak.Tell(ten), 8);
    pak.Seek(ten, 0, SEEK_SET);
    char buf[12] = {};
    // Asks for 3 items of 4 bytes, 12 in all, with 10 left. All 10 are copied and passed over, but
    // only the 2 whole items are counted.
    EXPECT_EQ(pak.Read(buf, 4, 3, ten), 2);
    EXPECT_EQ(pak.Tell(ten), 10);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    EXPECT_EQ(pak.Read(buf, 0, 3, ten), 0);
    pak.Close(ten);

    PakFile* lines = pak.Open("lines", "rb");
    char line[16];
    ASSERT_NE(pak.GetLine(line, 16, lines), nullptr);
    // The carriage return is dropped and the newline is kept; the last line has none to keep.
    EXPECT_STREQ(line, "ab\n");
    ASSERT_NE(pak.GetLine(line, 16, lines), nullptr);
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(pak.GetLine(line, 16, lines), nullptr);
    pak.Seek(lines, 0, SEEK_SET);
    // A buffer of 3 holds two characters and the terminator, so the line is cut before its end.
    ASSERT_NE(pak.GetLine(line, 3, lines), nullptr);
    EXPECT_STREQ(line, "ab");
    pak.Close(lines);

    PakFile* wide = pak.Open("w", "rb");
    EXPECT_EQ(pak.GetWideChar(wide), 'A');
    EXPECT_EQ(pak.GetWideChar(wide), 'B');  // 13 skipped
    // The value for the end, since 0xFFFF is no character.
    EXPECT_EQ(pak.GetWideChar(wide), 0xFFFF);
    pak.Close(wide);
}

TEST_F(PakTest, SearchListsArchiveEntriesThenDiskFiles) {
    const std::string path =
        Pak(temp, "s.pak", {{"data/a.png", "1", 0}, {"data/b.jpg", "22", 0}, {"data/sub/c.png", "333", 0}});
    temp.put("data/d.png", "disk");
    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(path));

    // Loose files are found in any letter case and with either separator.
    temp.put("data/images/a.png", "loose");
    EXPECT_EQ(ReadEntry(pak, "Data\\Images\\A.PNG"), "loose");
    EXPECT_EQ(ReadEntry(pak, temp.root() + "/DATA/images/a.png"), "loose");

    // Archive entries come first, in the upper case of their keys; disk files follow with the
    // names they have on disk.
    EXPECT_EQ(Search(pak, "data/*.png"), (std::vector<std::string>{"A.PNG", "d.png"}));
    // The archive stores no folders: SUB is derived from the entry data/sub/c.png. The folder
    // images comes from the disk.
    EXPECT_EQ(Search(pak, "data/*.*"), (std::vector<std::string>{"A.PNG", "B.JPG", "SUB/", "d.png", "images/"}));
    // Without "*" the archive phase is skipped and the disk search answers alone.
    EXPECT_EQ(Search(pak, "data/d.png"), (std::vector<std::string>{"d.png"}));
    EXPECT_TRUE(Search(pak, "data/nothing").empty());
}

TEST_F(PakTest, LooseFilesAndArchivesSearchTogether) {
    temp.put("game/data/loose.xml", "<loose/>");
    temp.put("game/data/.svn/entries", "x");
    temp.put("game/data/x.bak.png", "x");
    const std::string path = Pak(temp, "game/main.pak", {{"data/packed.xml", "<packed/>", 0}});
    const std::string previous = platform::os::current_folder();
    ASSERT_TRUE(platform::os::set_current_folder(temp.at("game")));

    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive("main.pak"));
    // Before any scan, the search looks at the disk itself after the archive.
    EXPECT_EQ(Search(pak, "data/*.xml"), (std::vector<std::string>{"PACKED.XML", "loose.xml"}));

    // From here on the list made by this scan decides which relative loose files exist, not the
    // disk.
    pak.ScanLooseFiles(temp.at("game"), "");
    // The .svn folder and x.bak.png are left out of the list, though both are on disk.
    EXPECT_EQ(pak.LooseFileCount(), 2u);  // main.pak and data/loose.xml
    EXPECT_EQ(ReadEntry(pak, "Data/Loose.xml"), "<loose/>");
    EXPECT_EQ(ReadEntry(pak, "data/packed.xml"), "<packed/>");
    EXPECT_FALSE(pak.FileExists("data/x.bak.png"));

    // A file that appears after the list was built is not read, but can still be written.
    temp.put("game/data/late.xml", "<late/>");
    EXPECT_FALSE(pak.FileExists("data/late.xml"));
    EXPECT_EQ(ReadEntry(pak, "data/late.xml"), "<none>");
    PakFile* written = pak.Open("data/late.xml", "w");
    EXPECT_NE(written, nullptr);
    pak.Close(written);
    // The user's own files lie outside the listed folder and are named absolutely: still read.
    temp.put("profile/user.dat", "<user/>");
    EXPECT_TRUE(pak.FileExists(temp.at("profile/user.dat")));
    EXPECT_EQ(ReadEntry(pak, temp.at("profile/user.dat")), "<user/>");

    ASSERT_TRUE(platform::os::set_current_folder(previous));
}

TEST_F(PakTest, DamagedArchivesAreRefusedWholly) {
    const std::string good = Pak(temp, "good.pak", {{"keep.txt", "kept", 0}});
    // A correct start, the magic and version 0, so that the cases using it fail for their own
    // reason.
    const std::string header = LE(pak_format::kMagic, 4) + LE(0, 4);
    struct Case {
        const char* name;
        std::string plain;
    };
    // The byte 0x80 ends a directory. The first case has a sound record for keep.txt before the
    // bad one, so an archive taken in piece by piece would be noticed. In the overflow case two
    // sizes of 0x7FFFFFFF add up to 4294967294, more than a signed 32-bit offset holds. The name
    // case claims 200 characters where only "short" follows.
    const Case cases[] = {
        {"size past the end", header + Record("keep.txt", 3) + Record("b", 1000) + "\x80" + "abc"},
        {"negative size", header + Record("keep.txt", -1) + "\x80"},
        {"name past the end", header + std::string(1, '\0') + static_cast<char>(200) + "short"},
        {"size cut short", header + std::string(1, '\0') + static_cast<char>(1) + "n" + "\x01\x00"},
        {"offsets overflowing", header + Record("a", 0x7FFFFFFF) + Record("keep.txt", 0x7FFFFFFF) + "\x80"},
        {"wrong magic", LE(0x12345678, 4) + LE(0, 4) + "\x80"},
        {"version 1", LE(pak_format::kMagic, 4) + LE(1, 4) + "\x80"},
        {"too short", "abc"},
    };
    for (const Case& c : cases) {
        // A new interface for each case, so entries or error text from one cannot hide a failure
        // in the next.
        PakInterface pak;
        ASSERT_TRUE(pak.AddArchive(good));
        const std::string bad = temp.put(std::string("bad-") + c.name + ".pak", Scrambled(c.plain));
        EXPECT_FALSE(pak.AddArchive(bad)) << c.name;
        EXPECT_FALSE(pak.ErrorText().empty()) << c.name;
        // Several bad archives name keep.txt too. Later archives win, so reading "kept" shows that
        // nothing of the refused one was mounted.
        EXPECT_EQ(ReadEntry(pak, "keep.txt"), "kept") << c.name;
        EXPECT_FALSE(pak.IsInArchive("b")) << c.name;
    }
}

TEST_F(PakTest, EmptyDirectoryAndEndedDirectoryMount) {
    const std::string header = LE(pak_format::kMagic, 4) + LE(0, 4);
    PakInterface pak;
    EXPECT_TRUE(pak.AddArchive(temp.put("none.pak", Scrambled(header + "\x80"))));
    // With no entries in its directory, the archive is still listed under its own file name.
    EXPECT_TRUE(pak.IsInArchive("none.pak"));
    // A directory that simply stops (no end flag) ends there.
    EXPECT_TRUE(pak.AddArchive(temp.put("cut.pak", Scrambled(header + Record("z", 0)))));
    EXPECT_TRUE(pak.IsInArchive("z"));
    EXPECT_FALSE(pak.AddArchive(temp.at("missing.pak")));
}

TEST_F(PakTest, FirstInstanceIsPublishedAndFreeFunctionsUseIt) {
    // SetUp() has cleared the published interface and this test has made none yet.
    EXPECT_EQ(GetPakInterface(), nullptr);
    const std::string disk = temp.put("plain.txt", "disk text");
    // With no interface published, the free functions still open files on the disk.
    PakFile* direct = PakFileOpen(disk, "rb");
    ASSERT_NE(direct, nullptr);
    char buf[16] = {};
    // 16 items of one byte are asked for, and the 9 of "disk text" are what there is.
    EXPECT_EQ(PakFileRead(buf, 1, 16, direct), 9);
    PakFileClose(direct);

    const std::string path = Pak(temp, "p.pak", {{"inside.txt", "packed", 0}});
    {
        PakInterface first;
        PakInterface second;
        // Making a second instance does not replace the first, which is why the archive is mounted
        // there.
        EXPECT_EQ(GetPakInterface(), &first);
        ASSERT_TRUE(first.AddArchive(path));
        PakFile* file = PakFileOpen("INSIDE.txt", "r");
        ASSERT_NE(file, nullptr);
        PakFileSeek(file, 0, SEEK_END);
        EXPECT_EQ(PakFileTell(file), 6);
        PakFileClose(file);
    }
    // The instance withdraws itself when destroyed, so no dangling pointer stays published.
    EXPECT_EQ(GetPakInterface(), nullptr);
}

namespace {

// Runs the archive tool with the given arguments; true when it exits with 0.
bool RunPakTool(const std::vector<std::string>& arguments) {
    const std::string tool = std::string(SUNVALE_BINARY_DIR) + "/bin/pak_tool";
    // The pointers are borrowed from tool and arguments, which both live until the call returns.
    // The list must end in a null pointer, as execv() requires.
    std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(tool.c_str(), argv.data());
        // Reached only if execv() failed. _exit() ends the child without running the test
        // program's exit handlers or flushing its copied buffers a second time.
        _exit(127);
    }
    int status = 0;
    // Waits for this very child; a tool ended by a signal counts as a failure, just like a nonzero
    // exit code.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PakToolBuilt() { return platform::os::file_exists(std::string(SUNVALE_BINARY_DIR) + "/bin/pak_tool"); }

}  // namespace

TEST_F(PakTest, ArchiveWrittenByTheToolMounts) {
    if (!PakToolBuilt()) GTEST_SKIP() << "pak_tool not built";
    temp.put("content/Data/Images/A.PNG", "image");
    temp.put("content/xml/doc.xml", "<doc/>");
    const std::string archive = temp.at("tool.pak");
    // The folder given is the root of the entry names, so the entries start with data and xml, not
    // with content.
    ASSERT_TRUE(RunPakTool({archive, temp.at("content")}));

    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(archive));
    EXPECT_EQ(ReadEntry(pak, "data\\images\\a.png"), "image");
    EXPECT_EQ(ReadEntry(pak, "XML/Doc.xml"), "<doc/>");
}

TEST_F(PakTest, ToolBaseModeRecordsEachFilesTime) {
    // The decoded-sound cache compares entry times: an entry time of 0 would never look changed.
    if (!PakToolBuilt()) GTEST_SKIP() << "pak_tool not built";
    const std::string file = temp.put("base/snd/a.ogg", "sound");
    // The first value sets the access time and the second the modification time. A fixed moment in
    // the past cannot be mistaken for the time the archive was made.
    const timespec times[2] = {{1500000000, 0}, {1500000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::string archive = temp.at("base.pak");
    // The file is named relative to the base folder, and that relative name becomes its entry
    // name.
    ASSERT_TRUE(RunPakTool({archive, "--base", temp.at("base"), "snd/a.ogg"}));

    PakInterface pak;
    ASSERT_TRUE(pak.AddArchive(archive));
    EXPECT_EQ(ReadEntry(pak, "snd\\a.ogg"), "sound");
    // The entries are looked up directly here, so the name must first be brought into the form of
    // the keys, SND\A.OGG.
    const auto entry = pak.Entries().find(NormalizePakPath("snd/a.ogg"));
    ASSERT_NE(entry, pak.Entries().end());
    // The entry keeps its time in the platform's ticks, so the Unix seconds are converted before
    // comparing.
    EXPECT_EQ(entry->second.mFileTime, platform::os::unix_to_ticks(1500000000));
}

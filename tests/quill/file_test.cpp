// Files: the open-mode table, text-mode reads, seeks and the folder helpers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "io/stream_fixtures.h"
#include "quill/file.h"
#include "quill/file_placement.h"
#include "support/scoped_variable.h"

using namespace quill;
using sunvale_test::file_bytes;
using sunvale_test::ScratchFolder;
using sunvale_test::write_bytes;

namespace {

// Writes and reads real files in a scratch folder and compares the bytes on disk with what the
// File class and the helpers around it should leave. The first tests cover a File itself: modes,
// text translation, seeking and borrowing another's open file. The later ones cover paths and
// folders, and open_in_place, which decides where a file is really opened and keeps the former
// contents as a prev copy. Files are closed before their bytes are compared.
std::string write_with(const std::string& path, int mode, const std::string& text) {
    File file;
    EXPECT_TRUE(file.open_file(path.c_str(), mode));
    EXPECT_EQ(file.write(text.data(), text.size()), text.size());
    // Closed before the bytes are read back, so nothing written can still be waiting in a buffer.
    file.close_file();
    return file_bytes(path);
}

TEST(File, OpenModeTable) {
    ScratchFolder folder;
    std::string path = folder.at("modes.txt");
    struct Case {
        int mode;
        const char* expected;
    } cases[] = {
        {kModeOut, "xyz456789"},         // the old tail stays
        {kModeOut | kModeTrunc, "xyz"},  // cut
        {kModeIn | kModeOut, "xyz456789"},
        {kModeIn | kModeOut | kModeTrunc, "xyz"},
        {kModeOut | kModeApp, "123456789xyz"},
        {kModeOut | kModeBinary | kModeAte, "123456789xyz"},
    };
    for (const Case& c : cases) {
        // Each mode starts from the same nine characters, as the case before has changed the file.
        // Writing "xyz" without a cut gives "xyz456789", and appending gives "123456789xyz".
        write_bytes(path, "123456789");
        EXPECT_EQ(write_with(path, c.mode, "xyz"), c.expected) << c.mode;
    }
    File file;
    EXPECT_FALSE(file.open_file(path.c_str(), kModeIn | kModeApp));  // not in the table
    EXPECT_FALSE(file.open_file(folder.at("missing").c_str(), kModeIn));
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn));
    EXPECT_FALSE(file.open_file(path.c_str(), kModeIn));  // already open
    // The refused second open leaves the first one and its mode in place.
    EXPECT_EQ(file.mode, kModeIn);
}

TEST(File, TextReadsTranslateLineEndsAndStopAtCtrlZ) {
    ScratchFolder folder;
    std::string path = folder.at("text.txt");
    char buffer[16];
    File file;

    write_bytes(path, "a\r\nb");
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn));
    EXPECT_EQ(std::string(buffer, file.read(buffer, sizeof buffer)), "a\nb");
    file.close_file();

    // A chunk that ends in CR: the CR goes, the LF comes with the next read.
    write_bytes(path, "ab\r\ncd");
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn));
    // Three bytes are read, "ab" and the CR; with the CR dropped the call returns 2, fewer than
    // asked though the file goes on.
    EXPECT_EQ(std::string(buffer, file.read(buffer, 3)), "ab");
    EXPECT_EQ(std::string(buffer, file.read(buffer, sizeof buffer)), "\ncd");
    file.close_file();

    // The literal is in two pieces because c and d are hex digits and would be read as part of the
    // \x1a escape.
    write_bytes(path,
                "ab\x1a"
                "cd");
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn));
    EXPECT_EQ(std::string(buffer, file.read(buffer, sizeof buffer)), "ab");
    // The end mark lasts: "cd" stays out of reach for later reads too.
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0u);
    file.close_file();

    write_bytes(path, "a\r\n\x1a");
    // Binary mode hands over CR, LF and Ctrl-Z as they are.
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn | kModeBinary));
    EXPECT_EQ(std::string(buffer, file.read(buffer, sizeof buffer)), "a\r\n\x1a");
}

TEST(File, Seeks) {
    ScratchFolder folder;
    std::string path = folder.at("seek.bin");
    write_bytes(path, "abc");
    File file;
    ASSERT_TRUE(file.open_file(path.c_str(), kModeIn | kModeBinary));
    EXPECT_EQ(file.seek(-1, kSeekSet), -1);
    // Three bytes from the end less five would lie before the start, so the seek fails.
    EXPECT_EQ(file.seek(-5, kSeekEnd), -1);
    EXPECT_EQ(file.seek(0, kSeekEnd), 3);
    // 7 is none of the seek origins. A failed seek gives -1, a good one the new position.
    EXPECT_EQ(file.seek(0, 7), -1);
    EXPECT_EQ(file.seek(1, kSeekSet), 1);
    // The size is that of the whole file, though the position is now 1.
    EXPECT_EQ(file.size(), 3u);
}

TEST(File, AttachUsesAnotherFilesOpenFileWithoutOwningIt) {
    ScratchFolder folder;
    write_bytes(folder.at("a.txt"), "abc");
    File owner;
    ASSERT_TRUE(owner.open_file(folder.at("a.txt").c_str(), kModeIn | kModeBinary));
    File adopter;
    EXPECT_FALSE(adopter.attach(File(), kModeIn));  // nothing open to adopt
    ASSERT_TRUE(adopter.attach(owner, kModeIn | kModeBinary));
    EXPECT_FALSE(adopter.attach(owner, kModeIn));  // already open
    char c = 0;
    EXPECT_EQ(adopter.read(&c, 1), 1u);
    EXPECT_EQ(c, 'a');
    EXPECT_TRUE(adopter.close_file());
    // Both objects use one open file and so one position: the adopter took 'a', so the owner goes
    // on with 'b'.
    EXPECT_EQ(owner.read(&c, 1), 1u);  // the owner's file stays open
    EXPECT_EQ(c, 'b');
}

TEST(FileHelpers, CreatePathFoldersMakesOnlyFolders) {
    ScratchFolder folder;
    std::string base = folder.root();
    // The last part of the path counts as the file's name and is not made.
    EXPECT_TRUE(create_path_folders((base + "/a/b/file.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    EXPECT_FALSE(std::filesystem::exists(base + "/a/b/file.txt"));
    // Backslashes separate folders as well, "." stands for the same folder and ".." goes back up:
    // the path comes down to c/e.
    EXPECT_TRUE(create_path_folders((base + "\\c\\.\\d\\..\\e\\x.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/c/e"));
}

TEST(FileHelpers, RemoveFolderTakesReadOnlyFiles) {
    ScratchFolder folder;
    std::string tree = folder.at("tree");
    std::filesystem::create_directories(tree + "/sub");
    write_bytes(tree + "/sub/locked.txt", "x");
    chmod((tree + "/sub/locked.txt").c_str(), 0444);
    // A slash at the end of the path is accepted.
    EXPECT_TRUE(remove_folder((tree + "/").c_str()));
    EXPECT_FALSE(std::filesystem::exists(tree));
    // An empty path names no folder and is refused.
    EXPECT_FALSE(remove_folder(""));
}

TEST(FileHelpers, MoveAndCopyMakeTheDestinationFolder) {
    ScratchFolder folder;
    write_bytes(folder.at("from.txt"), "1");
    // The last argument says whether an existing destination may be replaced: the second call
    // fails with 0, the third succeeds with 1.
    EXPECT_TRUE(copy_file(folder.at("from.txt").c_str(), folder.at("x/copy.txt").c_str(), 0));
    EXPECT_FALSE(copy_file(folder.at("from.txt").c_str(), folder.at("x/copy.txt").c_str(), 0));
    EXPECT_TRUE(copy_file(folder.at("from.txt").c_str(), folder.at("x/copy.txt").c_str(), 1));
    EXPECT_TRUE(move_file(folder.at("from.txt").c_str(), folder.at("y/moved.txt").c_str()));
    // Moving has no such choice and does not replace an existing file.
    EXPECT_FALSE(move_file(folder.at("x/copy.txt").c_str(), folder.at("y/moved.txt").c_str()));
    // Despite its name, file_exists is true for a folder too.
    EXPECT_TRUE(file_exists(folder.at("y").c_str()));
    EXPECT_TRUE(delete_file(folder.at("y/moved.txt").c_str()));
}

TEST(FilePlacement, SplitPath) {
    // The folder comes back without its last separator and the extension with its dot; joining the
    // parts again has to allow for that.
    PathParts p = split_path("C:\\dir\\name.ext");
    EXPECT_EQ(p.folder, "C:\\dir");
    EXPECT_EQ(p.name, "name");
    EXPECT_EQ(p.extension, ".ext");
    p = split_path("name");
    EXPECT_EQ(p.folder, "");
    EXPECT_EQ(p.name, "name");
    EXPECT_EQ(p.extension, "");
    PathBuffer buffer;
    // The limit is 260 characters. The refused append must leave the buffer empty, or the 260 that
    // follow would not fit.
    EXPECT_FALSE(buffer.append(std::string(261, 'x')));
    EXPECT_TRUE(buffer.append(std::string(260, 'x')));
}

TEST(FilePlacement, WritingKeepsAPrevCopy) {
    ScratchFolder folder;
    write_bytes(folder.at("game.log"), "old");
    write_bytes(folder.at("game.prev.log"), "older");
    File file;
    std::string opened;
    ASSERT_TRUE(open_in_place(file, folder.at("game.log").c_str(), kModeOut | kModeTrunc, &opened));
    EXPECT_EQ(opened, folder.at("game.log"));
    // The old contents are already in place as prev before anything is written, and the former
    // prev, "older", has been replaced.
    EXPECT_EQ(file_bytes(folder.at("game.prev.log")), "old");
    file.write("new", 3);
    file.close_file();
    EXPECT_EQ(file_bytes(folder.at("game.log")), "new");
}

TEST(FilePlacement, OnlyARegularFileIsKeptAsPrev) {
    namespace fs = std::filesystem;
    ScratchFolder folder;
    // The real file lies in a folder of its own, so the check below can tell whether prev is made
    // beside the link or beside its target.
    const std::string real = folder.put("logs/real.log", "old");
    fs::create_symlink(real, folder.at("game.log"));
    {
        File file;
        ASSERT_TRUE(open_in_place(file, folder.at("game.log").c_str(), kModeOut | kModeTrunc));
        file.write("new", 3);
    }
    EXPECT_TRUE(fs::is_symlink(folder.at("game.log"))) << "the link stays";
    EXPECT_EQ(file_bytes(folder.at("logs/real.prev.log")), "old") << "kept beside the file it names";
    EXPECT_EQ(file_bytes(real), "new");

    // Refused targets end the search: no numbered name beside them, nothing elsewhere.
    fs::create_directory(folder.at("folder.log"));
    // The target does not exist; opening through the link would create it and raise the count of
    // entries below.
    fs::create_symlink(folder.at("made-through-the-link.log"), folder.at("dangling.log"));
    for (const char* name : {"folder.log", "dangling.log"}) {
        File file;
        std::string opened;
        EXPECT_FALSE(open_in_place(file, folder.at(name).c_str(), kModeOut | kModeTrunc, &opened)) << name;
        EXPECT_EQ(opened, "") << name;
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.root())) ++entries;
    // The four are logs, game.log, folder.log and dangling.log; one more would mean that a refused
    // target had left a file behind.
    EXPECT_EQ(entries, 4u);
}

TEST(FilePlacement, HeldFileFallsBackToAUniqueName) {
    ScratchFolder folder;
    File holder;
    // Stays open to the end of the test, so the plain name is taken at both calls below.
    ASSERT_TRUE(holder.open_file(folder.at("game.log").c_str(), kModeOut));
    File file;
    std::string opened;
    ASSERT_TRUE(open_in_place(file, folder.at("game.log").c_str(), kModeOut | kModeTrunc, &opened));
    EXPECT_EQ(opened, folder.at("game_1.log"));
    File third;
    ASSERT_TRUE(open_in_place(third, folder.at("game.log").c_str(), kModeOut | kModeTrunc, &opened));
    // Cuts "1.log", five characters, off game_1.log and adds "2.log": the first numbered file is
    // still open, so the next number is used.
    EXPECT_EQ(opened, folder.at("game_1.log").substr(0, opened.size() - 5) + "2.log");
}

TEST(FilePlacement, ABareNameIsWrittenInTheStateFolderNeverBesideTheProgram) {
    ScratchFolder folder;
    // Points the state folder into the scratch folder, so the real one of whoever runs the test is
    // left alone.
    sunvale_test::ScopedVariable state("XDG_STATE_HOME", folder.at("state"));
    File file;
    std::string opened;
    ASSERT_TRUE(open_in_place(file, "placement_test.log", kModeOut | kModeTrunc, &opened));
    EXPECT_EQ(opened, folder.at("state/sunvale/placement_test.log"));
    file.close_file();
    const std::string program = module_path().str();
    // Keeps the program's path up to and including its last slash, which gives the folder where
    // the file must not appear.
    EXPECT_FALSE(std::filesystem::exists(program.substr(0, program.rfind('/') + 1) + "placement_test.log"));
}

TEST(FilePlacement, ReadingLooksInOnePlaceOnly) {
    ScratchFolder folder;
    File file;
    EXPECT_FALSE(open_in_place(file, folder.at("absent.log.ini").c_str(), kModeIn));
    // A failed open_in_place leaves the File closed, so it can be used for another open.
    EXPECT_FALSE(file.is_open());
}

}  // namespace
